/*
 * Drives the group detail screen on a real ScreenStack against a scripted loopback gateway and
 * checks what it shows, what it sends and where it leads. A test fills `answers` by operation
 * name, pushes the screen with the shared context, waits until its calls end, then calls the
 * screen's handlers and reads back the recorded calls, the alert and the context's RUOLO. An
 * operation without an entry answers true, so a test scripts only what it looks at. The last test
 * shows the same screen in a window and works its real controls.
 */
#include <gtest/gtest.h>

#include <QHash>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "fixtures/FakeServices.h"
#include "fixtures/LoopbackAmfGateway.h"
#include "fixtures/QmlRender.h"
#include "platform/remoting/AmfObject.h"
#include "services/records/GroupContext.h"
#include "utility/BuildConfig.h"
#include "utility/ImageUtility.h"
#include "utility/LocaleManager.h"
#include "utility/ProfileOBJ.h"
#include "utility/SettingObj.h"
#include "views/GroupInfoView.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"

using Answer = LoopbackAmfGateway::Answer;

namespace {

// Wraps the pairs in a dynamic object, so a literal list can stand for a server record or for the
// source of a context.
AmfValue row(const QList<QPair<QString, AmfValue>> &fields)
{
    return AmfValue(AmfObject::dynamic(fields));
}

// The detail record of a group of the given type; the caller is the owner
// when `owner` and `caller` are equal values.
AmfValue detail(const AmfValue &type, const AmfValue &owner = "3", const AmfValue &caller = "9",
                const AmfValue &groupPassword = AmfValue())
{
    // The default owner 3 and caller 9 differ, so the caller is not the owner unless a test says
    // so. The name carries bold tags to show whether it is kept as typed.
    QList<QPair<QString, AmfValue>> fields{
        {"IDGROUP", "7"},
        {"CNOME", "Vela <b>Tirreno</b>"},
        {"CDESCRIZIONE", "Uscite"},
        {"CCITY", "Livorno"},
        {"CSTATE", "Italia"},
        {"CAVATAR", ""},
        {"NTYPE", type},
        {"IDUSER", owner},
        {"REQUSER", caller},
    };
    // An undefined password leaves the field out of the record instead of sending an undefined
    // value; that gives the case of a record without a password.
    if (!groupPassword.isUndefined())
        fields.append({"CPASSWORD", groupPassword});
    // The record travels as the first row of a list. The screen takes a bare value, or a first row
    // that is no record, for a failed connection.
    return AmfValue::list({row(fields)});
}

// Looks the key up when called, so an expected message follows the language set in SetUp and its
// wording is not repeated in the tests.
QString text(const char *key)
{
    return LocaleManager::getInstance().getString(QString::fromLatin1(key));
}

// The group detail pushed on a stack with a fresh context, against the
// scripted gateway: each operation gets the answer set for it.
class GroupInfoViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Screens are pushed by name, so the names have to be registered before open() is called.
        registerScreens();
        // A fatal failure here also keeps the test body from running, so no test goes on without a
        // gateway.
        ASSERT_TRUE(gateway.start());
        // Has to be set before the first push, because the screen sends its load as soon as it is
        // opened.
        BuildConfig::setValue(QStringLiteral("SERVER_BASE"), gateway.serverBase());
        // The script reads `answers` when a call arrives, so a test can replace an entry between
        // two calls of the same operation.
        gateway.setScript([this](const LoopbackAmfGateway::Call &call) {
            return answers.value(call.operation, Answer::withResult(true));
        });
        // The render test compares the title with the literal "Group", so the language must be
        // fixed and not left to the machine.
        LocaleManager::getInstance().setInglese();
        // The login sits in a singleton and one test turns it off; setting it here gives each test
        // the same start.
        SettingObj::getInstance().setLogin(true);
        ProfileOBJ::getInstance().setProfile(QStringLiteral("ada@example.org"), QStringLiteral("s3cret"));
        // IDGROUP is the number 7 here, while detail() sends the text "7". The argument type of a
        // call therefore tells which of the two was used.
        context = std::make_shared<GroupContext>(row({{"IDGROUP", 7}, {"CNOME", "Vela"}, {"NTYPE", "1"}}));
    }

    // The screen with its detail loaded (or its load ended).
    GroupInfoView *open()
    {
        // The push starts the load. Calling open() again in a loop pushes a further screen on the
        // same stack with the same context; the cast gives null when another screen is on top,
        // which the callers assert.
        stack.push(QStringLiteral("GroupInfoView"), context);
        auto *screen = qobject_cast<GroupInfoView *>(stack.current());
        if (screen)
            settle(screen);
        return screen;
    }

    // Waits up to ten seconds for the screen's calls to end. A timeout is a non-fatal failure, so
    // the caller goes on; with no call running it returns at once, and a test that needs a call
    // must check for it separately.
    static void settle(GroupInfoView *screen)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->calls()->busy(); }, 10000));
    }

    // The names in the order the gateway recorded them, over the whole test: in a loop they
    // include the calls of the earlier cases.
    QStringList operations() const
    {
        QStringList out;
        for (const auto &call : gateway.calls())
            out.append(call.operation);
        return out;
    }

    // Members are destroyed in reverse order: the stack with its screens goes first, while the
    // context, the gateway and the fakes still exist.
    FakeServices fakes;
    LoopbackAmfGateway gateway;
    QHash<QString, Answer> answers;
    // Shared with the screens by pointer, so a role written by a join can be read here after the
    // screen has gone.
    GroupContextPtr context;
    ScreenStack stack;
};

} // namespace

TEST_F(GroupInfoViewTest, WithoutALoginOnlyTheAccountMessageShows)
{
    // Turned off before the push, since opening the screen is what would start the load.
    SettingObj::getInstance().setLogin(false);
    GroupInfoView *screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->alert()->isVisible());
    EXPECT_EQ(screen->alert()->Title(), text("GROUPCHATVIEW_GROUP"));
    EXPECT_EQ(screen->alert()->Message(), text("GROUPCREATEVIEW_CREATE"));
    EXPECT_FALSE(screen->detailVisible());
    // The handlers are called directly, past the hidden controls, to show that they refuse by
    // themselves.
    screen->btnJoinClick();
    screen->favoriteClick();
    // There is no call to wait for, so a short fixed wait gives a stray one time to reach the
    // gateway.
    QTest::qWait(50);
    EXPECT_TRUE(gateway.calls().isEmpty());
}

TEST_F(GroupInfoViewTest, TheDetailRecordGivesTheFieldsAndTheJoinControlsOfItsType)
{
    // Type 1 offers the join button, 2 the password field, and 3 the join and the withdrawal.
    // Another value still shows the detail but offers no way in; " 1" is such a value, because
    // blanks are not trimmed.
    const struct {
        const char *name;
        AmfValue type;
        bool join, password, remove;
    } cases[] = {
        {"public", "1", true, false, false},
        {"password", "2", false, true, false},
        {"invite", "3", true, false, true},
        {"unknown type", "4", false, false, false},
        // Read as text, as the groups home's row reads it ("Public", "Password").
        {"type as a number", 1, true, false, false},
        {"password type as a number", 2, false, true, false},
        {"type with blanks", " 1", false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        answers.insert("loadByKey", Answer::withResult(detail(c.type)));
        // The call log grows from case to case, so this case's single load is counted from here.
        const int before = gateway.calls().size();
        GroupInfoView *screen = open();
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(gateway.calls().size(), before + 1);
        const auto &call = gateway.calls().last();
        EXPECT_EQ(call.operation, "loadByKey");
        // The context's id as it came, a number here.
        EXPECT_EQ(call.arguments, (QList<AmfValue>{"ada@example.org", "s3cret", 7}));
        // The type is checked on its own: the number shows that the id is the context's and was
        // not turned into text on the way.
        EXPECT_EQ(call.arguments[2].type(), AmfValue::Type::Integer);
        ASSERT_TRUE(screen->detailVisible());
        EXPECT_EQ(screen->titolo(), "Vela <b>Tirreno</b>");
        EXPECT_EQ(screen->descrizione(), "Uscite");
        EXPECT_EQ(screen->city(), "Livorno");
        EXPECT_EQ(screen->state(), "Italia");
        EXPECT_EQ(screen->joinVisible(), c.join);
        EXPECT_EQ(screen->passwordVisible(), c.password);
        EXPECT_EQ(screen->removeVisible(), c.remove);
        EXPECT_FALSE(screen->favorite());
        EXPECT_FALSE(screen->alert()->isVisible());
        // The detail stays the screen's own: nothing of it reaches the context.
        EXPECT_FALSE(context->contains("CPASSWORD"));
        EXPECT_FALSE(context->contains("REQUSER"));
    }
}

TEST_F(GroupInfoViewTest, ADetailThatDidNotComeShowsNothingOfTheGroup)
{
    // An empty list is a proper answer that means no group, so it stays without a message. A
    // fault, an HTTP error, a value that is no list and a first row that is no record all count as
    // a failed connection.
    const struct {
        const char *name;
        Answer answer;
        bool connectionMessage;
    } cases[] = {
        {"server fault", Answer::withFault("Server.Error", "down"), true},
        {"HTTP error", Answer::withStatus(502), true},
        {"no such group", Answer::withResult(AmfValue::list({})), false},
        {"no list", Answer::withResult("7"), true},
        {"a first row that is no record", Answer::withResult(AmfValue::list({"x"})), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        answers.insert("loadByKey", c.answer);
        GroupInfoView *screen = open();
        ASSERT_NE(screen, nullptr);
        EXPECT_FALSE(screen->detailVisible());
        EXPECT_FALSE(screen->calls()->busy());
        EXPECT_EQ(screen->alert()->isVisible(), c.connectionMessage);
        if (c.connectionMessage) {
            EXPECT_EQ(screen->alert()->Message(), text("GROUPCHATVIEW_CONNECTION"));
        }
        // A join without a loaded record starts no call, whatever the reason the record is
        // missing.
        screen->btnJoinClick();
        EXPECT_FALSE(screen->calls()->busy());
    }
}

TEST_F(GroupInfoViewTest, AJoinAnswerOpensTheBoardWithTheRoleOrShowsItsMessage)
{
    // In a public group the role comes from the record: in these cases an answer other than BLOCK
    // opens the board, as ADMIN when owner and caller match and as USER otherwise. In an invite
    // group the answer itself is the role and must match exactly, so ids 9 and 9 with the answer
    // USER still give USER, and "user" counts as a failed connection.
    const struct {
        const char *name;
        // Owner and caller are compared by value across types: the number 9 equals "9", and "9.0"
        // equals 9. Two missing ids are no match, so that caller joins as USER.
        AmfValue type, owner, caller, answer;
        const char *role; // nullptr: the board stays closed
        const char *message;
    } cases[] = {
        {"public, blocked", "1", "3", "9", "BLOCK", nullptr, "GROUPINFOVIEW_JOIN"},
        {"public, a member", "1", "3", "9", "USER", "USER", nullptr},
        {"public, an empty answer", "1", "3", "9", "", "USER", nullptr},
        {"public, owner as number and text", "1", 9, "9", "NEW", "ADMIN", nullptr},
        {"public, owner as texts", "1", "9", "9", "ADMIN", "ADMIN", nullptr},
        {"public, owner as 9.0", "1", "9.0", 9, true, "ADMIN", nullptr},
        {"public, no owner and no caller", "1", AmfValue(), AmfValue(), "USER", "USER", nullptr},
        {"public, type as a number", 1, "3", "9", "", "USER", nullptr},
        {"invite, type as a number", 3, "3", "9", "NEW", nullptr, "GROUPINFOVIEW_NEW"},
        {"invite, new request", "3", "3", "9", "NEW", nullptr, "GROUPINFOVIEW_NEW"},
        {"invite, renewed", "3", "3", "9", "RENEW", nullptr, "GROUPINFOVIEW_RENEW"},
        {"invite, accepted", "3", "3", "9", "USER", "USER", nullptr},
        {"invite, administrator", "3", "3", "9", "ADMIN", "ADMIN", nullptr},
        {"invite, owner ids but a USER answer", "3", "9", "9", "USER", "USER", nullptr},
        {"invite, login", "3", "3", "9", "LOGIN", nullptr, "GROUPINFOVIEW_LOGIN"},
        {"invite, blocked", "3", "3", "9", "BLOCK", nullptr, "GROUPINFOVIEW_JOIN"},
        {"invite, other letter case", "3", "3", "9", "user", nullptr, "GROUPCHATVIEW_CONNECTION"},
        {"invite, a number", "3", "3", "9", 1, nullptr, "GROUPCHATVIEW_CONNECTION"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A marker that also wipes the role of the previous case: it must survive a refused join,
        // and an opened board must have replaced it.
        context->setValue("RUOLO", "earlier");
        answers.insert("loadByKey", Answer::withResult(detail(c.type, c.owner, c.caller)));
        answers.insert("requestInvite", Answer::withResult(c.answer));
        GroupInfoView *screen = open();
        ASSERT_NE(screen, nullptr);
        screen->btnJoinClick();
        // The mark is set within the click itself, before any answer can come; that is what lets
        // the second tap be refused.
        EXPECT_TRUE(screen->calls()->pending("btnJoin"));
        // A second tap while the first runs sends nothing more.
        screen->btnJoinClick();
        if (c.role) {
            // On success the stack moves on to another screen, so the wait watches the stack. From
            // here `screen` is only compared as a pointer and not used.
            ASSERT_TRUE(QTest::qWaitFor([&] { return stack.current() != screen; }, 10000));
            EXPECT_EQ(stack.current()->screenName(), "GroupBordView");
            // The board gets the same context object, with the role already written into it.
            EXPECT_EQ(stack.current()->data(), context);
            EXPECT_EQ(context->RUOLO(), AmfValue(c.role));
        } else {
            settle(screen);
            EXPECT_EQ(stack.current(), screen);
            EXPECT_EQ(context->RUOLO(), AmfValue("earlier"));
            EXPECT_EQ(screen->alert()->Title(), text("GROUPCHATVIEW_GROUP"));
            EXPECT_EQ(screen->alert()->Message(), text(c.message));
        }
        const auto &call = gateway.calls().last();
        EXPECT_EQ(call.operation, "requestInvite");
        EXPECT_EQ(call.arguments, (QList<AmfValue>{"ada@example.org", "s3cret", 7}));
        // `c` refers into the array, so the difference is the index of the case. One request per
        // case makes the total 1 after the first and 5 after the fifth; a second tap that got
        // through would make it one too many.
        EXPECT_EQ(operations().count("requestInvite"), int(&c - cases) + 1);
    }
}

TEST_F(GroupInfoViewTest, APasswordGroupSendsTheRequestOnlyForTheRightPassword)
{
    // The typed text is compared with CPASSWORD as text, and letter case counts: the number 1234
    // matches "1234", but "maestrale 7" does not match "Maestrale 7". A record without a password
    // does not match even an empty field.
    const struct {
        const char *name;
        AmfValue groupPassword;
        QString typed;
        AmfValue answer;
        bool sent;
        const char *message; // nullptr: the board opens
    } cases[] = {
        {"right password", "Maestrale 7", "Maestrale 7", "USER", true, nullptr},
        {"a number as password", 1234, "1234", "USER", true, nullptr},
        {"wrong password", "Maestrale 7", "maestrale 7", "USER", false, "GROUPINFOVIEW_CHECK"},
        {"nothing typed", "Maestrale 7", "", "USER", false, "GROUPINFOVIEW_CHECK"},
        {"no password in the record", AmfValue(), "", "USER", false, "GROUPINFOVIEW_CHECK"},
        {"right password, blocked", "Maestrale 7", "Maestrale 7", "BLOCK", true, "GROUPINFOVIEW_JOIN"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        answers.insert("loadByKey", Answer::withResult(detail("2", "3", "9", c.groupPassword)));
        answers.insert("requestInvite", Answer::withResult(c.answer));
        GroupInfoView *screen = open();
        ASSERT_NE(screen, nullptr);
        // Taken before both clicks, so a request sent by the plain join would show up as one too
        // many.
        const int before = operations().count("requestInvite");
        screen->btnJoinClick(); // not shown for a password group
        screen->btnPassLoginClick(c.typed);
        // A refused password starts no call and settle() returns at once; the blocked case has a
        // call to wait for.
        if (c.message)
            settle(screen);
        else
            ASSERT_TRUE(QTest::qWaitFor([&] { return stack.current() != screen; }, 10000));
        EXPECT_EQ(operations().count("requestInvite") - before, c.sent ? 1 : 0);
        if (c.message) {
            EXPECT_EQ(stack.current(), screen);
            EXPECT_EQ(screen->alert()->Message(), text(c.message));
        } else {
            EXPECT_EQ(stack.current()->screenName(), "GroupBordView");
            EXPECT_EQ(context->RUOLO(), AmfValue("USER"));
        }
    }
}

TEST_F(GroupInfoViewTest, AFaultOfAnActionShowsTheConnectionMessage)
{
    const struct {
        const char *name;
        AmfValue type;
        // Lambdas without captures convert to plain function pointers, so each case can carry its
        // own action.
        void (*act)(GroupInfoView *);
        const char *operation;
    } cases[] = {
        {"join", "1", [](GroupInfoView *s) { s->btnJoinClick(); }, "requestInvite"},
        {"password join", "2", [](GroupInfoView *s) { s->btnPassLoginClick("pw"); }, "requestInvite"},
        {"withdraw", "3", [](GroupInfoView *s) { s->btnRemoveClick(); }, "removeInvite"},
        {"favourite on", "1", [](GroupInfoView *s) { s->favoriteClick(); }, "addFavoriteGroup"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        context->setValue("RUOLO", "earlier");
        // The record holds the password the second case types, so that case passes the check and
        // its request really meets the fault.
        answers.insert("loadByKey", Answer::withResult(detail(c.type, "3", "9", "pw")));
        answers.insert(c.operation, Answer::withFault("Server.Error", "down"));
        GroupInfoView *screen = open();
        ASSERT_NE(screen, nullptr);
        c.act(screen);
        // Shows that the action has started its call. Without this, settle() would return at once
        // and the fault would never be met.
        EXPECT_TRUE(screen->calls()->busy());
        settle(screen);
        EXPECT_EQ(gateway.calls().last().operation, c.operation);
        EXPECT_EQ(stack.current(), screen);
        EXPECT_EQ(screen->alert()->Message(), text("GROUPCHATVIEW_CONNECTION"));
        EXPECT_EQ(context->RUOLO(), AmfValue("earlier"));
        // The switch goes back when the change did not reach the server.
        EXPECT_FALSE(screen->favorite());
        // Takes the fault out again, so the operation answers true until a later case scripts it.
        answers.remove(c.operation);
    }
}

TEST_F(GroupInfoViewTest, WithdrawingARequestShowsTheAnswersMessage)
{
    // The answers are matched exactly, letter case included. Unlike a join in an invite group, an
    // unexpected answer is not taken for a failed connection here: it shows no message.
    const struct {
        AmfValue answer;
        const char *message; // nullptr: no message
    } cases[] = {
        {"ADMIN", "GROUPINFOVIEW_ADMIN"},
        {"NOTINVITE", "GROUPINFOVIEW_NOTINVITE"},
        {"REMOVEINVITE", "GROUPINFOVIEW_REMOVEINVITE"},
        {"removeinvite", nullptr},
        {true, nullptr},
    };
    answers.insert("loadByKey", Answer::withResult(detail("3")));
    for (const auto &c : cases) {
        SCOPED_TRACE(AnswerReader::text(c.answer).toStdString());
        answers.insert("removeInvite", Answer::withResult(c.answer));
        GroupInfoView *screen = open();
        ASSERT_NE(screen, nullptr);
        screen->btnRemoveClick();
        settle(screen);
        const auto &call = gateway.calls().last();
        EXPECT_EQ(call.operation, "removeInvite");
        EXPECT_EQ(call.arguments, (QList<AmfValue>{"ada@example.org", "s3cret", 7}));
        // Each case opens its own screen, whose alert starts hidden, so the message of the case
        // before does not carry over.
        EXPECT_EQ(screen->alert()->isVisible(), c.message != nullptr);
        if (c.message) {
            EXPECT_EQ(screen->alert()->Message(), text(c.message));
        }
        EXPECT_EQ(stack.current(), screen);
    }
}

TEST_F(GroupInfoViewTest, TheFavouriteSwitchStartsOffAndEachTapSendsItsOperation)
{
    answers.insert("loadByKey", Answer::withResult(detail("1")));
    // Not looked at: a refusal shows the same message.
    answers.insert("removeFavoriteGroup", Answer::withResult(false));
    GroupInfoView *screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->favorite());

    // The switch turns at the tap and does not wait for the answer; only a fault turns it back.
    screen->favoriteClick();
    EXPECT_TRUE(screen->favorite());
    screen->favoriteClick(); // while the first runs: nothing
    settle(screen);
    // mid(1) skips the loadByKey sent by open(). The single entry left shows that the second tap
    // sent nothing and did not queue a removal.
    EXPECT_EQ(operations().mid(1), QStringList{"addFavoriteGroup"});
    EXPECT_EQ(gateway.calls().last().arguments, (QList<AmfValue>{"ada@example.org", "s3cret", 7}));
    EXPECT_EQ(screen->alert()->Message(), text("GROUPINFOVIEW_ADDFAVORITE"));

    screen->favoriteClick();
    EXPECT_FALSE(screen->favorite());
    settle(screen);
    EXPECT_EQ(gateway.calls().last().operation, "removeFavoriteGroup");
    EXPECT_EQ(screen->alert()->Message(), text("GROUPINFOVIEW_REMOVEFAVORITE"));

    // A new screen starts off again, so turning it on asks again.
    screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->favorite());
}

TEST_F(GroupInfoViewTest, BackLeavesTheContextBehindAndABoardBackJoinsAfresh)
{
    answers.insert("loadByKey", Answer::withResult(detail("3")));
    answers.insert("requestInvite", Answer::withResult("ADMIN"));
    GroupInfoView *screen = open();
    ASSERT_NE(screen, nullptr);
    screen->btnJoinClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return stack.current()->screenName() == "GroupBordView"; }, 10000));
    EXPECT_EQ(context->RUOLO(), AmfValue("ADMIN"));

    // The board's back: the same context, loaded again; the rights changed meanwhile.
    answers.insert("requestInvite", Answer::withResult("USER"));
    // Invoked by name through the meta-object system, since this test does not use the board's own
    // type.
    QMetaObject::invokeMethod(stack.current(), "backButton");
    // The screen is read from the stack again instead of reusing the earlier pointer, because
    // going back gives a detail screen that loads anew.
    screen = qobject_cast<GroupInfoView *>(stack.current());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->data(), context);
    settle(screen);
    // One load at open() and one on the return. The join that follows asks the server again too,
    // so the role goes from ADMIN to USER and the old one is not reused.
    EXPECT_EQ(operations().count("loadByKey"), 2);
    screen->btnJoinClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return stack.current()->screenName() == "GroupBordView"; }, 10000));
    EXPECT_EQ(context->RUOLO(), AmfValue("USER"));

    QMetaObject::invokeMethod(stack.current(), "backButton");
    screen = qobject_cast<GroupInfoView *>(stack.current());
    ASSERT_NE(screen, nullptr);
    // One step further back the context is dropped: GroupMenuView gets no data, whereas the board
    // handed the context back to the detail.
    screen->backButton();
    EXPECT_EQ(stack.current()->screenName(), "GroupMenuView");
    EXPECT_EQ(stack.current()->data(), nullptr);
}

TEST_F(GroupInfoViewTest, RendersThePasswordGroupWithItsPictureAndAHiddenPassword)
{
    QImage picture(150, 150, QImage::Format_ARGB32);
    picture.fill(QColor(0x1e, 0x88, 0xe5));
    // detail() leaves CAVATAR empty, so its row is taken out of the list, given the picture in
    // place and wrapped in a list again.
    QList<AmfValue> rows = AnswerReader::rows(detail("2", "3", "9", "Maestrale 7"));
    rows[0].object()->setValue("CAVATAR", ImageUtility::getInstance().convertImageToString(picture));
    answers.insert("loadByKey", Answer::withResult(AmfValue::list(rows)));
    answers.insert("requestInvite", Answer::withResult("USER"));

    // The window brings its own stack, and the screen is pushed there and not on the fixture's.
    // The gateway, its answers and the context are still the fixture's.
    QmlRender r(QmlRender::AppWindow{}, 360, 640);
    r.stack().push(QStringLiteral("GroupInfoView"), context);
    ASSERT_TRUE(r.ready()) << r.errors().join('\n').toStdString();
    auto *screen = qobject_cast<GroupInfoView *>(r.stack().current());
    ASSERT_NE(screen, nullptr);
    settle(screen);
    EXPECT_EQ(r.find("actionBarTitle")->property("text").toString(), "Group");
    // settle() watches only the calls, so the visibility of the content gets a wait of its own.
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.find("content")->isVisible(); }));
    EXPECT_EQ(r.find("titolo")->property("text").toString(), "Vela <b>Tirreno</b>");
    // With plain text the bold tags stay visible as characters; a rich text format would interpret
    // them.
    EXPECT_EQ(r.find("titolo")->property("textFormat").toInt(), int(Qt::PlainText));
    QQuickItem *image = QmlRender::findIn(r.find("content"), "image");
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->property("decoded").toBool());
    // Type 2 shows the password controls and neither the plain join nor the withdrawal.
    for (const char *shown : {"password", "passwordtxt", "btnPassLogin", "favorite", "favoriteTxt"})
        EXPECT_TRUE(r.find(shown)->isVisible()) << shown;
    for (const char *hidden : {"btnJoin", "btnRemove"})
        EXPECT_FALSE(r.find(hidden)->isVisible()) << hidden;
    EXPECT_EQ(r.find("password")->property("echoMode").toInt(), 2); // TextInput.Password
    // More than 20 colours in the grab is a sign that the screen was painted and not left blank.
    EXPECT_GT(QmlRender::colourCount(r.grab()), 20);

    // The switch turns only through the screen, and its call runs.
    QQuickItem *favorite = r.find("favorite");
    // The click needs window coordinates, so the centre of the item is mapped to the scene: for an
    // item of 40 by 20 that is its own point (20, 10).
    QTest::mouseClick(r.window(), Qt::LeftButton, Qt::NoModifier,
                      favorite->mapToScene(QPointF(favorite->width() / 2, favorite->height() / 2)).toPoint());
    EXPECT_TRUE(favorite->property("checked").toBool());
    // The switch is locked while its call runs and freed when the call ends, so a second tap
    // cannot reach it in between.
    EXPECT_FALSE(favorite->isEnabled());
    settle(screen);
    EXPECT_TRUE(favorite->isEnabled());
    EXPECT_EQ(screen->alert()->Message(), text("GROUPINFOVIEW_ADDFAVORITE"));
    EXPECT_TRUE(r.find("alertPanel")->isVisible());
    QQuickItem *close = r.find("closeAlert");
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(r.window(), Qt::LeftButton, Qt::NoModifier,
                      close->mapToScene(QPointF(close->width() / 2, close->height() / 2)).toPoint());
    EXPECT_FALSE(r.find("alertPanel")->isVisible());

    // Typed into the field and joined with its button.
    r.find("password")->setProperty("text", "Maestrale 7");
    // `clicked` is the button's signal; invoking it emits it, so the QML handler runs without a
    // mouse event.
    QMetaObject::invokeMethod(r.find("btnPassLogin"), "clicked");
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.stack().current()->screenName() == "GroupBordView"; }, 10000));
    EXPECT_EQ(context->RUOLO(), AmfValue("USER"));
    // Checked last, so that a QML error raised by one of the steps above fails the test.
    EXPECT_TRUE(r.errors().isEmpty()) << r.errors().join('\n').toStdString();
}
