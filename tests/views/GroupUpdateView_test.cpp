/*
 * Drives the group editing screen by calling its C++ methods while a gateway on the local machine
 * plays the server. Most tests follow one path: put a scripted reply in the fixture, open the
 * screen through the stack, tap a row, change the form, save or delete, then wait for the calls to
 * settle. They then read the alerts, the form and the gateway's record of calls. Replies must be
 * set before the call they answer. Language, login and account live in singletons that outlast a
 * test, so the fixture sets them again each time. The last test renders the QML in two window
 * shapes instead.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include "fixtures/FakeServices.h"
#include "fixtures/LoopbackAmfGateway.h"
#include "fixtures/QmlRender.h"
#include "fixtures/ScreenCalls.h"
#include "platform/device/PictureFile.h"
#include "platform/remoting/AmfObject.h"
#include "utility/BuildConfig.h"
#include "utility/ImageUtility.h"
#include "utility/LocaleManager.h"
#include "utility/ProfileOBJ.h"
#include "utility/SettingObj.h"
#include "views/GroupUpdateView.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"

using Answer = LoopbackAmfGateway::Answer;
using Type = AmfValue::Type;

namespace {

// Password of the first group in myGroups(). The text is distinctive, so finding it in a title or
// message means that this value leaked there.
const QString kGroupPassword = QStringLiteral("cove-Secret-77");

// Builds one server record from name and value pairs. A field left out of the list is absent from
// the record, which is how the tests tell a missing field from an empty one.
AmfValue row(const QList<QPair<QString, AmfValue>> &fields)
{
    return AmfValue(AmfObject::dynamic(fields));
}

// The format is fixed because QImage equality compares the pixel format as well as the pixels, and
// some tests compare whole images.
QImage filled(int side, QColor colour)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Encodes with the application's own codec, so a stored avatar in a test has the same form as one
// the screen sends.
QString avatarOf(const QImage &image)
{
    return ImageUtility::getInstance().convertImageToString(image);
}

// The account's groups: a password group, a public one and one whose type is
// none of the three.
AmfValue myGroups()
{
    // The id is text in the first and third rows and a number in the second, so the save and
    // deletion tests can see whether its type survives the round trip. The third row has no
    // description, city, state, avatar or password.
    return AmfValue::list({
        row({{"IDGROUP", "7"},
             {"CNOME", "Secret Cove"},
             {"CDESCRIZIONE", "Moorings"},
             {"CCITY", "Livorno"},
             {"CSTATE", "Italia"},
             {"CAVATAR", avatarOf(filled(150, QColor(20, 90, 160)))},
             {"NTYPE", "2"},
             {"CPASSWORD", kGroupPassword}}),
        row({{"IDGROUP", 8},
             {"CNOME", "Harbour Club"},
             {"CDESCRIZIONE", "Open"},
             {"CCITY", "Pisa"},
             {"CSTATE", "Italia"},
             {"CAVATAR", avatarOf(filled(150, QColor(200, 40, 40)))},
             {"NTYPE", "1"},
             {"CPASSWORD", ""}}),
        row({{"IDGROUP", "9"}, {"CNOME", "Odd"}, {"NTYPE", "5"}}),
    });
}

// Looks the message up in the language set at that moment, so expectations name a key and do not
// repeat the wording.
QString text(const char *key)
{
    return LocaleManager::getInstance().getString(QString::fromLatin1(key));
}

// Members are destroyed in reverse order of declaration: the stack goes first, then the answers,
// the gateway and the fake services. Keep that order when adding a member that a screen depends
// on.
class GroupUpdateViewTest : public ::testing::Test
{
protected:
    // The gateway is started before its address is read into the build configuration. If the start
    // fails, the fatal assertion ends SetUp and the test body does not run.
    void SetUp() override
    {
        registerScreens();
        ASSERT_TRUE(gateway.start());
        BuildConfig::setValue(QStringLiteral("SERVER_BASE"), gateway.serverBase());
        answers.insert("loadMyGroup", Answer::withResult(myGroups()));
        // The table is read when a call arrives, not when the script is set, so a test can change
        // a reply at any time before the call. An operation without an entry is answered with
        // true.
        gateway.setScript([this](const LoopbackAmfGateway::Call &call) {
            return answers.value(call.operation, Answer::withResult(true));
        });
        // Some expectations are literal English words, such as "Public" and "Modify Group", and
        // would fail in another language.
        LocaleManager::getInstance().setInglese();
        // Restores what an earlier test may have changed: several tests log out, and one empties
        // the account.
        SettingObj::getInstance().setLogin(true);
        ProfileOBJ::getInstance().setProfile(QStringLiteral("ada@example.org"), QStringLiteral("s3cret"));
    }

    // Returns once the calls made on opening have settled. A value-returning function cannot use
    // ASSERT, so a failure here is recorded and the pointer still returned; callers must check it
    // for null themselves.
    GroupUpdateView *open()
    {
        stack.push(QStringLiteral("GroupUpdateView"));
        auto *screen = qobject_cast<GroupUpdateView *>(stack.current());
        EXPECT_TRUE(screen && callsSettled(*screen->calls()));
        return screen;
    }

    // Opens the screen and taps the row at `index`.
    GroupUpdateView *chosen(int index)
    {
        GroupUpdateView *screen = open();
        // With fewer rows than expected no tap is made, and the test fails on its own expectations
        // instead of reading past the end of the list.
        if (screen && index < screen->listGroup().size())
            screen->itemClick(screen->listGroup().at(index).get());
        return screen;
    }

    // The record grows over the whole test, across all the screens it opens. Compare with an
    // earlier count or take the last entry when a test opens more than one screen.
    QList<LoopbackAmfGateway::Call> callsOf(const QString &operation) const
    {
        QList<LoopbackAmfGateway::Call> out;
        for (const auto &call : gateway.calls())
            if (call.operation == operation)
                out << call;
        return out;
    }

    FakeServices fakes;
    LoopbackAmfGateway gateway;
    // Reply by operation name. Inserting the same name again replaces the earlier reply, which is
    // how the table-driven tests move from case to case.
    QHash<QString, Answer> answers;
    ScreenStack stack;
};

} // namespace

TEST_F(GroupUpdateViewTest, OpeningLoadsTheAccountsGroupsInTheOrderReceived)
{
    GroupUpdateView *screen = open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title(), "Modify Group");
    const auto loads = callsOf("loadMyGroup");
    ASSERT_EQ(loads.size(), 1);
    EXPECT_EQ(loads[0].destination, "Group");
    ASSERT_EQ(loads[0].arguments.size(), 2);
    EXPECT_EQ(loads[0].arguments[0], AmfValue("ada@example.org"));
    EXPECT_EQ(loads[0].arguments[1], AmfValue("s3cret"));
    EXPECT_EQ(fieldTexts(screen->listGroup(), "CNOME"), (QStringList{"Secret Cove", "Harbour Club", "Odd"}));
    EXPECT_FALSE(screen->alert()->isVisible());
    EXPECT_EQ(screen->groupSelect(), nullptr);
    // The form opens empty and public, with the layout's own picture.
    EXPECT_EQ(screen->form()->nome(), "");
    EXPECT_EQ(screen->form()->typeGroupN(), 1);
    EXPECT_EQ(screen->form()->typeGroupL(), "Public");
    EXPECT_FALSE(screen->form()->passwordRows());
    // The built-in picture is converted first because images with equal pixels but different
    // formats do not compare equal.
    EXPECT_EQ(screen->picture()->image(), GroupForm::builtInPicture().convertToFormat(QImage::Format_ARGB32));

    // Logged out and without an account the list is loaded all the same, with two empty texts.
    SettingObj::getInstance().setLogin(false);
    ProfileOBJ::getInstance().setProfile(QString(), QString());
    screen = open();
    ASSERT_TRUE(screen);
    const auto again = callsOf("loadMyGroup");
    // Two, because the first opening's load is still in the record; index 1 is the load made while
    // logged out.
    ASSERT_EQ(again.size(), 2);
    EXPECT_EQ(again[1].arguments, (QList<AmfValue>{AmfValue(""), AmfValue("")}));
    EXPECT_EQ(screen->listGroup().size(), 3);
}

TEST_F(GroupUpdateViewTest, AListThatCannotBeReadOrAFaultShowsTheConnectionPanelAndAnEmptyList)
{
    // The message is a locale key. Null marks the case without a panel: an empty list is a valid
    // reply, while a reply that is no list, or a row that is no record, counts as a failed
    // connection just like a fault.
    const struct {
        const char *name;
        Answer answer;
        const char *message;
    } cases[] = {
        {"empty list", Answer::withResult(AmfValue::list({})), nullptr},
        {"not a list", Answer::withResult("LOGIN"), LocaleManager::GROUPCHATVIEW_CONNECTION},
        {"a row that is no record", Answer::withResult(AmfValue::list({AmfValue(3)})),
         LocaleManager::GROUPCHATVIEW_CONNECTION},
        {"server fault", Answer::withFault("Server.Error", "down"), LocaleManager::GROUPCHATVIEW_CONNECTION},
        {"HTTP error", Answer::withStatus(500), LocaleManager::GROUPCHATVIEW_CONNECTION},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        answers.insert("loadMyGroup", c.answer);
        GroupUpdateView *screen = open();
        ASSERT_TRUE(screen);
        EXPECT_FALSE(screen->calls()->busy());
        EXPECT_EQ(screen->listGroup().size(), 0);
        EXPECT_EQ(screen->alert()->isVisible(), c.message != nullptr);
        if (c.message) {
            EXPECT_EQ(screen->alert()->Message(), text(c.message));
        }
        // Nothing chosen: save and a confirmed deletion stop at the selection message.
        screen->save();
        EXPECT_EQ(screen->alert()->Message(), text("GROUPUPDATEVIEW_SELECT"));
        screen->del();
        screen->persistDelete();
        EXPECT_EQ(screen->alert()->Message(), text("GROUPUPDATEVIEW_SELECT"));
        // Confirming without a selection leaves the question open. With a row chosen, confirming
        // closes it, as the deletion test checks.
        EXPECT_TRUE(screen->alert2()->isVisible());
    }
    // Runs the event loop briefly so that a call sent by mistake has time to reach the gateway
    // before the counts are compared with zero.
    QTest::qWait(20);
    EXPECT_TRUE(callsOf("updateGroup").isEmpty());
    EXPECT_TRUE(callsOf("deleteGroup").isEmpty());
}

TEST_F(GroupUpdateViewTest, ATapFillsTheFormFromTheRowAndItsStoredType)
{
    // The stored type is read leniently: text, number and text with blanks around it all work, so
    // " 2 " becomes 2. Anything outside 1 to 3 falls back to public: "4", "two" and a missing
    // field all give 1.
    const struct {
        const char *name;
        AmfValue type;
        int typeGroupN;
        const char *word;
    } types[] = {
        {"public", "1", 1, "Public"},         {"password", "2", 2, "Password"},     {"invite", "3", 3, "Invite"},
        {"a number", 3, 3, "Invite"},         {"blanks", " 2 ", 2, "Password"},     {"unknown", "4", 1, "Public"},
        {"not a number", "two", 1, "Public"}, {"missing", AmfValue(), 1, "Public"},
    };
    for (const auto &t : types) {
        SCOPED_TRACE(t.name);
        QList<QPair<QString, AmfValue>> fields{
            {"IDGROUP", 4}, {"CNOME", "Vela"}, {"CDESCRIZIONE", "Uscite"}, {"CCITY", "Elba"}, {"CPASSWORD", "abcdef"}};
        // An undefined value means that the row is built without the field at all, not with an
        // empty one.
        if (!t.type.isUndefined())
            fields.append({"NTYPE", t.type});
        answers.insert("loadMyGroup", Answer::withResult(AmfValue::list({row(fields)})));
        GroupUpdateView *screen = chosen(0);
        ASSERT_TRUE(screen);
        GroupForm &form = *screen->form();
        EXPECT_EQ(screen->groupSelect(), screen->listGroup().at(0));
        EXPECT_EQ(form.typeGroupN(), t.typeGroupN);
        EXPECT_EQ(form.typeGroupL(), t.word);
        // The two password inputs belong to type 2 alone, though the passwords are filled in from
        // the row for the other types too, as the expectations below show.
        EXPECT_EQ(form.passwordRows(), t.typeGroupN == 2);
        EXPECT_EQ(form.nome(), "Vela");
        EXPECT_EQ(form.description(), "Uscite");
        EXPECT_EQ(form.city(), "Elba");
        EXPECT_EQ(form.state(), "") << "a field the row lacks leaves its input empty";
        EXPECT_EQ(form.password1(), "abcdef");
        EXPECT_EQ(form.password2(), "abcdef");
    }

    // Every tap fills the form again, losing edits; a tap on no row of the list does nothing.
    answers.insert("loadMyGroup", Answer::withResult(myGroups()));
    GroupUpdateView *screen = chosen(0);
    ASSERT_TRUE(screen);
    screen->form()->setNome("Changed");
    screen->form()->setTypeGroup(3);
    screen->itemClick(screen->listGroup().at(0).get());
    EXPECT_EQ(screen->form()->nome(), "Secret Cove");
    EXPECT_EQ(screen->form()->typeGroupN(), 2);
    // A valid record that is not in the list. A null check alone would let it through, so the tap
    // has to be matched against the rows.
    ServerRecord stranger;
    screen->itemClick(&stranger);
    screen->itemClick(nullptr);
    EXPECT_EQ(screen->groupSelect(), screen->listGroup().at(0));
    screen->itemClick(screen->listGroup().at(1).get());
    EXPECT_EQ(screen->groupSelect(), screen->listGroup().at(1));
    EXPECT_EQ(screen->form()->nome(), "Harbour Club");
}

TEST_F(GroupUpdateViewTest, TheStoredAvatarShowsIsEmptiedOrLeavesThePictureAsItWas)
{
    using enum ImageUtility::Decoding;
    const QImage blue = filled(150, QColor(20, 90, 160));
    const QImage shown = filled(150, QColor(250, 250, 0));
    // An empty, missing or too short avatar clears the picture, while text that cannot be decoded
    // leaves it alone. The short case holds 35 x 35 pixels, 4900 bytes at four bytes each, against
    // the 90000 of a 150 x 150 picture.
    const struct {
        const char *name;
        AmfValue avatar;
        ImageUtility::Decoding outcome;
    } cases[] = {
        {"a picture", avatarOf(blue), Picture},
        {"empty", "", Empty},
        {"missing", AmfValue(), Empty},
        {"short pixel data", avatarOf(filled(35, Qt::red)), Empty},
        {"bad Base64", "***not base64***", Undecodable},
        {"not zlib", QString::fromLatin1(QByteArray("plain bytes").toBase64()), Undecodable},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QList<QPair<QString, AmfValue>> fields{{"IDGROUP", 4}, {"CNOME", "Vela"}, {"NTYPE", "1"}};
        if (!c.avatar.isUndefined())
            fields.append({"CAVATAR", c.avatar});
        answers.insert("loadMyGroup", Answer::withResult(AmfValue::list({row(fields)})));
        GroupUpdateView *screen = open();
        ASSERT_TRUE(screen);
        // Gives the tap a known yellow picture to act on, so the three outcomes can be told apart:
        // blue means replaced, null means emptied and yellow means kept.
        screen->picture()->showImage(shown);
        screen->itemClick(screen->listGroup().at(0).get());
        EXPECT_EQ(screen->form()->nome(), "Vela") << "the rest of the form is filled";
        EXPECT_FALSE(screen->calls()->busy());
        switch (c.outcome) {
        case Picture:
            EXPECT_EQ(screen->picture()->image(), blue);
            break;
        case Empty:
            EXPECT_TRUE(screen->picture()->image().isNull());
            // Nothing to send: the save says so and leaves the form as it is.
            screen->form()->setDescription("d");
            // The row has no description, city or state. They are filled in, with matching
            // passwords, so that the missing picture is the one thing left to stop the save.
            screen->form()->setCity("c");
            screen->form()->setState("s");
            screen->form()->setPassword1("abcdef");
            screen->form()->setPassword2("abcdef");
            screen->save();
            EXPECT_EQ(screen->alert()->Message(), text("GROUPIMAGELOADVIEW_UPLOAD_IMAGE"));
            EXPECT_EQ(screen->form()->password1(), "abcdef");
            EXPECT_FALSE(screen->calls()->busy());
            break;
        case Undecodable:
            EXPECT_EQ(screen->picture()->image(), shown) << "left as it was";
            break;
        }
    }
    QTest::qWait(20);
    EXPECT_TRUE(callsOf("updateGroup").isEmpty());
}

TEST_F(GroupUpdateViewTest, TheChecksRefuseAnIncompleteFormWithoutACall)
{
    // Some cases break two rules at once to pin the order of the checks. No row while logged out
    // reports the selection, so that comes before the login; no name and no city reports the name.
    // Differing passwords are refused even for a public group, which needs none.
    const struct {
        const char *name;
        bool choose, login;
        std::function<void(GroupForm &)> edit;
        const char *message;
        bool red;
    } cases[] = {
        {"no row, logged out", false, false, [](GroupForm &) {}, "GROUPUPDATEVIEW_SELECT", false},
        {"no row", false, true, [](GroupForm &) {}, "GROUPUPDATEVIEW_SELECT", false},
        {"logged out", true, false, [](GroupForm &) {}, "GROUPUPDATEVIEW_CREATE", false},
        {"no name", true, true,
         [](GroupForm &f) {
             f.setNome("");
             f.setCity("");
         },
         "GROUPCREATEVIEW_INSERT", false},
        {"no description", true, true, [](GroupForm &f) { f.setDescription(""); }, "GROUPCREATEVIEW_INSERT_DESC",
         false},
        {"no city", true, true, [](GroupForm &f) { f.setCity(""); }, "GROUPCREATEVIEW_INSERT_CITY", false},
        {"no state", true, true, [](GroupForm &f) { f.setState(""); }, "GROUPCREATEVIEW_INSERT_STATE", false},
        {"passwords differ", true, true, [](GroupForm &f) { f.setPassword2("other-pass"); },
         "GROUPCREATEVIEW_PASSWORD_DIFF", true},
        {"passwords differ, type public", true, true,
         [](GroupForm &f) {
             f.setPassword1("abcdef");
             f.setTypeGroup(1);
         },
         "GROUPCREATEVIEW_PASSWORD_DIFF", true},
        {"four characters", true, true,
         [](GroupForm &f) {
             f.setPassword1("abcd");
             f.setPassword2("abcd");
         },
         "GROUPCREATEVIEW_PASSWORD_PROB", true},
        {"password type without a password", true, true,
         [](GroupForm &f) {
             f.setPassword1("");
             f.setPassword2("");
         },
         "GROUPCREATEVIEW_PASSWORD_NEED", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the screen opens. The logged-out case still loads the list and takes the tap,
        // so login matters only once the save is asked for.
        SettingObj::getInstance().setLogin(c.login);
        GroupUpdateView *screen = c.choose ? chosen(0) : open();
        ASSERT_TRUE(screen);
        c.edit(*screen->form());
        screen->save();
        EXPECT_TRUE(screen->alert()->isVisible());
        EXPECT_EQ(screen->alert()->Title(), text("GROUPCHATVIEW_GROUP"));
        EXPECT_EQ(screen->alert()->Message(), text(c.message));
        EXPECT_EQ(screen->form()->passwordRed(), c.red);
        EXPECT_FALSE(screen->calls()->busy());
        // The next save turns the inputs back to black before checking.
        if (c.red) {
            // Three cases are marked red: two with differing passwords and one with four
            // characters. Six matching characters pass, so each of the three sends one update,
            // which gives the final count of 3.
            screen->form()->setPassword1("abcdef");
            screen->form()->setPassword2("abcdef");
            screen->save();
            // Checked straight after save() and before its call settles, so the colour must be
            // reset inside save() and not when the answer arrives.
            EXPECT_FALSE(screen->form()->passwordRed());
            ASSERT_TRUE(callsSettled(*screen->calls()));
        }
    }
    QTest::qWait(20);
    // Only the three repaired forms went out.
    EXPECT_EQ(callsOf("updateGroup").size(), 3);
}

TEST_F(GroupUpdateViewTest, SaveSendsTheTenArgumentsWithTheirWireTypes)
{
    // The row is an index into myGroups(). The password column shows that the stored password goes
    // out only for type 2: a password group turned public or invite sends an empty text in its
    // place.
    const struct {
        const char *name;
        int row;
        std::function<void(GroupForm &)> edit;
        AmfValue groupPassword;
        int type;
        AmfValue id;
    } cases[] = {
        {"password group unchanged", 0, [](GroupForm &) {}, kGroupPassword, 2, "7"},
        {"password group made public", 0, [](GroupForm &f) { f.setTypeGroup(1); }, "", 1, "7"},
        {"password group made invite", 0, [](GroupForm &f) { f.setTypeGroup(3); }, "", 3, "7"},
        {"public group, number id", 1, [](GroupForm &) {}, "", 1, 8},
        {"public made password", 1,
         [](GroupForm &f) {
             f.setTypeGroup(2);
             f.setPassword1("fresh-pass");
             f.setPassword2("fresh-pass");
         },
         "fresh-pass", 2, 8},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier cases have already added updates to the record, so the expected count is
        // relative.
        const int before = callsOf("updateGroup").size();
        GroupUpdateView *screen = chosen(c.row);
        ASSERT_TRUE(screen);
        c.edit(*screen->form());
        screen->form()->setNome("New name ");
        screen->save();
        ASSERT_TRUE(callsSettled(*screen->calls()));
        const auto updates = callsOf("updateGroup");
        ASSERT_EQ(updates.size(), before + 1);
        const QList<AmfValue> &a = updates.last().arguments;
        // The arguments carry no names, so their order is the contract: account, account password,
        // name, description, group password, city, state, avatar, type, id.
        ASSERT_EQ(a.size(), 10);
        EXPECT_EQ(a[0], AmfValue("ada@example.org"));
        EXPECT_EQ(a[1], AmfValue("s3cret"));
        EXPECT_EQ(a[2], AmfValue("New name ")) << "sent as typed";
        EXPECT_EQ(a[3], AmfValue(c.row == 0 ? "Moorings" : "Open"));
        EXPECT_EQ(a[4], c.groupPassword);
        EXPECT_EQ(a[5], AmfValue(c.row == 0 ? "Livorno" : "Pisa"));
        EXPECT_EQ(a[6], AmfValue("Italia"));
        ASSERT_EQ(a[7].type(), Type::String);
        // The encoded text does not tell its size here, so width and height are passed in.
        // Checking the centre pixel of the decoded picture avoids tying the test to exact encoded
        // bytes.
        const QImage sent = ImageUtility::getInstance().convertStringtoAvatarWH(a[7].toString(), "150", "150");
        ASSERT_FALSE(sent.isNull());
        EXPECT_EQ(sent.pixelColor(75, 75), c.row == 0 ? QColor(20, 90, 160) : QColor(200, 40, 40));
        // The rows store the type as text, such as "2", yet it goes out as a number: the value
        // sent is the form's, not the row's field.
        EXPECT_TRUE(a[8].isNumber());
        EXPECT_EQ(a[8].toDouble(), c.type);
        EXPECT_EQ(a[9].type(), c.id.type()) << "the id goes as the server sent it";
        EXPECT_EQ(a[9], c.id);
        // Sending a group that is not of the password type also empties the password input. The
        // avatar test shows that a refused save leaves it filled.
        if (c.groupPassword == AmfValue("")) {
            EXPECT_EQ(screen->form()->password1(), "");
        }
    }

    // An unknown stored type shows public and sends 1.
    answers.insert("loadMyGroup",
                   Answer::withResult(AmfValue::list({row({{"IDGROUP", "9"},
                                                           {"CNOME", "Odd"},
                                                           {"CDESCRIZIONE", "d"},
                                                           {"CCITY", "c"},
                                                           {"CSTATE", "s"},
                                                           {"CAVATAR", avatarOf(filled(150, Qt::green))},
                                                           {"NTYPE", "5"}})})));
    GroupUpdateView *screen = chosen(0);
    ASSERT_TRUE(screen);
    screen->save();
    ASSERT_TRUE(callsSettled(*screen->calls()));
    EXPECT_EQ(callsOf("updateGroup").last().arguments[8].toDouble(), 1);
}

TEST_F(GroupUpdateViewTest, TheUpdateAnswerShowsItsMessageAndChangesNothingElse)
{
    // Success is true, 1 or "1". Other readable replies, null and the word "OK" included, mean not
    // updated, while a fault, an HTTP error or a garbled body is reported as a connection problem.
    const struct {
        const char *name;
        Answer answer;
        const char *message;
    } cases[] = {
        {"true", Answer::withResult(true), "GROUPUPDATEVIEW_UPDATE"},
        {"one", Answer::withResult(1), "GROUPUPDATEVIEW_UPDATE"},
        {"one as text", Answer::withResult("1"), "GROUPUPDATEVIEW_UPDATE"},
        {"false", Answer::withResult(false), "GROUPUPDATEVIEW_NOTUPDATE"},
        {"zero text", Answer::withResult("0"), "GROUPUPDATEVIEW_NOTUPDATE"},
        {"a word", Answer::withResult("OK"), "GROUPUPDATEVIEW_NOTUPDATE"},
        {"null", Answer::withResult(nullptr), "GROUPUPDATEVIEW_NOTUPDATE"},
        {"fault", Answer::withFault("Server.Error", "no"), "GROUPCHATVIEW_CONNECTION"},
        {"HTTP error", Answer::withStatus(502), "GROUPCHATVIEW_CONNECTION"},
        {"broken reply", Answer::withBody("garbage"), "GROUPCHATVIEW_CONNECTION"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        answers.insert("updateGroup", c.answer);
        GroupUpdateView *screen = chosen(0);
        ASSERT_TRUE(screen);
        // Counted after the screen has opened, because opening it makes a load of its own.
        const int loads = callsOf("loadMyGroup").size();
        screen->form()->setNome("Renamed");
        screen->save();
        ASSERT_TRUE(callsSettled(*screen->calls()));
        EXPECT_EQ(screen->alert()->Message(), text(c.message));
        EXPECT_EQ(callsOf("loadMyGroup").size(), loads) << "the list is not loaded again";
        EXPECT_EQ(screen->form()->nome(), "Renamed");
        // The row keeps the values it was loaded with.
        screen->itemClick(screen->listGroup().at(0).get());
        EXPECT_EQ(screen->form()->nome(), "Secret Cove");
    }
}

TEST_F(GroupUpdateViewTest, SaveAndConfirmAreDisabledWhileTheirCallsRun)
{
    // The delay of 300 ms keeps both calls running while the second attempts below are made.
    answers.insert("updateGroup", Answer::withResult(true).after(300));
    // Answered with false so that the screen stays: a successful deletion would move the stack to
    // the groups home, and the later checks need this screen.
    answers.insert("deleteGroup", Answer::withResult(false).after(300));
    GroupUpdateView *screen = chosen(0);
    ASSERT_TRUE(screen);
    screen->save();
    EXPECT_TRUE(screen->saving());
    EXPECT_FALSE(screen->deleting());
    EXPECT_TRUE(screen->calls()->busy());
    // Dropped, since a save is already running. The deletion that follows is accepted all the
    // same: the two operations have separate flags and block only their own repetition.
    screen->save();
    screen->del();
    screen->persistDelete();
    EXPECT_TRUE(screen->deleting());
    screen->del();
    screen->persistDelete();
    ASSERT_TRUE(callsSettled(*screen->calls()));
    EXPECT_FALSE(screen->saving());
    EXPECT_FALSE(screen->deleting());
    // Each operation was asked for twice but sent once.
    EXPECT_EQ(callsOf("updateGroup").size(), 1);
    EXPECT_EQ(callsOf("deleteGroup").size(), 1);
    // Once answered, the same form can be sent again.
    screen->save();
    ASSERT_TRUE(callsSettled(*screen->calls()));
    EXPECT_EQ(callsOf("updateGroup").size(), 2);
}

TEST_F(GroupUpdateViewTest, DeletionAsksFirstAndSendsTheChosenId)
{
    GroupUpdateView *screen = open();
    ASSERT_TRUE(screen);
    // Asked whether or not a row is chosen; cancel hides the panel.
    screen->del();
    EXPECT_TRUE(screen->alert2()->isVisible());
    EXPECT_EQ(screen->alert2()->Title(), text("GROUPCHATVIEW_GROUP"));
    EXPECT_EQ(screen->alert2()->Message(), text("GROUPUPDATEVIEW_DELETE"));
    screen->cancelDelete();
    EXPECT_FALSE(screen->alert2()->isVisible());

    const struct {
        const char *name;
        Answer answer;
        const char *message; // null: the groups home opened
    } cases[] = {
        {"refused", Answer::withResult(false), "GROUPUPDATEVIEW_NOTDELETE"},
        {"a word", Answer::withResult("DELETED"), "GROUPUPDATEVIEW_NOTDELETE"},
        {"fault", Answer::withFault("Server.Error", "no"), "GROUPCHATVIEW_CONNECTION"},
        {"time-out or cut", Answer::truncated(true), "GROUPCHATVIEW_CONNECTION"},
        {"done as text", Answer::withResult("1"), nullptr},
        {"done", Answer::withResult(true), nullptr},
    };
    // Not logged in: the deletion of a chosen row is sent all the same.
    SettingObj::getInstance().setLogin(false);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        answers.insert("deleteGroup", c.answer);
        screen = chosen(1);
        ASSERT_TRUE(screen);
        // An empty name would stop a save. The deletion goes out regardless, because it depends on
        // the chosen row and not on the form.
        screen->form()->setNome("");
        screen->del();
        screen->persistDelete();
        EXPECT_FALSE(screen->alert2()->isVisible());
        // The stack is tested first, so the old screen is no longer touched once a successful
        // deletion has moved on to another one.
        ASSERT_TRUE(QTest::qWaitFor([&] { return stack.current() != screen || !screen->calls()->busy(); }, 10000));
        const auto deletes = callsOf("deleteGroup");
        ASSERT_FALSE(deletes.isEmpty());
        EXPECT_EQ(deletes.last().arguments,
                  (QList<AmfValue>{AmfValue("ada@example.org"), AmfValue("s3cret"), AmfValue(8)}));
        // The id keeps the number type it was loaded with, as it does in a save.
        EXPECT_EQ(deletes.last().arguments[2].type(), Type::Integer);
        if (c.message) {
            ASSERT_EQ(stack.current(), screen);
            EXPECT_EQ(screen->alert()->Message(), text(c.message));
            EXPECT_EQ(screen->listGroup().size(), 3);
            // A failed deletion changes neither the list nor the selection, so the user can
            // confirm again without tapping the row.
            EXPECT_EQ(screen->groupSelect(), screen->listGroup().at(1));
        } else {
            EXPECT_EQ(stack.current()->screenName(), "GroupMenuView");
            EXPECT_EQ(stack.current()->data(), nullptr);
        }
    }
}

TEST_F(GroupUpdateViewTest, TheGroupPasswordIsInNoShownText)
{
    // The fault's text is the group password itself, so a panel that quoted the server's message
    // and kept it would fail the loop below.
    answers.insert("updateGroup", Answer::withFault("Server.Error", kGroupPassword));
    GroupUpdateView *screen = chosen(0);
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->form()->password1(), kGroupPassword);
    screen->save();
    ASSERT_TRUE(callsSettled(*screen->calls()));
    // Makes the passwords differ, so the next save takes the path where a message about the
    // password is shown.
    screen->form()->setPassword2("x");
    screen->save();
    screen->del();
    for (const Alert *panel : {screen->alert(), screen->alert2(), screen->errorAlert()}) {
        EXPECT_FALSE(panel->Title().contains(kGroupPassword));
        EXPECT_FALSE(panel->Message().contains(kGroupPassword));
    }
    EXPECT_FALSE(screen->form()->typeGroupL().contains(kGroupPassword));
}

TEST_F(GroupUpdateViewTest, APickedPictureIsSentAndAnUnreadableOneIsReported)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    GroupUpdateView *screen = chosen(1);
    ASSERT_TRUE(screen);
    const QString picked = dir.filePath("picked.png");
    // PNG is lossless, so the exact colour can be expected after the picture has been read back
    // and scaled.
    ASSERT_TRUE(filled(300, QColor(10, 200, 30)).save(picked));
    fakes.gallery->choose(std::make_shared<PictureFile>(picked));
    // The chosen file is not shown at once, so the test waits for the picture to report it as
    // loaded before choosing the next one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->picture()->isImageLoad(); }, 5000));
    const QString broken = dir.filePath("broken.png");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    // Closed before it is chosen, so the buffered text is in the file when the screen reads it.
    file.close();
    fakes.gallery->choose(std::make_shared<PictureFile>(broken));
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->alert()->isVisible(); }, 5000));
    EXPECT_EQ(screen->alert()->Message(), text("PICTURE_UNREADABLE"));
    // The unreadable file left the picked picture, which the save sends scaled into 150 x 150.
    screen->save();
    ASSERT_TRUE(callsSettled(*screen->calls()));
    const QImage sent = ImageUtility::getInstance().convertStringtoAvatarWH(
        callsOf("updateGroup").last().arguments[7].toString(), "150", "150");
    ASSERT_FALSE(sent.isNull());
    // The last pixel of 150 x 150 shows that the 300 x 300 picture was scaled to fill the whole
    // square. Its green also differs from the red of the avatar stored for this row, so the picked
    // picture was the one sent.
    EXPECT_EQ(sent.pixelColor(149, 149), QColor(10, 200, 30));
}

// Does not use the fixture, because the renderer brings its own stack. Services, language and
// gateway are therefore prepared again here.
TEST(GroupUpdateViewRender, RendersPortraitAndLandscapeWithMaskedPasswords)
{
    FakeServices fakes;
    registerScreens();
    LocaleManager::getInstance().setInglese();
    LoopbackAmfGateway gateway;
    ASSERT_TRUE(gateway.start());
    BuildConfig::setValue("SERVER_BASE", gateway.serverBase());
    // One reply for all operations is enough: this test loads the list but never saves or confirms
    // a deletion.
    gateway.answerAll(Answer::withResult(myGroups()));
    struct Case {
        const char *layout;
        int width, height;
    };
    for (const Case &c : {Case{"portrait", 360, 640}, Case{"landscape", 800, 480}}) {
        SCOPED_TRACE(c.layout);
        // A new window for each size, so no selection or open panel carries over from portrait to
        // landscape.
        QmlRender r(QmlRender::AppWindow{}, c.width, c.height);
        r.stack().push(QStringLiteral("GroupUpdateView"));
        ASSERT_TRUE(r.ready()) << r.errors().join('\n').toStdString();
        auto *screen = qobject_cast<GroupUpdateView *>(r.stack().current());
        ASSERT_TRUE(screen);
        ASSERT_TRUE(callsSettled(*screen->calls()));
        ASSERT_EQ(screen->listGroup().size(), 3);
        // The row's own tap, as the list delegate sends it, chooses the group.
        QQuickItem *row = nullptr;
        // The row pointer starts as null and stays so if the call fails or the list has not
        // created that delegate, which the next assertion catches.
        QMetaObject::invokeMethod(r.find("listGroup"), "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, 0));
        ASSERT_TRUE(row && row->objectName() == QStringLiteral("groupRow"));
        QMetaObject::invokeMethod(row, "itemClick", Q_ARG(QObject *, row->property("record").value<QObject *>()));
        // Gives the bindings and the layout time to follow the selection before positions and
        // texts are read.
        QTest::qWait(30);
        ASSERT_EQ(screen->groupSelect(), screen->listGroup().at(0));
        QQuickItem *list = r.find("listGroup");
        QQuickItem *form = r.find("form");
        ASSERT_TRUE(list && form);
        // The form may be nested inside other items, so its origin is mapped to the root. The
        // checks below expect it under the list in portrait and to its right in landscape, with 1
        // added to allow for fractional positions.
        const QPointF formAt = form->mapToItem(r.root(), QPointF());
        if (QStringLiteral("portrait") == c.layout) {
            EXPECT_LT(list->y() + list->height(), formAt.y() + 1);
        } else {
            EXPECT_LT(list->x() + list->width(), formAt.x() + 1);
        }
        EXPECT_EQ(r.find("nome")->property("text").toString(), "Secret Cove");
        EXPECT_EQ(r.find("TypeGroupL")->property("text").toString(), "Password");
        for (const char *name : {"password1", "password2"}) {
            QQuickItem *input = r.find(name);
            ASSERT_TRUE(input);
            EXPECT_TRUE(input->isVisible());
            // In Qt Quick, 2 is TextInput.Password. The text property would still return the real
            // password, so the check reads displayText, which holds what is drawn.
            EXPECT_EQ(input->property("echoMode").toInt(), 2) << "masked";
            EXPECT_NE(input->property("displayText").toString(), kGroupPassword);
        }
        EXPECT_TRUE(r.find("saveButton")->isEnabled());
        // A window that stayed blank or lost its pictures and controls would show very few
        // colours.
        EXPECT_GT(QmlRender::colourCount(r.grab()), 20);

        // The delete button asks first; its cancel closes the question.
        QMetaObject::invokeMethod(r.find("deleteButton"), "clicked");
        // The signal is emitted directly, so the button's handler runs without the test having to
        // hit its position with the mouse.
        EXPECT_TRUE(r.find("alert2")->isVisible());
        QMetaObject::invokeMethod(r.find("cancelDelete"), "clicked");
        EXPECT_FALSE(r.find("alert2")->isVisible());
        // The record covers both window shapes, so by the second pass this also checks the first
        // again.
        for (const auto &call : gateway.calls())
            EXPECT_NE(call.operation, "deleteGroup");
        EXPECT_TRUE(r.errors().isEmpty()) << r.errors().join('\n').toStdString();
    }
}
