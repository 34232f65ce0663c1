/*
 * Tests the group profile form from load to save: stored values fill it, a user without a profile
 * gets a proposed nickname and a looked-up place, and a save sends six texts, the last being the
 * avatar. Two loopback servers take part, one for the remoting calls and one for the place lookup.
 * Replies come from the answers map, read when a call arrives, so a test changes an entry before
 * the action that triggers it. open() and saved() both count calls before acting and wait until
 * exactly one more has been answered. Login, account and number source are global and set anew in
 * SetUp.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include "fixtures/FakeServices.h"
#include "fixtures/LoopbackAmfGateway.h"
#include "fixtures/LoopbackHttpServer.h"
#include "fixtures/QmlRender.h"
#include "platform/device/FakeGalleryChooser.h"
#include "platform/device/PictureFile.h"
#include "platform/remoting/AmfObject.h"
#include "utility/BuildConfig.h"
#include "utility/ConstVar.h"
#include "utility/ImageUtility.h"
#include "utility/LocaleManager.h"
#include "utility/NewRecordName.h"
#include "utility/ProfileOBJ.h"
#include "utility/SettingObj.h"
#include "views/GroupProfileView.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"

using Answer = LoopbackAmfGateway::Answer;
using Type = AmfValue::Type;

namespace {

const QString kEmail = QStringLiteral("skipper@example.org");
const QString kPassword = QStringLiteral("acc0unt-pw");

// Looks the text up in the current language, so expected messages follow the language that SetUp
// selects.
QString text(const char *key)
{
    return LocaleManager::getInstance().getString(key);
}

AmfValue row(const QList<QPair<QString, AmfValue>> &fields)
{
    return AmfValue(AmfObject::dynamic(fields));
}

// Every pixel its own colour, so a shifted or scaled avatar shows.
QImage patterned(int w, int h)
{
    // Pixel (2, 3) gets red 10, green 15 and blue 5. At 50 x 50 the largest value is 49 * 5 = 245,
    // so no channel wraps around and no two pixels are alike.
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgba(x * 5, y * 5, (x + y) % 256, 255));
    return image;
}

QString avatarText(const QImage &image)
{
    return ImageUtility::getInstance().convertImageToString(image);
}

// The reverse of avatarText() for a 50 x 50 avatar; the size is given by the caller and passed as
// text. Tests compare the resulting pixels, so they do not depend on how the text was encoded.
QImage decoded(const AmfValue &avatar)
{
    return ImageUtility::getInstance().convertStringtoAvatarWH(avatar.toString(), "50", "50");
}

// A profile arrives as a list with a single row. Only the avatar varies between tests; the other
// three fields are the values that the form checks expect.
AmfValue profileList(const AmfValue &avatar)
{
    return AmfValue::list(
        {row({{"CNICK", "Skipper"}, {"CCITY", "Orbetello"}, {"CSTATE", "Italia"}, {"CAVATAR", avatar}})});
}

LoopbackHttpServer::Response place(const char *city, const char *state)
{
    LoopbackHttpServer::Response r;
    r.contentType = "text/xml; charset=utf-8";
    // The view takes its city from citta and its state from stato.
    r.body = QByteArray("<root><maps><citta>") + city + "</citta><stato>" + state + "</stato></maps></root>";
    return r;
}

// A logged-in account, the gateway answering each operation as the test
// sets it, the place site naming a place, and the screen opened as the
// groups home opens it: without data.
class GroupProfileViewTest : public ::testing::Test
{
protected:
    // Both servers must be started before their addresses are read, and the addresses must be set
    // before a screen opens, since opening sends a call.
    void SetUp() override
    {
        registerScreens();
        LocaleManager::getInstance().setInglese();
        ASSERT_TRUE(gateway.start());
        BuildConfig::setValue("SERVER_BASE", gateway.serverBase());
        // The script looks into the map at the time of each call. Assigning to answers is
        // therefore enough to change a reply, without setting a new script.
        gateway.setScript([this](const LoopbackAmfGateway::Call &call) { return answers.value(call.operation); });
        answers = {{"loadProfile", Answer::withResult(profileList(avatarText(stored)))},
                   {"createUpdateGroupProfile", Answer::withResult(true)}};
        ASSERT_TRUE(site.start());
        BuildConfig::setValue("SECOND_SITE", site.baseUrl());
        site.setHandler([](const LoopbackHttpServer::Request &) { return place("Talamone", "Toscana"); });
        ProfileOBJ::getInstance().setProfile(kEmail, kPassword);
        // Set for every test, because some of them log out and the singleton would keep that.
        SettingObj::getInstance().setLogin(true);
        NewRecordName::setSource([] { return 0.5; });
    }
    // Restores the default source. One test installs a lambda that refers to a local variable,
    // which must not be called once that test has returned.
    void TearDown() override { NewRecordName::setSource({}); }

    // Opens the screen and waits for the profile's answer.
    GroupProfileView *open()
    {
        // Taken before the push, because the push itself sends loadProfile.
        const int before = int(gateway.calls().size());
        stack.push(QStringLiteral("GroupProfileView"));
        auto *view = qobject_cast<GroupProfileView *>(stack.current());
        EXPECT_NE(view, nullptr);
        // The view is tested first so that a failed cast is reported rather than dereferenced.
        // EXPECT is used because an ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(view && answered(view, before + 1));
        return view;
    }
    // Needs both conditions: the count shows that the call has reached the gateway, busy() that
    // its answer has been handled. The count is compared for equality, so a surplus call makes the
    // wait run out and the test fail.
    bool answered(GroupProfileView *view, int calls)
    {
        return QTest::qWaitFor([&] { return gateway.calls().size() == calls && !view->calls()->busy(); }, 10000);
    }
    // Saves and waits for the save's answer; the call sent.
    const LoopbackAmfGateway::Call &saved(GroupProfileView *view)
    {
        // The returned reference points at the last logged call, so callers finish reading it
        // before they trigger another one.
        const int before = int(gateway.calls().size());
        view->save();
        EXPECT_TRUE(answered(view, before + 1));
        return gateway.calls().last();
    }

    FakeServices fakes;
    LoopbackAmfGateway gateway;
    LoopbackHttpServer site;
    QHash<QString, Answer> answers;
    ScreenStack stack;
    const QImage stored = patterned(50, 50);
};

} // namespace

TEST_F(GroupProfileViewTest, AStoredProfileFillsTheFormAndSavingItUnchangedSendsTheSameValues)
{
    GroupProfileView *view = open();
    EXPECT_EQ(view->title(), QStringLiteral("User Group"));
    const LoopbackAmfGateway::Call &load = gateway.calls().first();
    EXPECT_EQ(load.destination, "GroupProfile");
    EXPECT_EQ(load.operation, "loadProfile");
    EXPECT_EQ(load.arguments, (QList<AmfValue>{kEmail, kPassword}));
    EXPECT_EQ(view->nome(), "Skipper");
    EXPECT_EQ(view->city(), "Orbetello");
    EXPECT_EQ(view->state(), "Italia");
    EXPECT_EQ(view->picture()->image(), stored);
    EXPECT_FALSE(view->alert()->isVisible());
    // That something does not happen can only be seen after giving it time: a wrong lookup would
    // reach the site during this pause.
    QTest::qWait(50);
    EXPECT_TRUE(site.requests().isEmpty()) << "a stored profile keeps its place";

    const LoopbackAmfGateway::Call &save = saved(view);
    EXPECT_EQ(save.destination, "GroupProfile");
    EXPECT_EQ(save.operation, "createUpdateGroupProfile");
    // An ASSERT, because the lines below index up to argument 5.
    ASSERT_EQ(save.arguments.size(), 6);
    EXPECT_EQ(save.arguments.mid(0, 5), (QList<AmfValue>{kEmail, kPassword, "Skipper", "Orbetello", "Italia"}));
    for (const AmfValue &argument : save.arguments)
        EXPECT_EQ(argument.type(), Type::String);
    EXPECT_EQ(decoded(save.arguments[5]), stored) << "the avatar redrawn into the 50 x 50 canvas";
    EXPECT_EQ(view->alert()->Title(), text(LocaleManager::GROUPCHATVIEW_GROUP));
    EXPECT_EQ(view->alert()->Message(), text(LocaleManager::GROUPPROFILEVIEW_CREATE));
    EXPECT_EQ(gateway.calls().size(), 2) << "a save does not load again";

    // Not logged in: the server's profile still fills the form; saving is refused.
    SettingObj::getInstance().setLogin(false);
    view = open();
    EXPECT_EQ(view->nome(), "Skipper");
    EXPECT_FALSE(view->alert()->isVisible());
    view->save();
    EXPECT_EQ(view->alert()->Message(), text(LocaleManager::GROUPCREATEVIEW_CREATE));
    QTest::qWait(50);
    // The first load, the save and the second load make three; the refused save adds none.
    EXPECT_EQ(gateway.calls().size(), 3);
}

TEST_F(GroupProfileViewTest, WithoutAProfileALoggedInUserGetsANicknameAndThePlaceOfThePosition)
{
    // Three replies that hold no profile and must have the same effect, unlike a fault, which
    // proposes nothing.
    const struct {
        const char *why;
        AmfValue answer;
    } cases[] = {{"empty list", AmfValue::list({})}, {"not a list", AmfValue("LOGIN")}, {"null", AmfValue(nullptr)}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        answers["loadProfile"] = Answer::withResult(c.answer);
        // Clears the lookup of the previous case, so that exactly one request can be expected
        // below.
        site.clearRequests();
        GroupProfileView *view = open();
        // The draw of 0.5 lies midway between 1 and 1000: 1 + 0.5 * 999 = 500.50, with two
        // decimals.
        EXPECT_EQ(view->nome(), text(LocaleManager::GROUPPROFILEVIEW_USER) + "500.50");
        // The lookup is a separate request that open() does not wait for, so the city is polled
        // before the state and the request are read.
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->city() == "Talamone"; }, 5000));
        EXPECT_EQ(view->state(), "Toscana");
        ASSERT_EQ(site.requests().size(), 1);
        EXPECT_EQ(site.requests()[0].target, "/manifesto/ReverseGPS.php?&lat=42.026599&lon=11.835787");
        EXPECT_FALSE(view->alert()->isVisible());

        const LoopbackAmfGateway::Call &save = saved(view);
        // Arguments 2 to 4 are nickname, city and state; the proposed values are sent as if the
        // user had typed them.
        EXPECT_EQ(save.arguments.mid(2, 3), (QList<AmfValue>{view->nome(), "Talamone", "Toscana"}));
        EXPECT_EQ(decoded(save.arguments[5]),
                  ImageUtility::getInstance().generateAvatar(GroupProfileView::builtInPicture(), 50))
            << "the layout's own picture is the avatar";
    }

    // The draw's ends: 1.00 and, by rounding only, 1000.00.
    answers["loadProfile"] = Answer::withResult(AmfValue::list({}));
    // With 0.9999999 the sum is 1 + 998.9999 = 999.9999, which two decimals round up to 1000.00.
    // With 0.0 it stays at 1.00.
    const struct {
        double draw;
        const char *number;
    } ends[] = {{0.0, "1.00"}, {0.9999999, "1000.00"}};
    for (const auto &end : ends) {
        NewRecordName::setSource([&] { return end.draw; });
        GroupProfileView *view = open();
        EXPECT_EQ(view->nome(), text(LocaleManager::GROUPPROFILEVIEW_USER) + end.number);
        // Its lookup done, so none is still on its way below.
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->city() == "Talamone"; }, 5000));
    }

    // Not logged in: asked to log in; no nickname, no lookup; saving is refused.
    SettingObj::getInstance().setLogin(false);
    // The lookups of the loops above have ended by now, so any request found at the end belongs to
    // the logged-out opening.
    site.clearRequests();
    GroupProfileView *view = open();
    EXPECT_EQ(view->alert()->Message(), text(LocaleManager::GROUPPROFILEVIEW_NEED));
    EXPECT_EQ(view->nome(), "");
    // The message must change from the request to log in to the refusal of the save, which shows
    // that save() put up its own text.
    view->save();
    EXPECT_EQ(view->alert()->Message(), text(LocaleManager::GROUPCREATEVIEW_CREATE));
    QTest::qWait(100);
    EXPECT_TRUE(site.requests().isEmpty());
    EXPECT_EQ(gateway.calls().last().operation, "loadProfile");
}

TEST_F(GroupProfileViewTest, TheChecksStopAtTheFirstEmptyInputAndSendNothing)
{
    GroupProfileView *view = open();
    // The first two cases leave more than one input empty to fix the order of the checks: nickname
    // before city, city before state. With nickname and city both empty, only the nickname is
    // reported.
    const struct {
        const char *nome, *city, *state, *key;
    } cases[] = {
        {"", "", "Italia", LocaleManager::GROUPCREATEVIEW_INSERT},
        {"Skipper", "", "", LocaleManager::GROUPCREATEVIEW_INSERT_CITY},
        {"Skipper", "Orbetello", "", LocaleManager::GROUPCREATEVIEW_INSERT_STATE},
    };
    for (const auto &c : cases) {
        view->setNome(c.nome);
        view->setCity(c.city);
        view->setState(c.state);
        view->save();
        EXPECT_EQ(view->alert()->Message(), text(c.key)) << c.key;
        EXPECT_EQ(view->alert()->Title(), text(LocaleManager::GROUPCHATVIEW_GROUP));
        EXPECT_EQ(view->city(), c.city) << "the form keeps its content";
    }
    QTest::qWait(50);
    // The one call is the load from open(); three refused saves sent nothing.
    EXPECT_EQ(gateway.calls().size(), 1);

    // Blanks are not empty.
    view->setNome(" ");
    view->setCity(" ");
    view->setState(" ");
    EXPECT_EQ(saved(view).arguments.mid(2, 3), (QList<AmfValue>{" ", " ", " "}));
}

TEST_F(GroupProfileViewTest, EachAnswerOfTheSaveShowsItsMessageAndKeepsTheForm)
{
    GroupProfileView *view = open();
    // Differs from the stored "Skipper", so a reload or reset of the form after a save would be
    // noticed.
    view->setNome("Capitano");
    // Success is true, the integer 1 or the text "1". The text "true" and a list holding true
    // count as a refusal by the server, while replies that fail or cannot be read give the
    // connection message instead.
    const struct {
        const char *why;
        Answer answer;
        const char *key;
    } cases[] = {
        {"true", Answer::withResult(true), LocaleManager::GROUPPROFILEVIEW_CREATE},
        {"1", Answer::withResult(AmfValue::integer(1)), LocaleManager::GROUPPROFILEVIEW_CREATE},
        {"\"1\"", Answer::withResult("1"), LocaleManager::GROUPPROFILEVIEW_CREATE},
        {"false", Answer::withResult(false), LocaleManager::GROUPPROFILEVIEW_NOTCREATE},
        {"\"true\"", Answer::withResult("true"), LocaleManager::GROUPPROFILEVIEW_NOTCREATE},
        {"null", Answer::withResult(AmfValue(nullptr)), LocaleManager::GROUPPROFILEVIEW_NOTCREATE},
        {"a list", Answer::withResult(AmfValue::list({true})), LocaleManager::GROUPPROFILEVIEW_NOTCREATE},
        {"server fault", Answer::withFault("Server.Error", "boom"), LocaleManager::GROUPCHATVIEW_CONNECTION},
        {"HTTP 500", Answer::withStatus(500), LocaleManager::GROUPCHATVIEW_CONNECTION},
        {"cut reply", Answer::truncated(true), LocaleManager::GROUPCHATVIEW_CONNECTION},
    };
    for (const auto &c : cases) {
        answers["createUpdateGroupProfile"] = c.answer;
        // Closes the panel of the case before, so that its visibility below comes from this
        // answer.
        view->alert()->tap();
        saved(view);
        EXPECT_EQ(view->alert()->Message(), text(c.key)) << c.why;
        EXPECT_TRUE(view->alert()->isVisible()) << c.why;
        EXPECT_EQ(view->nome(), "Capitano") << c.why;
        EXPECT_EQ(stack.current(), view) << c.why;
    }
}

TEST_F(GroupProfileViewTest, AFaultOfTheLoadLeavesTheFormEmptyAndUsable)
{
    for (const Answer &answer :
         {Answer::withFault("Server.Error", "down"), Answer::withStatus(503), Answer::withBody("not amf")}) {
        answers["loadProfile"] = answer;
        site.clearRequests();
        GroupProfileView *view = open();
        EXPECT_EQ(view->alert()->Message(), text(LocaleManager::GROUPCHATVIEW_CONNECTION));
        // A fault differs from an empty list: the user is logged in here too, yet gets neither a
        // nickname nor a lookup.
        EXPECT_EQ(view->nome(), "") << "no nickname is proposed";
        EXPECT_FALSE(view->calls()->busy());
        QTest::qWait(50);
        EXPECT_TRUE(site.requests().isEmpty());
    }
}

TEST_F(GroupProfileViewTest, AStoredAvatarIsAPictureNothingOrUndecodable)
{
    // QImage equality also compares the pixel format, so the built-in picture is converted to
    // ARGB32 before it is compared with the one in the view.
    const QImage builtIn = GroupProfileView::builtInPicture().convertToFormat(QImage::Format_ARGB32);
    // The flag empty separates two outcomes: an avatar that leaves the picture area without an
    // image, and one that cannot be decoded and leaves the built-in picture in place. The 35 x 35
    // avatar has 1225 pixels where 2500 are needed, and belongs to the first kind.
    const struct {
        const char *why;
        AmfValue avatar;
        bool empty;
    } cases[] = {
        {"empty", AmfValue(""), true},
        {"missing", AmfValue(), true},
        {"short of 50 x 50", AmfValue(avatarText(patterned(35, 35))), true},
        {"bad Base64", AmfValue("@@@@"), false},
        {"no zlib data", AmfValue("aGVsbG8gd29ybGQ="), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        answers["loadProfile"] = Answer::withResult(profileList(c.avatar));
        GroupProfileView *view = open();
        EXPECT_EQ(view->nome(), "Skipper");
        EXPECT_EQ(view->state(), "Italia");
        EXPECT_FALSE(view->calls()->busy());
        if (c.empty) {
            // Nothing to show, so nothing to send until a picture is chosen.
            EXPECT_TRUE(view->picture()->image().isNull());
            // Refused for lack of a picture although the text fields are filled, so the last
            // logged call is still the load.
            view->save();
            EXPECT_EQ(view->alert()->Message(), text(LocaleManager::GROUPIMAGELOADVIEW_UPLOAD_IMAGE));
            QTest::qWait(50);
            EXPECT_EQ(gateway.calls().last().operation, "loadProfile");
        } else {
            // The picture area keeps its own picture, which replaces the damaged one.
            EXPECT_EQ(view->picture()->image(), builtIn);
            EXPECT_EQ(decoded(saved(view).arguments[5]), ImageUtility::getInstance().generateAvatar(builtIn, 50));
        }
    }
}

TEST_F(GroupProfileViewTest, TheSaveButtonStartsNoSecondCallWhileItsCallRuns)
{
    GroupProfileView *view = open();
    // The delay keeps the first save under way while the next two are attempted.
    answers["createUpdateGroupProfile"] = Answer::withResult(true).after(300);
    view->save();
    EXPECT_TRUE(view->saving());
    EXPECT_TRUE(view->calls()->busy());
    view->save();
    view->save();
    // Two calls are the load and a single save. Had a repeated save gone out, the count would pass
    // 2 and this wait would fail.
    ASSERT_TRUE(answered(view, 2));
    EXPECT_FALSE(view->saving());
    EXPECT_EQ(view->alert()->Message(), text(LocaleManager::GROUPPROFILEVIEW_CREATE));

    // An answer after the screen has gone runs nothing.
    view->save();
    view->back();
    EXPECT_EQ(stack.current()->screenName(), "GroupMenuView");
    EXPECT_EQ(stack.current()->data(), nullptr);
    // Longer than the 300 ms of the answer, so it arrives while the fixture is still alive and the
    // screen is no longer shown.
    QTest::qWait(400);
}

// A gallery picture replaces the loaded avatar: scaled down into the canvas
// with its proportions kept, a smaller one not enlarged, turned as shown.
TEST_F(GroupProfileViewTest, APickedPictureIsTheAvatarSent)
{
    QTemporaryDir dir;
    // Clearing the loaded flag first matters: otherwise the wait at the end could end at once on
    // the previous picture. An ASSERT in here leaves only the lambda, not the test.
    const auto choose = [&](GroupProfileView *view, const QImage &picture, const char *name) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        // The .png suffix selects a lossless format, which the exact pixel comparisons below
        // depend on.
        ASSERT_TRUE(picture.save(path));
        view->picture()->clearImageLoad();
        view->picture()->btnBrowse_clickHandler();
        ASSERT_NE(fakes.gallery, nullptr);
        fakes.gallery->choose(std::make_shared<PictureFile>(path));
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->picture()->isImageLoad(); }, 5000));
    };
    GroupProfileView *view = open();

    // Twice as wide as the canvas: 100 x 60 is halved to 50 x 30. Pixel (49, 29) is then the last
    // blue one, and row 30 is already transparent.
    QImage wide(100, 60, QImage::Format_ARGB32);
    wide.fill(Qt::blue);
    choose(view, wide, "wide.png");
    QImage canvas = decoded(saved(view).arguments[5]);
    ASSERT_EQ(canvas.size(), QSize(50, 50));
    EXPECT_EQ(canvas.pixelColor(49, 29), QColor(Qt::blue));
    EXPECT_EQ(qAlpha(canvas.pixel(0, 30)), 0) << "below the scaled picture";

    const QImage small = patterned(30, 20);
    choose(view, small, "small.png");
    // The 30 x 20 picture becomes 20 x 30 and fits without scaling. It sits in the top left
    // corner, so column 20 and row 30 are the first transparent ones.
    view->picture()->rotateImageRight();
    canvas = decoded(saved(view).arguments[5]);
    EXPECT_EQ(canvas.copy(0, 0, 20, 30), PictureBlock::rotateRight(small));
    EXPECT_EQ(qAlpha(canvas.pixel(20, 0)), 0);
    EXPECT_EQ(qAlpha(canvas.pixel(0, 30)), 0);
}

TEST_F(GroupProfileViewTest, RendersInPortraitAndLandscape)
{
    const struct {
        int width;
        int height;
        const char *layout;
    } cases[] = {{360, 640, "portrait"}, {640, 360, "landscape"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.layout);
        // Holds the answer back for 400 ms, long enough to observe the disabled button and the
        // indicator while the save runs.
        answers["createUpdateGroupProfile"] = Answer::withResult(true).after(400);
        answers["loadProfile"] = Answer::withResult(AmfValue::list({row({{"CNICK", "<b>Skip</b>"},
                                                                         {"CCITY", "Orbetello"},
                                                                         {"CSTATE", "Italia"},
                                                                         {"CAVATAR", avatarText(stored)}})}));
        // Has its own stack, so the view is taken from r.stack() and not from the fixture.
        QmlRender r(QmlRender::AppWindow{}, c.width, c.height);
        r.stack().push(QStringLiteral("GroupProfileView"));
        ASSERT_TRUE(r.ready()) << r.errors().join('\n').toStdString();
        auto *view = qobject_cast<GroupProfileView *>(r.stack().current());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(r.root()->property("state").toString(), QString::fromLatin1(c.layout));
        EXPECT_EQ(r.find(QStringLiteral("actionBarTitle"))->property("text").toString(), QStringLiteral("User Group"));
        QQuickItem *nome = r.find(QStringLiteral("nome"));
        ASSERT_NE(nome, nullptr);
        // r.ready() does not cover the load, so the test waits until the nickname has reached the
        // field. The markup must appear there as literal characters.
        ASSERT_TRUE(QTest::qWaitFor([&] { return nome->property("text").toString() == "<b>Skip</b>"; }, 10000));
        EXPECT_EQ(r.find(QStringLiteral("city"))->property("text").toString(), "Orbetello");
        for (const char *control : {"btnBrowse", "btnCamera", "btnRotate", "image", "baseMenu", "saveButton"})
            EXPECT_TRUE(r.find(QString::fromLatin1(control)) && r.find(QString::fromLatin1(control))->isVisible())
                << control;
        EXPECT_GT(QmlRender::colourCount(r.grab()), 50);

        // Typing reaches the form; the save button is disabled while its call runs.
        QQuickItem *state = r.find(QStringLiteral("state"));
        state->forceActiveFocus();
        // Moves the cursor to the end, so the typed letter is appended: "Italia" becomes
        // "Italiax".
        QTest::keyClick(r.window(), Qt::Key_End);
        QTest::keyClick(r.window(), 'x');
        EXPECT_EQ(view->state(), "Italiax");
        QQuickItem *save = r.find(QStringLiteral("saveButton"));
        // Emits the button's signal by name, which needs no position on screen and so works the
        // same in both layouts.
        QMetaObject::invokeMethod(save, "clicked");
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->saving(); }, 2000));
        EXPECT_FALSE(save->isEnabled());
        EXPECT_TRUE(r.find(QStringLiteral("loading"))->isVisible());
        // The panel appears with the answer, which makes it the sign that the call is over and the
        // button may be enabled again.
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->alert()->isVisible(); }, 10000));
        EXPECT_TRUE(save->isEnabled());
        // Argument 4 is the state, after email, password, nickname and city: the typed letter has
        // gone from the field through the view to the server.
        EXPECT_EQ(gateway.calls().last().arguments[4], AmfValue("Italiax"));
        EXPECT_TRUE(r.errors().isEmpty()) << r.errors().join('\n').toStdString();
    }
}
