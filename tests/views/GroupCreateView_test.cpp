/*
 * Drives the group creation screen end to end: a test opens the screen on a stack, sets its form,
 * calls save() and then reads back the alert, the form and the arguments that reached a loopback
 * gateway. A second loopback server answers the place lookup that the screen makes when it is
 * activated. The fixture starts both servers and writes their addresses into the build
 * configuration before a screen is opened. Language, login and position live in singletons that
 * outlast a test, so tests set the ones they depend on. Waiting goes through QTest, which keeps
 * the event loop running while replies come in.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include "fixtures/FakeServices.h"
#include "fixtures/LoopbackAmfGateway.h"
#include "fixtures/LoopbackHttpServer.h"
#include "fixtures/QmlRender.h"
#include "platform/device/FakeGalleryChooser.h"
#include "platform/device/PictureFile.h"
#include "utility/BuildConfig.h"
#include "utility/ConstVar.h"
#include "utility/ImageUtility.h"
#include "utility/LocaleManager.h"
#include "utility/ProfileOBJ.h"
#include "utility/SettingObj.h"
#include "views/GroupCreateView.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"

using Answer = LoopbackAmfGateway::Answer;

namespace {

// The account stored by SetUp; both values come back as the first two arguments of the createGroup
// call.
const QString kEmail = QStringLiteral("skipper@example.org");
const QString kPassword = QStringLiteral("acc0unt-pw");

// Looks the key up in the language chosen by SetUp, so an expected message follows the locale
// table instead of repeating its wording here.
QString text(const char *key)
{
    return LocaleManager::getInstance().getString(key);
}

// Sets only the status code; the other fields of the response keep their defaults.
LoopbackHttpServer::Response status(int code)
{
    LoopbackHttpServer::Response r;
    r.status = code;
    return r;
}

// The city and state go into the XML without escaping, so pass plain text without markup
// characters. An empty state still produces an empty stato element.
LoopbackHttpServer::Response place(const char *city, const char *state)
{
    LoopbackHttpServer::Response r;
    r.contentType = "text/xml; charset=utf-8";
    r.body = QByteArray("<root><maps><citta>") + city + "</citta><stato>" + state + "</stato></maps></root>";
    return r;
}

// A logged-in account, the gateway answering every call with true, the
// place site naming no place, and the screen opened on a stack as the
// groups home opens it.
class GroupCreateViewTest : public ::testing::Test
{
protected:
    // Each server is started before its address is read and stored. A failed ASSERT here makes
    // gtest skip the test body, so no test runs against a server that did not start.
    void SetUp() override
    {
        registerScreens();
        LocaleManager::getInstance().setInglese();
        ASSERT_TRUE(gateway.start());
        BuildConfig::setValue("SERVER_BASE", gateway.serverBase());
        gateway.answerAll(Answer::withResult(true));
        ASSERT_TRUE(site.start());
        BuildConfig::setValue("SECOND_SITE", site.baseUrl());
        // Opening the screen triggers a lookup. With a 404 as the reply, it cannot overwrite the
        // city and state that a test sets.
        site.setHandler([](const LoopbackHttpServer::Request &) { return status(404); });
        ProfileOBJ::getInstance().setProfile(kEmail, kPassword);
        SettingObj::getInstance().setLogin(true);
    }

    // The cast gives null when the current screen is of another type. A call pushes a further
    // screen, so a test that calls this in a loop gets a new form with default contents per round.
    GroupCreateView *open()
    {
        stack.push(QStringLiteral("GroupCreateView"));
        return qobject_cast<GroupCreateView *>(stack.current());
    }
    // Supplies the four texts that save() insists on and leaves type and passwords alone. A new
    // form filled this way passes the checks as a public group, and a test can then spoil one
    // field at a time.
    static void fill(GroupCreateView *form)
    {
        form->form()->setNome(QStringLiteral("Vela Club"));
        form->form()->setDescription(QStringLiteral("Sailing on weekends"));
        form->form()->setCity(QStringLiteral("Orbetello"));
        form->form()->setState(QStringLiteral("Italia"));
    }
    // The count covers the whole test, across forms, and must match exactly: one call too many
    // runs into the 10 second limit and returns false. The busy check is needed as well, because
    // the gateway can have recorded a call whose answer the form has not handled yet.
    bool answered(GroupCreateView *form, int calls)
    {
        return QTest::qWaitFor([&] { return gateway.calls().size() == calls && !form->calls()->busy(); }, 10000);
    }

    // Members are destroyed in reverse order, so the stack goes first, while the servers and fake
    // services that its screens use still exist. Keep the stack last.
    FakeServices fakes;
    LoopbackAmfGateway gateway;
    LoopbackHttpServer site;
    ScreenStack stack;
};

} // namespace

TEST_F(GroupCreateViewTest, TheTypeButtonsSetTheTypeItsWordAndThePasswordRows)
{
    GroupCreateView *form = open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->title(), QStringLiteral("Create Group"));
    EXPECT_EQ(form->form()->typeGroupN(), 1);
    EXPECT_EQ(form->form()->typeGroupL(), QStringLiteral("Public"));
    EXPECT_FALSE(form->form()->passwordRows());

    // The first column is the value set, the second the value read back. Numbers outside 1 to 3
    // fall back to 1. The 0 follows a 2 and the -2 follows a 3, so the fallback shows up as a real
    // change and not as a leftover value.
    const struct {
        int type;
        int n;
        const char *word;
        bool rows;
    } cases[] = {{2, 2, "Password", true}, {3, 3, "Invite", false}, {1, 1, "Public", false}, {2, 2, "Password", true},
                 {0, 1, "Public", false},  {7, 1, "Public", false}, {3, 3, "Invite", false}, {-2, 1, "Public", false}};
    // Set before the loop, so that the checks after it cover all the type changes together.
    form->form()->setPassword1(QStringLiteral("kept1"));
    form->form()->setPassword2(QStringLiteral("kept2"));
    for (const auto &c : cases) {
        form->form()->setTypeGroup(c.type);
        EXPECT_EQ(form->form()->typeGroupN(), c.n) << c.type;
        EXPECT_EQ(form->form()->typeGroupL().toStdString(), c.word) << c.type;
        EXPECT_EQ(form->form()->passwordRows(), c.rows) << c.type;
    }
    EXPECT_EQ(form->form()->password1(), QStringLiteral("kept1")) << "a type never touches the passwords";
    EXPECT_EQ(form->form()->password2(), QStringLiteral("kept2"));

    // This test pushed no other screen, so GroupMenuView has to come from back() itself, and it
    // arrives without a data object.
    form->back();
    EXPECT_EQ(stack.current()->screenName(), QStringLiteral("GroupMenuView"));
    EXPECT_EQ(stack.current()->dataObject(), nullptr);
}

// Nine arguments in order, the texts as typed (blanks kept), the type as an
// integer, the group password only for a password group.
TEST_F(GroupCreateViewTest, SendsEachTypeWithItsArgumentsAndWireTypes)
{
    // The password goes into both inputs, and sent is what argument 4 must hold. Five characters
    // is the shortest password accepted; the test of the checks shows four being refused.
    const struct {
        const char *name;
        int type;
        const char *password;
        const char *sent;
    } cases[] = {
        {"public, no password", 1, "", ""},
        {"password of five", 2, "abcde", "abcde"},
        {"invite drops a typed password", 3, "s3cret", ""},
        {"public drops a typed password", 1, "s3cret", ""},
    };
    int calls = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        GroupCreateView *form = open();
        // A single blank counts as a name: the check for empty text does not trim, and the blank
        // is sent unchanged.
        form->form()->setNome(QStringLiteral(" "));
        form->form()->setDescription(QStringLiteral("  Two <b>blanks</b> "));
        form->form()->setCity(QStringLiteral("Porto Ercole "));
        form->form()->setState(QStringLiteral("Italia"));
        form->form()->setTypeGroup(c.type);
        form->form()->setPassword1(QString::fromLatin1(c.password));
        form->form()->setPassword2(QString::fromLatin1(c.password));
        form->save();
        ASSERT_TRUE(answered(form, ++calls));

        const LoopbackAmfGateway::Call &call = gateway.calls().last();
        EXPECT_EQ(call.destination, QStringLiteral("Group"));
        EXPECT_EQ(call.operation, QStringLiteral("createGroup"));
        ASSERT_EQ(call.arguments.size(), 9);
        // Covers arguments 0 to 6, with the group password at index 4. Index 7, the avatar text,
        // is only checked for its type here because another test decodes it. Index 8 is compared
        // as an AMF integer.
        const QList<AmfValue> expected{
            kEmail, kPassword, " ", "  Two <b>blanks</b> ", QString::fromLatin1(c.sent), "Porto Ercole ", "Italia"};
        for (int i = 0; i < expected.size(); ++i)
            EXPECT_EQ(call.arguments[i], expected[i]) << "argument " << i;
        EXPECT_TRUE(call.arguments[7].isString());
        EXPECT_EQ(call.arguments[8], AmfValue::integer(c.type));
        EXPECT_EQ(form->form()->password1(), QString::fromLatin1(c.sent)) << "the inputs hold what was sent";
        EXPECT_EQ(form->form()->password2(), QString::fromLatin1(c.sent));
        EXPECT_EQ(form->alert()->Message(), text(LocaleManager::GROUPCREATEVIEW_CREATE_NEW));
        EXPECT_EQ(form->form()->nome(), QStringLiteral(" ")) << "the form keeps its content";
        EXPECT_EQ(stack.current(), form);
    }
    EXPECT_TRUE(gateway.problems().isEmpty()) << gateway.problems().join('\n').toStdString();
}

// Without a pick the layout's group icon goes; a picture goes into the top
// left of the 150 canvas, scaled down only when a side exceeds 150.
TEST_F(GroupCreateViewTest, TheAvatarIsTheShownPictureOnA150Canvas)
{
    const ImageUtility &images = ImageUtility::getInstance();
    GroupCreateView *form = open();
    fill(form);
    form->save();
    ASSERT_TRUE(answered(form, 1));
    // Argument 7 carries the avatar as text. Turning it back into an image lets the test look at
    // pixels instead of comparing encoded bytes.
    const QString sent = gateway.calls().last().arguments[7].toString();
    const QImage icon = images.convertStringtoAvatarWH(sent, QStringLiteral("150"), QStringLiteral("150"));
    ASSERT_EQ(icon.size(), QSize(150, 150));
    EXPECT_EQ(qAlpha(icon.pixel(75, 75)), 255) << "the group icon covers the canvas";

    // For 300 by 200 the longer side sets the factor, 150 / 300 = 0.5, which gives 150 by 100. A
    // picture of 100 by 40 fits already and keeps its size.
    const struct {
        QSize picture;
        QSize covered;
    } cases[] = {{QSize(300, 200), QSize(150, 100)}, {QSize(100, 40), QSize(100, 40)}};
    // Starts at 1 because the save with the group icon has already made one call.
    int calls = 1;
    for (const auto &c : cases) {
        QImage picture(c.picture, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        form->picture()->showImage(picture);
        form->save();
        ASSERT_TRUE(answered(form, ++calls));
        const QImage canvas = images.convertStringtoAvatarWH(gateway.calls().last().arguments[7].toString(),
                                                             QStringLiteral("150"), QStringLiteral("150"));
        ASSERT_EQ(canvas.size(), QSize(150, 150));
        // One pixel in from the last covered one, (148, 98) and (98, 38), which stays off the
        // outermost edge. The corner (149, 149) checked below lies outside both pictures.
        const QPoint inside(c.covered.width() - 2, c.covered.height() - 2);
        EXPECT_EQ(canvas.pixelColor(inside).red(), 255) << c.picture.width();
        EXPECT_EQ(qAlpha(canvas.pixel(149, 149)), 0) << "beyond the picture stays transparent";
    }
}

// The first failing check wins; nothing is sent; the passwords turn red only
// for a mismatch or a short one, hidden rows included.
TEST_F(GroupCreateViewTest, TheChecksRefuseAnIncompleteFormWithoutACall)
{
    // The texts p1 and p2 are UTF-8, and red is the expected passwordRed() after the save.
    struct Case {
        const char *name;
        bool login;
        const char *nome;
        const char *city;
        int type;
        const char *p1;
        const char *p2;
        const char *message;
        bool red;
    };
    // The rows fix the order of the checks: login, name, city, then the passwords. A difference is
    // reported before a short length, so "abcde" against "x" gives the mismatch message. Both
    // password checks run for any type, while the demand for a password applies to type 2. Length
    // counts characters, not UTF-16 units: four signs beyond the basic plane make a QString of
    // size 8 and are still refused as four.
    const Case cases[] = {
        {"not logged in", false, "Vela", "Orbetello", 1, "", "", LocaleManager::GROUPCREATEVIEW_CREATE, false},
        {"no name nor city", true, "", "", 1, "", "", LocaleManager::GROUPCREATEVIEW_INSERT, false},
        {"no city", true, "Vela", "", 1, "", "", LocaleManager::GROUPCREATEVIEW_INSERT_CITY, false},
        {"passwords differ", true, "Vela", "Orbetello", 2, "abcde", "abcdf",
         LocaleManager::GROUPCREATEVIEW_PASSWORD_DIFF, true},
        {"only one typed", true, "Vela", "Orbetello", 2, "abcde", "", LocaleManager::GROUPCREATEVIEW_PASSWORD_DIFF,
         true},
        {"differ, hidden under public", true, "Vela", "Orbetello", 1, "abcde", "x",
         LocaleManager::GROUPCREATEVIEW_PASSWORD_DIFF, true},
        {"four characters", true, "Vela", "Orbetello", 2, "abcd", "abcd", LocaleManager::GROUPCREATEVIEW_PASSWORD_PROB,
         true},
        {"one character under invite", true, "Vela", "Orbetello", 3, "a", "a",
         LocaleManager::GROUPCREATEVIEW_PASSWORD_PROB, true},
        {"four signs beyond the basic plane", true, "Vela", "Orbetello", 2, "\U0001F6A4\U0001F6A4\U0001F6A4\U0001F6A4",
         "\U0001F6A4\U0001F6A4\U0001F6A4\U0001F6A4", LocaleManager::GROUPCREATEVIEW_PASSWORD_PROB, true},
        {"password type, none typed", true, "Vela", "Orbetello", 2, "", "",
         LocaleManager::GROUPCREATEVIEW_PASSWORD_NEED, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SettingObj::getInstance().setLogin(c.login);
        GroupCreateView *form = open();
        // Filled first and then partly overwritten, so description and state are valid and cannot
        // be the cause of the refusal.
        fill(form);
        form->form()->setNome(QString::fromLatin1(c.nome));
        form->form()->setCity(QString::fromLatin1(c.city));
        form->form()->setTypeGroup(c.type);
        // The conversion must be UTF-8. Read as Latin-1, the four signs of four bytes each would
        // become sixteen characters and pass the length check.
        form->form()->setPassword1(QString::fromUtf8(c.p1));
        form->form()->setPassword2(QString::fromUtf8(c.p2));
        form->save();
        EXPECT_TRUE(form->alert()->isVisible());
        EXPECT_EQ(form->alert()->Title(), text(LocaleManager::GROUPCHATVIEW_GROUP));
        EXPECT_EQ(form->alert()->Message(), text(c.message));
        EXPECT_EQ(form->form()->passwordRed(), c.red);
        // Read straight after save() with no waiting: a refusal happens inside save() and starts
        // no call.
        EXPECT_FALSE(form->calls()->busy());
        EXPECT_EQ(form->form()->password1(), QString::fromUtf8(c.p1)) << "a refused form keeps its passwords";
    }
    // Each of the other empty texts has its own message.
    SettingObj::getInstance().setLogin(true);
    // Holds pointers to the form's setters, so one loop can empty a different field per row and
    // leave the others filled.
    const struct {
        void (GroupForm::*clear)(const QString &);
        const char *message;
    } empties[] = {{&GroupForm::setDescription, LocaleManager::GROUPCREATEVIEW_INSERT_DESC},
                   {&GroupForm::setState, LocaleManager::GROUPCREATEVIEW_INSERT_STATE}};
    for (const auto &e : empties) {
        GroupCreateView *form = open();
        fill(form);
        (form->form()->*e.clear)(QString());
        form->save();
        EXPECT_EQ(form->alert()->Message(), text(e.message));
    }
    // Gives a call started by mistake time to reach the gateway; without the pause, the empty list
    // would prove little.
    QTest::qWait(50);
    EXPECT_TRUE(gateway.calls().isEmpty());

    // Red stays until the next save, which sets both inputs back first.
    GroupCreateView *form = open();
    fill(form);
    form->form()->setTypeGroup(2);
    form->form()->setPassword1(QStringLiteral("abcde"));
    form->form()->setPassword2(QStringLiteral("xyz"));
    form->save();
    ASSERT_TRUE(form->form()->passwordRed());
    // Going to public and back hides and shows the password rows, which must not clear the red.
    form->form()->setTypeGroup(1);
    form->form()->setTypeGroup(2);
    EXPECT_TRUE(form->form()->passwordRed());
    form->form()->setPassword2(QStringLiteral("abcde"));
    form->save();
    // Checked before the answer is awaited, so the red has to go within save() and not when the
    // reply arrives.
    EXPECT_FALSE(form->form()->passwordRed());
    // Expects a count of 1 because none of the refused saves above reached the gateway.
    ASSERT_TRUE(answered(form, 1));
    EXPECT_EQ(gateway.calls().last().arguments[4], AmfValue("abcde"));
}

TEST_F(GroupCreateViewTest, AnswersRefusalsAndFaultsShowTheirMessages)
{
    const auto list = AmfValue::list({AmfValue(true)});
    // Three results mean success: true, the number 1 and the text "1". Other well-formed results,
    // including the text "true" and a list holding true, mean the group was not created. Faults,
    // bad statuses and unreadable bodies share the connection message.
    const struct {
        const char *name;
        Answer answer;
        const char *message;
    } cases[] = {
        {"true", Answer::withResult(true), LocaleManager::GROUPCREATEVIEW_CREATE_NEW},
        {"the number 1", Answer::withResult(AmfValue::number(1)), LocaleManager::GROUPCREATEVIEW_CREATE_NEW},
        {"the text 1", Answer::withResult("1"), LocaleManager::GROUPCREATEVIEW_CREATE_NEW},
        {"false", Answer::withResult(false), LocaleManager::GROUPCREATEVIEW_CREATE_NO},
        {"the text true", Answer::withResult("true"), LocaleManager::GROUPCREATEVIEW_CREATE_NO},
        {"2", Answer::withResult(2), LocaleManager::GROUPCREATEVIEW_CREATE_NO},
        {"null", Answer::withResult(nullptr), LocaleManager::GROUPCREATEVIEW_CREATE_NO},
        {"a list", Answer::withResult(list), LocaleManager::GROUPCREATEVIEW_CREATE_NO},
        {"server fault", Answer::withFault("Server.Error", "no"), LocaleManager::GROUPCHATVIEW_CONNECTION},
        {"HTTP 500", Answer::withStatus(500), LocaleManager::GROUPCHATVIEW_CONNECTION},
        {"broken body", Answer::withBody("not amf"), LocaleManager::GROUPCHATVIEW_CONNECTION},
        {"cut short", Answer::truncated(true), LocaleManager::GROUPCHATVIEW_CONNECTION},
    };
    int calls = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the answer for later calls, so it has to come before the save.
        gateway.answerAll(c.answer);
        GroupCreateView *form = open();
        fill(form);
        form->save();
        ASSERT_TRUE(answered(form, ++calls));
        EXPECT_EQ(form->alert()->Title(), text(LocaleManager::GROUPCHATVIEW_GROUP));
        EXPECT_EQ(form->alert()->Message(), text(c.message));
        // Failure and success are treated alike here: the form keeps its name and the screen stays
        // open.
        EXPECT_EQ(form->form()->nome(), QStringLiteral("Vela Club"));
        EXPECT_EQ(stack.current(), form);
    }
}

// While the call runs the save starts nothing more; once answered, the same
// form sends again. An answer after the screen has gone runs nothing.
TEST_F(GroupCreateViewTest, OneCallAtATimeAndNothingAfterTheScreenHasGone)
{
    // The 300 ms delay keeps the call open long enough for the second save, and later for back(),
    // to fall inside it.
    gateway.answerAll(Answer::withResult(true).after(300));
    GroupCreateView *form = open();
    fill(form);
    form->save();
    EXPECT_TRUE(form->calls()->busy());
    EXPECT_TRUE(form->calls()->pending(GroupCreateView::saveKey));
    // Must be ignored. If it were sent, the gateway would count two calls and the wait for exactly
    // one would fail.
    form->save();
    ASSERT_TRUE(answered(form, 1));
    EXPECT_EQ(form->alert()->Message(), text(LocaleManager::GROUPCREATEVIEW_CREATE_NEW));
    form->alert()->tap();
    form->save();
    ASSERT_TRUE(answered(form, 2));
    EXPECT_TRUE(form->alert()->isVisible());

    form->save();
    // Waits only until the gateway has the request, not for its answer, because the screen has to
    // be left while the call is still open.
    ASSERT_TRUE(QTest::qWaitFor([&] { return gateway.calls().size() == 3; }, 10000));
    form->back();
    // Outlasts the 300 ms delay, so the late answer has had time to arrive. From back() onwards
    // the checks go through the stack and no longer touch the form.
    QTest::qWait(500);
    EXPECT_EQ(stack.current()->screenName(), QStringLiteral("GroupMenuView"));
    EXPECT_FALSE(stack.current()->errorAlert()->isVisible());
}

// Every activation asks for the current position's place; each reply writes
// city and state over what they hold, typed texts included.
TEST_F(GroupCreateViewTest, ThePlaceLookupFillsCityAndStateAtEveryActivation)
{
    // Position and reply are set before the screen opens, since the lookup starts on activation.
    ConstVar::getInstance().setMyLatitudine(43.7102);
    ConstVar::getInstance().setMyLongitudine(7.262);
    site.setHandler([](const LoopbackHttpServer::Request &) { return place("Nice", "France"); });
    GroupCreateView *form = open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->form()->city() == QStringLiteral("Nice"); }, 5000));
    EXPECT_EQ(form->form()->state(), QStringLiteral("France"));
    ASSERT_EQ(site.requests().size(), 1);
    // The coordinates appear as set, without padding or rounding: 43.7102 and 7.262.
    EXPECT_EQ(site.requests()[0].target, "/manifesto/ReverseGPS.php?&lat=43.7102&lon=7.262");

    LoopbackHttpServer::Response late = place("Villefranche", "");
    // The delay lets the two typed texts get into the form before the reply overwrites them.
    late.delayMs = 200;
    site.setHandler([late](const LoopbackHttpServer::Request &) { return late; });
    form = open();
    form->form()->setCity(QStringLiteral("typed"));
    form->form()->setState(QStringLiteral("typed too"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->form()->city() == QStringLiteral("Villefranche"); }, 5000));
    EXPECT_EQ(form->form()->state(), QString()) << "a missing state empties the field";
    // One request per opening: two screens opened so far, two requests.
    EXPECT_EQ(site.requests().size(), 2);

    // A failed lookup leaves the fields as they are.
    site.setHandler([](const LoopbackHttpServer::Request &) { return status(500); });
    form = open();
    form->form()->setCity(QStringLiteral("Menton"));
    // A failed lookup leaves no visible sign to wait for, so the test waits for the request to
    // arrive and then allows 100 ms for the reply to be handled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return site.requests().size() == 3; }, 5000));
    QTest::qWait(100);
    EXPECT_EQ(form->form()->city(), QStringLiteral("Menton"));
    // SetUp does not reset the position, so it is put back here for the tests that run later in
    // the same process.
    ConstVar::getInstance().setMyLatitudine(ConstVar::myLatitudineConst);
    ConstVar::getInstance().setMyLongitudine(ConstVar::myLongitudineConst);
}

// A picture from the gallery, turned once, is what the save sends; an
// unreadable one leaves the shown picture and says so.
TEST_F(GroupCreateViewTest, APickedAndTurnedPictureIsTheAvatarSent)
{
    QTemporaryDir dir;
    // Unequal sides and a single marked corner make the direction of a turn visible in the result.
    QImage picture(120, 60, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
            picture.setPixelColor(x, y, Qt::yellow); // the top-left corner
    const QString path = dir.filePath(QStringLiteral("boat.png"));
    ASSERT_TRUE(picture.save(path));

    GroupCreateView *form = open();
    fill(form);
    // The handler asks for the gallery, and choose() then plays the user's part by handing over a
    // file.
    form->picture()->btnBrowse_clickHandler();
    ASSERT_NE(fakes.gallery, nullptr);
    fakes.gallery->choose(std::make_shared<PictureFile>(path));
    // The picture loads asynchronously; turning it before it is there would not act on the chosen
    // picture.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->picture()->isImageLoad(); }, 5000));
    form->picture()->rotateImageRight();
    form->save();
    ASSERT_TRUE(answered(form, 1));
    const QImage canvas = ImageUtility::getInstance().convertStringtoAvatarWH(
        gateway.calls().last().arguments[7].toString(), QStringLiteral("150"), QStringLiteral("150"));
    ASSERT_EQ(canvas.size(), QSize(150, 150));
    // A clockwise turn makes 120 by 60 into 60 by 120, which fits the canvas unscaled. The yellow
    // corner moves to x 50 to 59, y 0 to 9, so (55, 5) is yellow, (5, 5) is blue, and x = 70 lies
    // past the width of 60.
    EXPECT_EQ(canvas.pixelColor(55, 5), QColor(Qt::yellow)) << "the corner turned to the top right";
    EXPECT_EQ(canvas.pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_EQ(qAlpha(canvas.pixel(70, 5)), 0) << "beyond the turned picture";

    // The name ends in png but the content is plain text, so it is the decoding that fails.
    const QString broken = dir.filePath(QStringLiteral("broken.png"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no picture");
    file.close();
    // Copied before the second pick, to show afterwards that the failed load changed nothing.
    const QImage shown = form->picture()->image();
    form->picture()->btnBrowse_clickHandler();
    fakes.gallery->choose(std::make_shared<PictureFile>(broken));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return form->alert()->Message() == text(LocaleManager::PICTURE_UNREADABLE); }, 5000));
    EXPECT_EQ(form->alert()->Title(), text(LocaleManager::GROUPCHATVIEW_GROUP));
    EXPECT_EQ(form->picture()->image(), shown);
}

// Uses the stack inside QmlRender, not the one in the fixture; the gateway and the settings from
// SetUp still apply.
TEST_F(GroupCreateViewTest, RendersInPortraitAndLandscape)
{
    const struct {
        int width;
        int height;
        const char *layout;
    } cases[] = {{360, 640, "portrait"}, {640, 360, "landscape"}};
    // The 400 ms delay leaves time to see the disabled button and the loading sign before the
    // answer ends the call.
    gateway.answerAll(Answer::withResult(true).after(400));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.layout);
        QmlRender r(QmlRender::AppWindow{}, c.width, c.height);
        r.stack().push(QStringLiteral("GroupCreateView"));
        ASSERT_TRUE(r.ready()) << r.errors().join('\n').toStdString();
        auto *form = qobject_cast<GroupCreateView *>(r.stack().current());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(r.root()->property("state").toString(), QString::fromLatin1(c.layout));
        EXPECT_EQ(r.find(QStringLiteral("actionBarTitle"))->property("text").toString(),
                  QStringLiteral("Create Group"));
        EXPECT_EQ(r.find(QStringLiteral("TypeGroupL"))->property("text").toString(), QStringLiteral("Public"));
        EXPECT_FALSE(r.find(QStringLiteral("password1"))->isVisible());
        for (const char *control : {"btnBrowse", "btnCamera", "btnRotate", "image", "baseMenu"})
            EXPECT_TRUE(r.find(QString::fromLatin1(control)) && r.find(QString::fromLatin1(control))->isVisible())
                << control;
        // A blank or flat frame would hold only a few colours, so this shows that something was
        // really drawn.
        EXPECT_GT(QmlRender::colourCount(r.grab()), 50);

        form->form()->setTypeGroup(2);
        QQuickItem *password = r.find(QStringLiteral("password1"));
        EXPECT_TRUE(password->isVisible());
        // The value 2 is TextInput.Password in Qt Quick. The text property therefore keeps the
        // real password while displayText holds mask characters, as the checks below confirm.
        EXPECT_EQ(password->property("echoMode").toInt(), 2) << "masked";
        form->form()->setPassword1(QStringLiteral("abcde"));
        form->form()->setPassword2(QStringLiteral("abcde"));
        EXPECT_EQ(password->property("text").toString(), QStringLiteral("abcde"));
        EXPECT_NE(password->property("displayText").toString(), QStringLiteral("abcde"));

        // Leaves type and passwords as they are, so the form goes out as a password group with
        // "abcde".
        fill(form);
        QQuickItem *save = r.find(QStringLiteral("saveButton"));
        ASSERT_NE(save, nullptr);
        // Emits the button's signal directly, so the QML handler runs without a simulated mouse
        // press. The next checks read the state before the event loop can deliver the answer.
        QMetaObject::invokeMethod(save, "clicked");
        EXPECT_FALSE(save->property("enabled").toBool()) << "disabled while the call runs";
        EXPECT_TRUE(r.find(QStringLiteral("loading"))->isVisible());
        // The button becoming enabled again marks the end of the call, after which the loading
        // sign must be gone and the alert shown.
        ASSERT_TRUE(QTest::qWaitFor([&] { return save->property("enabled").toBool(); }, 10000));
        EXPECT_FALSE(r.find(QStringLiteral("loading"))->isVisible());
        EXPECT_TRUE(r.find(QStringLiteral("alert"))->isVisible());
        EXPECT_TRUE(r.errors().isEmpty()) << r.errors().join('\n').toStdString();
    }
}
