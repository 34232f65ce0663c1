/*
 * Runs the list of a group's join requests on a real ScreenStack against the scripted loopback
 * gateway and checks which buttons a row offers, what a tap sends and how the answer changes the
 * row. Opening the screen loads the list; a tap then goes through rowClick(), which sends the
 * row's own ids, marks the row busy while the call runs and swaps the button pair only on success.
 * The gateway's log, the context and the stack last for the whole test, so tests that tap count
 * calls from a mark taken after the load. The last test repeats the main path in a window with
 * real clicks.
 */
#include <gtest/gtest.h>

#include <QHash>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "fixtures/FakeServices.h"
#include "fixtures/LoopbackAmfGateway.h"
#include "fixtures/QmlRender.h"
#include "platform/remoting/AmfObject.h"
#include "services/records/GroupContext.h"
#include "utility/BuildConfig.h"
#include "utility/LocaleManager.h"
#include "utility/ProfileOBJ.h"
#include "views/GroupInvite.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"
#include "views/itemRender/GroupInviteItemRenderer.h"

using Answer = LoopbackAmfGateway::Answer;
using Row = GroupInviteItemRenderer;

namespace {

// Turns the pairs into a dynamic object. It serves for the rows, for the source of the context
// and, in one case, as an answer that is no yes or no.
AmfValue record(const QList<QPair<QString, AmfValue>> &fields)
{
    return AmfValue(AmfObject::dynamic(fields));
}

// A join request as the server sends it: ids and flags as texts.
AmfValue request(const AmfValue &invite, const AmfValue &accepted = "0", const AmfValue &blocked = "0",
                 const QString &nick = QStringLiteral("Ada"))
{
    // The id and the flags keep the type they are passed with: request(12, 1, "1") has a number as
    // id, a number as BINVITE and a text as BLOCKED. IDGROUP is the text "7", unlike the context's
    // number 7, so a call shows which of the two it used.
    return record({{"IDINVITE", invite},
                   {"IDGROUP", "7"},
                   {"BINVITE", accepted},
                   {"BLOCKED", blocked},
                   {"CNICK", nick},
                   {"CEMAIL", "ada@example.org"}});
}

QString text(const char *key)
{
    return LocaleManager::getInstance().getString(QString::fromLatin1(key));
}

// The invitation list pushed on a stack with a group context, against the
// scripted gateway: each operation gets the answer set for it.
class GroupInviteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The screen names and the gateway's address must both be in place before open(), because
        // the push already sends loadInvite.
        registerScreens();
        ASSERT_TRUE(gateway.start());
        BuildConfig::setValue(QStringLiteral("SERVER_BASE"), gateway.serverBase());
        // Looked up for each call as it arrives; an operation without an entry answers true, which
        // the button calls take as a success.
        gateway.setScript([this](const LoopbackAmfGateway::Call &call) {
            return answers.value(call.operation, Answer::withResult(true));
        });
        LocaleManager::getInstance().setInglese();
        ProfileOBJ::getInstance().setProfile(QStringLiteral("owner@example.org"), QStringLiteral("s3cret"));
        context = std::make_shared<GroupContext>(record({{"IDGROUP", 7}, {"CNOME", "Vela"}, {"RUOLO", "ADMIN"}}));
        // The two rows cover both states: row 0 is neither accepted nor blocked, row 1 is both.
        // Tests that need no special list rely on this order.
        answers.insert("loadInvite", Answer::withResult(AmfValue::list({request("11"), request(12, 1, "1")})));
    }

    GroupInvite *open()
    {
        // Each call pushes a new screen, which loads the list again with whatever loadInvite
        // answers at that time. The result is null if another screen came on top.
        stack.push(QStringLiteral("GroupInvite"), context);
        auto *screen = qobject_cast<GroupInvite *>(stack.current());
        if (screen)
            settle(screen);
        return screen;
    }

    // Returns at once when no call runs; after ten seconds it records a failure but lets the test
    // go on.
    static void settle(GroupInvite *screen)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->calls()->busy(); }, 10000));
    }

    QStringList operations() const
    {
        QStringList out;
        for (const auto &call : gateway.calls())
            out.append(call.operation);
        return out;
    }

    // Constructed first and destroyed last, so the fakes outlive the gateway and the screens held
    // by the stack.
    FakeServices fakes;
    LoopbackAmfGateway gateway;
    QHash<QString, Answer> answers;
    GroupContextPtr context;
    ScreenStack stack;
};

} // namespace

TEST_F(GroupInviteTest, LoadsTheRequestsWithTheContextsIdAndOffersTheButtonsTheirFlagsAsk)
{
    // Each flag picks one button of its own pair. 0, "0" and the empty text count as not set;
    // other values and a missing field count as set. So BINVITE 2 offers the withdrawal, and a row
    // without flags offers withdrawing and unblocking.
    const struct {
        const char *name;
        AmfValue accepted, blocked;
        bool acceptShown, unblockShown;
    } flags[] = {
        {"texts 0", "0", "0", true, false},
        {"numbers 0", 0, 0, true, false},
        {"empty texts", "", "", true, false},
        {"not accepted, blocked", 0, 1, true, true},
        {"accepted", "1", "0", false, false},
        {"other values", 2, "yes", false, true},
        {"flags missing", AmfValue(), AmfValue(), false, true},
    };
    QList<AmfValue> rows;
    for (int i = 0; i < int(std::size(flags)); ++i) {
        QList<QPair<QString, AmfValue>> fields{{"IDINVITE", i}, {"IDGROUP", "7"}, {"CNICK", QString("user %1").arg(i)}};
        // An undefined flag is left out of the record, so the last case has no such field at all
        // instead of an empty one.
        if (!flags[i].accepted.isUndefined())
            fields.append({"BINVITE", flags[i].accepted});
        if (!flags[i].blocked.isUndefined())
            fields.append({"BLOCKED", flags[i].blocked});
        rows.append(record(fields));
    }
    answers.insert("loadInvite", Answer::withResult(AmfValue::list(rows)));
    GroupInvite *screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->title(), "Invite");
    ASSERT_EQ(gateway.calls().size(), 1);
    EXPECT_EQ(gateway.calls()[0].operation, "loadInvite");
    // The context's id as it came, a number here.
    EXPECT_EQ(gateway.calls()[0].arguments, (QList<AmfValue>{"owner@example.org", "s3cret", 7}));
    EXPECT_EQ(gateway.calls()[0].arguments[2].type(), AmfValue::Type::Integer);
    // Has to hold before the loop below, which uses the row number as an index into `flags`.
    ASSERT_EQ(screen->rowCount(), int(std::size(flags)));
    for (int i = 0; i < screen->rowCount(); ++i) {
        SCOPED_TRACE(flags[i].name);
        const Row *row = screen->row(i);
        EXPECT_EQ(row->nome(), QString("user %1").arg(i)); // in the answer's order
        // The next four checks together show that a row offers exactly one button of each pair,
        // and that the two flags do not influence each other.
        EXPECT_EQ(row->offers(Row::acceptControl), flags[i].acceptShown);
        EXPECT_EQ(row->offers(Row::withdrawControl), !flags[i].acceptShown);
        EXPECT_EQ(row->offers(Row::blockControl), !flags[i].unblockShown);
        EXPECT_EQ(row->offers(Row::unblockControl), flags[i].unblockShown);
        EXPECT_FALSE(row->busy());
    }
    EXPECT_FALSE(screen->alert()->isVisible());
    // The loaded requests stay with the screen and are not written into the context it shares with
    // the board.
    EXPECT_FALSE(context->contains("LISTINVITE"));
}

TEST_F(GroupInviteTest, TheRowNamesTheUserByNicknameElseByAddressAsPlainText)
{
    // The first name has markup and must come through as typed. The second is only blanks, which
    // counts as no nickname, so CEMAIL takes its place. The third record has neither field and
    // gives an empty name, not an error.
    answers.insert("loadInvite",
                   Answer::withResult(AmfValue::list({
                       request("1", "0", "0", "<b>Ada</b>"),
                       request("2", "0", "0", "  "),
                       record({{"IDINVITE", "3"}, {"IDGROUP", "7"}}),
                   })));
    GroupInvite *screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->rowCount(), 3);
    EXPECT_EQ(screen->row(0)->nome(), "<b>Ada</b>");
    EXPECT_EQ(screen->row(1)->nome(), "ada@example.org");
    EXPECT_EQ(screen->row(2)->nome(), "");
}

TEST_F(GroupInviteTest, ALoadThatBringsNoListLeavesItEmptyAndSaysSo)
{
    // An empty list is a proper answer and stays silent. Entries that are no records are skipped
    // without a message, so "x", 3 and one request leave one row. A fault, an HTTP error, an
    // unreadable body or a value that is no list shows the connection message.
    const struct {
        const char *name;
        Answer answer;
        int rows;
        bool connectionMessage;
    } cases[] = {
        {"no requests", Answer::withResult(AmfValue::list({})), 0, false},
        {"entries that are no records", Answer::withResult(AmfValue::list({"x", 3, request("5")})), 1, false},
        {"server fault", Answer::withFault("Server.Processing", "down"), 0, true},
        {"HTTP error", Answer::withStatus(500), 0, true},
        {"no list", Answer::withResult(true), 0, true},
        {"broken reply", Answer::withBody("not amf"), 0, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        answers.insert("loadInvite", c.answer);
        GroupInvite *screen = open();
        ASSERT_NE(screen, nullptr);
        EXPECT_FALSE(screen->calls()->busy());
        EXPECT_EQ(screen->rowCount(), c.rows);
        EXPECT_EQ(screen->alert()->isVisible(), c.connectionMessage);
        if (c.connectionMessage) {
            EXPECT_EQ(screen->alert()->Title(), text("GROUPCHATVIEW_GROUP"));
            EXPECT_EQ(screen->alert()->Message(), text("GROUPCHATVIEW_CONNECTION"));
        }
    }
}

TEST_F(GroupInviteTest, EachButtonSendsItsOperationWithTheRowsIdsAndSwapsOnlyOnSuccess)
{
    // Each button is tapped on a row that offers it: row 0 has accept and block, row 1 withdraw
    // and unblock. On the other row the tap would be ignored and no call would be recorded.
    const struct {
        QString control;
        int row; // 0: not accepted, not blocked; 1: accepted and blocked
        const char *operation;
        QString after; // the button of the pair offered after a success
    } buttons[] = {
        {Row::acceptControl, 0, "acceptInvite", Row::withdrawControl},
        {Row::withdrawControl, 1, "disacceptInvite", Row::acceptControl},
        {Row::blockControl, 0, "blockUser", Row::unblockControl},
        {Row::unblockControl, 1, "deBlockUser", Row::blockControl},
    };
    // Only true, 1 and the text "1" count as a success. The other plain values, the text "true"
    // and null among them, are a refusal that leaves the row as it is without a message; a record
    // or a failed call shows the connection message.
    const struct {
        const char *name;
        Answer answer;
        bool success, connectionMessage;
    } answered[] = {
        {"true", Answer::withResult(true), true, false},
        {"1", Answer::withResult(1), true, false},
        {"text 1", Answer::withResult("1"), true, false},
        {"false", Answer::withResult(false), false, false},
        {"0", Answer::withResult(0), false, false},
        {"text true", Answer::withResult("true"), false, false},
        {"null", Answer::withResult(nullptr), false, false},
        {"a record", Answer::withResult(record({{"ok", true}})), false, true},
        {"server fault", Answer::withFault("Server.Processing", "down"), false, true},
        {"HTTP error", Answer::withStatus(502), false, true},
    };
    // The 4 buttons times 10 answers make 40 rounds. Each opens the screen anew with fresh rows,
    // so a swap made in one round does not carry into the next.
    for (const auto &b : buttons) {
        for (const auto &a : answered) {
            SCOPED_TRACE(b.operation + std::string(", ") + a.name);
            answers.insert(b.operation, a.answer);
            GroupInvite *screen = open();
            ASSERT_NE(screen, nullptr);
            Row *row = screen->row(b.row);
            ASSERT_NE(row, nullptr);
            // Taken after open(), so the load of this round is not counted with the tap.
            const int before = int(gateway.calls().size());
            screen->rowClick(row, b.control);
            settle(screen);
            ASSERT_EQ(gateway.calls().size(), before + 1); // and no reload
            const auto &call = gateway.calls().last();
            EXPECT_EQ(call.operation, b.operation);
            // The row's own ids as they came: its group id a text, while the context holds a number.
            const AmfValue invite = b.row == 0 ? AmfValue("11") : AmfValue(12);
            EXPECT_EQ(call.arguments, (QList<AmfValue>{"owner@example.org", "s3cret", "7", invite}));
            // Compares types as well as values: the text "7" shows that the group id comes from
            // the row and not from the context, and the invite id stays a text for row 0 and a
            // number for row 1.
            EXPECT_EQ(call.arguments[2].type(), AmfValue::Type::String);
            EXPECT_EQ(call.arguments[3].type(), invite.type());
            // On success the pair has swapped; otherwise the tapped button is still offered and
            // can be tried again.
            EXPECT_EQ(row->offers(b.after), a.success);
            EXPECT_EQ(row->offers(b.control), !a.success);
            EXPECT_FALSE(row->busy());
            EXPECT_EQ(screen->alert()->isVisible(), a.connectionMessage);
            // The request itself keeps its flags.
            EXPECT_EQ(row->request().BINVITE(), b.row == 0 ? AmfValue("0") : AmfValue(1));
        }
    }
}

TEST_F(GroupInviteTest, BlockingThenUnblockingSendsTheSameIdsAndTapsOnHiddenButtonsSendNothing)
{
    GroupInvite *screen = open();
    ASSERT_NE(screen, nullptr);
    Row *row = screen->row(0);
    const int before = int(gateway.calls().size());
    // Buttons the row does not offer now.
    screen->rowClick(row, Row::unblockControl);
    screen->rowClick(row, Row::withdrawControl);
    screen->rowClick(row, QStringLiteral("other"));
    // A null row is ignored in the same way as a control name the row does not know.
    screen->rowClick(nullptr, Row::blockControl);
    // Checked right after the four ignored taps: none of them has started a call.
    EXPECT_FALSE(screen->calls()->busy());
    screen->rowClick(row, Row::blockControl);
    settle(screen);
    screen->rowClick(row, Row::unblockControl);
    settle(screen);
    ASSERT_EQ(gateway.calls().size(), before + 2);
    EXPECT_EQ(gateway.calls()[before].operation, "blockUser");
    EXPECT_EQ(gateway.calls()[before + 1].operation, "deBlockUser");
    // The ids do not change with the state of the row, so undoing a block names the same request
    // as the block did.
    EXPECT_EQ(gateway.calls()[before].arguments, gateway.calls()[before + 1].arguments);
    EXPECT_TRUE(row->offers(Row::blockControl));
    // Blocking and unblocking leave the accept pair as it was.
    EXPECT_TRUE(row->offers(Row::acceptControl));
    // The only load is the one at opening: a successful action changes the row in place and does
    // not fetch the list again.
    EXPECT_EQ(operations().count("loadInvite"), 1);
}

TEST_F(GroupInviteTest, AButtonWhoseCallRunsIsDisabledAndTheRowShowsItsBusyIndicator)
{
    // The delays keep both calls open while the taps and checks in between run; without them the
    // pending state could be over before it is looked at.
    answers.insert("acceptInvite", Answer::withResult(true).after(300));
    answers.insert("blockUser", Answer::withResult(true).after(300));
    GroupInvite *screen = open();
    ASSERT_NE(screen, nullptr);
    Row *row = screen->row(0);
    Row *other = screen->row(1);
    const int before = int(gateway.calls().size());
    screen->rowClick(row, Row::acceptControl);
    screen->rowClick(row, Row::acceptControl);
    EXPECT_TRUE(row->busy());
    // pending() names the controls whose calls run, in the order of the taps. The repeated accept
    // appears once.
    EXPECT_EQ(row->pending(), QStringList{Row::acceptControl});
    EXPECT_FALSE(other->busy());
    // The other pair of the row and other rows stay free.
    screen->rowClick(row, Row::blockControl);
    EXPECT_EQ(row->pending(), (QStringList{Row::acceptControl, Row::blockControl}));
    screen->rowClick(other, Row::withdrawControl);
    EXPECT_TRUE(other->busy());
    settle(screen);
    // Four taps but three calls: the second accept is dropped, while the block on the same row and
    // the withdrawal on the other row go through.
    EXPECT_EQ(gateway.calls().size(), before + 3);
    EXPECT_EQ(operations().count("acceptInvite"), 1);
    EXPECT_FALSE(row->busy());
    EXPECT_TRUE(row->pending().isEmpty());
    // Both pairs of the row have swapped although their calls ran at the same time, so neither
    // answer undid the other's change.
    EXPECT_TRUE(row->offers(Row::withdrawControl));
    EXPECT_TRUE(row->offers(Row::unblockControl));
    EXPECT_TRUE(other->offers(Row::acceptControl));
}

TEST_F(GroupInviteTest, ARowWithoutIdsSendsNothingAndSaysSo)
{
    // The first record lacks IDINVITE and the second has a null IDGROUP; both count as a missing
    // id. The second has no BINVITE either, which counts as accepted, so withdraw is the button it
    // offers and the one tapped below.
    answers.insert("loadInvite",
                   Answer::withResult(AmfValue::list({record({{"IDGROUP", "7"}, {"BINVITE", "0"}, {"BLOCKED", "0"}}),
                                                      record({{"IDINVITE", "4"}, {"IDGROUP", nullptr}})})));
    GroupInvite *screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->rowCount(), 2);
    const int before = int(gateway.calls().size());
    screen->rowClick(screen->row(0), Row::acceptControl);
    EXPECT_EQ(screen->alert()->Message(), text("GROUPCHATVIEW_CONNECTION"));
    // Closes the first message, so that the visible alert checked next can only come from the
    // second tap.
    screen->alert()->tap();
    screen->rowClick(screen->row(1), Row::withdrawControl);
    EXPECT_TRUE(screen->alert()->isVisible());
    // Nothing should be sent, so there is no call to wait for; the pause gives a stray one time to
    // arrive before the count.
    QTest::qWait(50);
    EXPECT_EQ(gateway.calls().size(), before);
    EXPECT_TRUE(screen->row(0)->offers(Row::acceptControl));
}

TEST_F(GroupInviteTest, BackReturnsToTheBoardWithTheContextAndALateAnswerRunsNothing)
{
    // The delay holds the answer back until after the back button is pressed.
    answers.insert("acceptInvite", Answer::withResult(true).after(200));
    GroupInvite *screen = open();
    ASSERT_NE(screen, nullptr);
    screen->rowClick(screen->row(0), Row::acceptControl);
    // The screen is left with its call still running; from here on the test looks only at the
    // stack and does not use `screen` again.
    screen->backButton();
    EXPECT_EQ(stack.current()->screenName(), "GroupBordView");
    EXPECT_EQ(stack.current()->data(), context);
    // The call went with the screen: whatever comes back runs into nothing.
    QTest::qWait(400);
    EXPECT_EQ(stack.current()->screenName(), "GroupBordView");
}

TEST_F(GroupInviteTest, RendersTheRowsWithTheirButtonsAndATapActs)
{
    // The first request is not accepted but blocked, so its row shows accept together with
    // unblock, a mix the default list does not have. The tags in the nickname test the plain text
    // format.
    answers.insert(
        "loadInvite",
        Answer::withResult(AmfValue::list({request("11", "0", "1", "<i>Ada</i>"), request("12", "1", "0")})));
    // Leaves time to see the disabled button and the busy indicator before the answer swaps the
    // pair.
    answers.insert("acceptInvite", Answer::withResult(true).after(300));
    // The window has its own stack; the fixture's `stack` stays empty here, while its gateway and
    // answers are used as usual.
    QmlRender r(QmlRender::AppWindow{}, 360, 640);
    r.stack().push(QStringLiteral("GroupInvite"), context);
    ASSERT_TRUE(r.ready()) << r.errors().join('\n').toStdString();
    auto *screen = qobject_cast<GroupInvite *>(r.stack().current());
    ASSERT_NE(screen, nullptr);
    settle(screen);
    EXPECT_EQ(r.find("actionBarTitle")->property("text").toString(), "Invite");
    ASSERT_NE(r.find("baseMenu"), nullptr);
    QQuickItem *list = r.find("listI");
    ASSERT_NE(list, nullptr);
    // The end of the load is not taken as proof that the view has its rows, so the count is waited
    // for separately.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->property("count").toInt() == 2; }, 5000));
    // ListView exposes the item of the current row as currentItem, so setting the index is the way
    // to get hold of the first row's item.
    list->setProperty("currentIndex", 0);
    QQuickItem *first = list->property("currentItem").value<QQuickItem *>();
    ASSERT_NE(first, nullptr);
    QQuickItem *name = QmlRender::findIn(first, "nome");
    EXPECT_EQ(name->property("text").toString(), "<i>Ada</i>");
    EXPECT_EQ(name->property("textFormat").toInt(), int(Qt::PlainText));
    // One button of each pair is visible. inviteNAccepted stands for the accept action, as the
    // click below proves by sending acceptInvite.
    for (const char *shown : {"inviteNAccepted", "deblocked"})
        EXPECT_TRUE(QmlRender::findIn(first, shown)->isVisible()) << shown;
    for (const char *hidden : {"inviteAccepted", "blocked", "loading"})
        EXPECT_FALSE(QmlRender::findIn(first, hidden)->isVisible()) << hidden;
    EXPECT_GT(QmlRender::colourCount(r.grab()), 20);

    QQuickItem *accept = QmlRender::findIn(first, "inviteNAccepted");
    // The centre of the button is mapped from its own coordinates to those of the scene, since it
    // sits inside a list row and its local position is not where the window expects the click.
    QTest::mouseClick(r.window(), Qt::LeftButton, Qt::NoModifier,
                      accept->mapToScene(QPointF(accept->width() / 2, accept->height() / 2)).toPoint());
    // Makes sure that the click has started a call; otherwise settle() below would return at once
    // and the row would be checked too early.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->calls()->busy(); }, 2000));
    // While the call runs the button is disabled but not yet replaced; it disappears only after
    // the success below.
    EXPECT_FALSE(accept->isEnabled());
    EXPECT_TRUE(QmlRender::findIn(first, "loading")->isVisible());
    settle(screen);
    EXPECT_EQ(gateway.calls().last().operation, "acceptInvite");
    EXPECT_TRUE(QmlRender::findIn(first, "inviteAccepted")->isVisible());
    EXPECT_FALSE(accept->isVisible());
    EXPECT_FALSE(QmlRender::findIn(first, "loading")->isVisible());

    // The panel's own button hides it.
    screen->alert()->show("t", "m");
    QQuickItem *close = r.find("closeAlert");
    ASSERT_NE(close, nullptr);
    // Seen open first, so that the hidden panel after the click is the work of that click.
    EXPECT_TRUE(r.find("alertPanel")->isVisible());
    QTest::mouseClick(r.window(), Qt::LeftButton, Qt::NoModifier,
                      close->mapToScene(QPointF(close->width() / 2, close->height() / 2)).toPoint());
    EXPECT_FALSE(r.find("alertPanel")->isVisible());
    // Comes last to catch QML errors from the drawing, the clicks and the swap of the buttons
    // alike.
    EXPECT_TRUE(r.errors().isEmpty()) << r.errors().join('\n').toStdString();
}
