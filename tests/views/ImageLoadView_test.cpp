#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include "fixtures/FakeServices.h"
#include "fixtures/LoopbackAmfGateway.h"
#include "fixtures/LoopbackHttpServer.h"
#include "fixtures/QmlRender.h"
#include "platform/device/PictureFile.h"
#include "utility/BuildConfig.h"
#include "utility/ConstVar.h"
#include "utility/ImageUtility.h"
#include "utility/LocaleManager.h"
#include "utility/ProfileOBJ.h"
#include "utility/SettingObj.h"
#include "views/ImageLoadView.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"

using Answer = LoopbackAmfGateway::Answer;

namespace {

QString text(const char *key)
{
    return LocaleManager::getInstance().getString(key);
}

// A logged-in account, a gateway that stores every picture, and a place
// page naming Montalto di Castro, Italia.
class ImageLoadViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Screens are pushed by name later on, so the names are registered first.
        registerScreens();
        LocaleManager::getInstance().setInglese();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its directory or servers.
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(gateway.start());
        BuildConfig::setValue("SERVER_BASE", gateway.serverBase());
        gateway.answerAll(Answer::withResult(AmfValue(true)));
        ASSERT_TRUE(site.start());
        BuildConfig::setValue("SECOND_SITE", site.baseUrl());
        // The handler reads placeReply and placeDelayMs at each request. A test can therefore
        // change them after SetUp, as long as it does so before open().
        site.setHandler([this](const LoopbackHttpServer::Request &) {
            LoopbackHttpServer::Response r;
            r.contentType = "text/xml";
            r.body = placeReply;
            r.delayMs = placeDelayMs;
            return r;
        });
        // These two constants come back as lat and lon in the lookup's query, which the first test
        // compares.
        ConstVar::getInstance().setMyLatitudine(ConstVar::myLatitudineConst);
        ConstVar::getInstance().setMyLongitudine(ConstVar::myLongitudineConst);
        // The account and the login flag are separate: the two strings become the first two upload
        // arguments, while the flag alone decides whether an upload is allowed.
        ProfileOBJ::getInstance().setAccount(QStringLiteral("skipper@example.org"), QStringLiteral("s3cret"));
        SettingObj::getInstance().setLogin(true);
    }

    ImageLoadView *open()
    {
        stack.push(QStringLiteral("ImageLoadView"));
        return qobject_cast<ImageLoadView *>(stack.current());
    }
    // Chooses a picture in the gallery and waits for it to load.
    void choose(ImageLoadView *view, const QImage &picture)
    {
        // Browse is tapped first so that the gallery's choice below has a request to answer.
        view->picture()->btnBrowse_clickHandler();
        // The counter gives p1.png, p2.png and so on, so a later choice does not overwrite an
        // earlier file. PNG is lossless, which the pixel comparison in the upload test depends on.
        const QString path = dir.filePath(QStringLiteral("p%1.png").arg(++files));
        ASSERT_TRUE(picture.save(path));
        fakes.gallery->choose(std::make_shared<PictureFile>(path));
        // Loading finishes later through the event loop, hence the polling. A failed ASSERT leaves
        // only this helper; the calling test carries on.
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->picture()->isImageLoad(); }, 2000));
    }
    // The order here is nick, desc, city, state, but the upload sends state, city, nick, desc as
    // arguments 4 to 7.
    void fill(ImageLoadView *view, const QString &nick, const QString &desc, const QString &city, const QString &state)
    {
        view->setNick(nick);
        view->setDesc(desc);
        view->setCity(city);
        view->setState(state);
    }
    // The check panel's message after a tap, "" when it stayed hidden.
    QString checkAfterTap(ImageLoadView *view)
    {
        // Dismisses a panel left by an earlier tap, so a visible one afterwards belongs to this
        // tap.
        view->alert2()->tap();
        view->btnLoad_clickHandler();
        return view->alert2()->isVisible() ? view->alert2()->Message() : QString();
    }
    void waitIdle(ImageLoadView *view)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !view->calls()->busy(); }, 10000));
    }

    FakeServices fakes;
    LoopbackAmfGateway gateway;
    LoopbackHttpServer site;
    // The text of citta ends up in the city field and that of stato in the state field.
    QByteArray placeReply = "<root><maps><citta>Montalto di Castro</citta><stato>Italia</stato></maps></root>";
    int placeDelayMs = 0;
    QTemporaryDir dir;
    int files = 0;
    // Declared last and so destroyed first, while the servers, the directory and the fakes still
    // exist.
    ScreenStack stack;
};

} // namespace

TEST_F(ImageLoadViewTest, ActivationShowsThePlaceholderAndTheLookupFillsCityAndState)
{
    // The delay leaves time to look at the untouched screen and to type a city before the reply
    // comes in.
    placeDelayMs = 150;
    ImageLoadView *view = open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->picture()->image(), PictureBlock::placeholder());
    EXPECT_FALSE(view->picture()->isImageLoad());
    // What the user types before the reply arrives is overwritten.
    view->setCity(QStringLiteral("Orbetello"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->state() == QStringLiteral("Italia"); }, 5000));
    EXPECT_EQ(view->city(), QStringLiteral("Montalto di Castro"));
    ASSERT_EQ(site.requests().size(), 1);
    // Compared literally, including the & straight after the ? and the six decimals of each
    // coordinate.
    EXPECT_EQ(site.requests()[0].target, "/manifesto/ReverseGPS.php?&lat=42.026599&lon=11.835787");
    EXPECT_EQ(view->title(), text(LocaleManager::GROUPIMAGELOADVIEW_UPLOAD));
}

TEST_F(ImageLoadViewTest, ChecksRunInOrderAndSendNothingUntilAllPass)
{
    // A page without the place tags leaves city and state to the test, and the wait below lets
    // that reply pass before the form is used.
    placeReply = "not the page";
    ImageLoadView *view = open();
    QTest::qWait(100);
    // The only message with nothing chosen and nothing typed is the picture's.
    EXPECT_EQ(checkAfterTap(view), text(LocaleManager::GROUPIMAGELOADVIEW_UPLOAD_IMAGE));
    EXPECT_EQ(view->alert2()->Title(), text(LocaleManager::GROUPIMAGELOADVIEW_UPLOAD));
    choose(view, QImage(30, 20, QImage::Format_ARGB32));
    // Each row fills one more field and expects the message for the next empty one. A single space
    // counts as filled, so the checks reject only empty texts. A row with four spaces is left out
    // because it would pass and send.
    const struct {
        const char *nick, *desc, *city, *state, *key;
    } cases[] = {
        {"", "", "", "", LocaleManager::GROUPIMAGELOADVIEW_UPLOAD_NICK},
        {" ", "", "", "", LocaleManager::GROUPIMAGELOADVIEW_UPLOAD_DESC},
        {" ", " ", "", "", LocaleManager::GROUPIMAGELOADVIEW_UPLOAD_CITY},
        {" ", " ", " ", "", LocaleManager::GROUPIMAGELOADVIEW_UPLOAD_STATE},
    };
    for (const auto &c : cases) {
        fill(view, c.nick, c.desc, c.city, c.state);
        EXPECT_EQ(checkAfterTap(view), text(c.key)) << c.key;
    }
    // Logged out: the account panel, whatever the form holds.
    fill(view, "n", "d", "c", "s");
    // The picture and all four texts are in place, so only the cleared flag can stop this tap.
    SettingObj::getInstance().setLogin(false);
    EXPECT_EQ(checkAfterTap(view), text(LocaleManager::GROUPIMAGEDETAILVIEW_LOGIN));
    EXPECT_EQ(view->alert2()->Title(), text(LocaleManager::GROUPIMAGEDETAILVIEW_ACCOUNT));
    // A call that should not exist cannot be waited for, so this gives a wrongly sent one time to
    // arrive.
    QTest::qWait(50);
    EXPECT_TRUE(gateway.calls().isEmpty());
    // A refused tap keeps the picture ready for the next try, unlike an accepted one.
    EXPECT_TRUE(view->picture()->isImageLoad());
}

TEST_F(ImageLoadViewTest, UploadsTheCanvasAndItsThumbnailWithTheArgumentsInOrder)
{
    placeReply = "";
    // Holding the answer back for 100 ms keeps the call pending while the state right after the
    // tap is checked.
    gateway.answerAll(Answer::withResult(AmfValue(true)).after(100));
    ImageLoadView *view = open();
    // The picture is not square, so sending its own 300 and 200 instead of the canvas size 420
    // would show in arguments 8 and 9.
    QImage picture(300, 200, QImage::Format_ARGB32);
    picture.fill(QColor(10, 120, 200));
    choose(view, picture);
    fill(view, "Marta", "Sunset, Giglio", "Giglio", "Italia");
    view->btnLoad_clickHandler();
    EXPECT_FALSE(view->alert2()->isVisible());
    EXPECT_TRUE(view->calls()->pending("btnLoad"));
    // Cleared at once; a second tap asks for a picture again.
    EXPECT_FALSE(view->picture()->isImageLoad());
    EXPECT_EQ(checkAfterTap(view), text(LocaleManager::GROUPIMAGELOADVIEW_UPLOAD_IMAGE));
    waitIdle(view);

    // Two taps, one call: the second stopped at the picture check.
    ASSERT_EQ(gateway.calls().size(), 1);
    const LoopbackAmfGateway::Call &call = gateway.calls()[0];
    EXPECT_EQ(call.destination, QStringLiteral("ImageSync"));
    EXPECT_EQ(call.operation, QStringLiteral("save"));
    ASSERT_EQ(call.arguments.size(), 10);
    // The two empty entries only keep the indexes aligned. Arguments 2 and 3 are the encoded
    // thumbnail and canvas, which are decoded and compared as images below.
    const QStringList texts = {"skipper@example.org", "s3cret", {}, {}, "Italia", "Giglio", "Marta", "Sunset, Giglio"};
    for (int i : {0, 1, 4, 5, 6, 7}) {
        EXPECT_TRUE(call.arguments[i].isString()) << i;
        EXPECT_EQ(call.arguments[i].toString(), texts[i]) << i;
    }
    const ImageUtility &images = ImageUtility::getInstance();
    // The thumbnail is expected to be scaled in two steps, picture to 420 and then canvas to 35.
    // Scaling the picture straight to 35 could give other pixels.
    const QImage canvas = images.generateAvatar(picture, 420);
    EXPECT_EQ(images.convertStringtoAvatarWH(call.arguments[3].toString(), "420", "420"), canvas);
    EXPECT_EQ(images.convertStringtoAvatar(call.arguments[2].toString()), images.generateAvatar(canvas, 35));
    for (int i : {8, 9}) {
        EXPECT_TRUE(call.arguments[i].type() == AmfValue::Type::Integer
                    || call.arguments[i].type() == AmfValue::Type::Double)
            << i;
        EXPECT_EQ(call.arguments[i].toDouble(), 420) << i;
    }
    EXPECT_TRUE(view->alert()->isVisible());
    EXPECT_EQ(view->alert()->Title(), text(LocaleManager::GROUPIMAGELOADVIEW_LOAD));
    EXPECT_EQ(view->alert()->Message(), text(LocaleManager::GROUPIMAGELOADVIEW_LOAD_DESC));
    // The form keeps its texts and its picture.
    EXPECT_EQ(view->nick(), QStringLiteral("Marta"));
    // The tap cleared isImageLoad() but not the image, so a shown picture does not mean that
    // another upload can go out.
    EXPECT_EQ(view->picture()->image().size(), QSize(300, 200));
}

TEST_F(ImageLoadViewTest, OnlyATrueAnswerIsSuccessAndAFaultIsFailure)
{
    placeReply = "";
    // The number 1 and the text "1" count as true, but the text "OK" does not. Faults, HTTP errors
    // and undecodable bodies end in the same failure message as a plain false.
    const struct {
        const char *name;
        Answer answer;
        bool stored;
    } cases[] = {
        {"true", Answer::withResult(AmfValue(true)), true},
        {"1", Answer::withResult(AmfValue(1)), true},
        {"\"1\"", Answer::withResult(AmfValue("1")), true},
        {"false", Answer::withResult(AmfValue(false)), false},
        {"0", Answer::withResult(AmfValue(0)), false},
        {"null", Answer::withResult(AmfValue(nullptr)), false},
        {"text", Answer::withResult(AmfValue("OK")), false},
        {"server fault", Answer::withFault("Server.Error", "no"), false},
        {"HTTP 500", Answer::withStatus(500), false},
        {"broken body", Answer::withBody("not amf"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        gateway.answerAll(c.answer);
        ImageLoadView *view = open();
        // Each pass needs its own picture and texts, or the checks would stop the tap before the
        // answer under test is used.
        choose(view, QImage(8, 8, QImage::Format_ARGB32));
        fill(view, "n", "d", "c", "s");
        view->btnLoad_clickHandler();
        waitIdle(view);
        EXPECT_TRUE(view->alert()->isVisible());
        EXPECT_EQ(view->alert()->Message(),
                  text(c.stored ? LocaleManager::GROUPIMAGELOADVIEW_LOAD_DESC
                                : LocaleManager::GROUPIMAGELOADVIEW_LOAD_DESC_NO));
    }
}

TEST_F(ImageLoadViewTest, AnUnreadableFileIsToldOnTheCheckPanelAndBackGoesToTheGallery)
{
    ImageLoadView *view = open();
    view->picture()->btnBrowse_clickHandler();
    // The file exists and opens, but its content breaks off after the first bytes, so it is the
    // decoding that fails.
    QFile bad(dir.filePath("bad.jpg"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("\xff\xd8 truncated");
    // Closing writes the buffered bytes to disk before the gallery hands over the path.
    bad.close();
    fakes.gallery->choose(std::make_shared<PictureFile>(bad.fileName()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->alert2()->isVisible(); }, 2000));
    EXPECT_EQ(view->alert2()->Message(), text(LocaleManager::PICTURE_UNREADABLE));
    EXPECT_EQ(view->picture()->image(), PictureBlock::placeholder());

    view->back();
    // This test never opened ImageView, so back names its target instead of relying on an earlier
    // screen.
    EXPECT_EQ(stack.current()->screenName(), QStringLiteral("ImageView"));
}

TEST_F(ImageLoadViewTest, RendersInBothOrientations)
{
    const struct {
        int width, height;
        const char *layout;
    } cases[] = {{360, 640, "portrait"}, {800, 480, "landscape"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.layout);
        // Each size gets its own window and its own stack; the fixture's stack is not used here.
        QmlRender r(QmlRender::AppWindow{}, c.width, c.height);
        r.stack().push(QStringLiteral("ImageLoadView"));
        ASSERT_TRUE(r.ready()) << r.errors().join('\n').toStdString();
        // This is the QML item's layout state, not the form field called state in the list below.
        EXPECT_EQ(r.root()->property("state").toString(), QString::fromLatin1(c.layout));
        for (const char *name :
             {"image", "btnBrowse", "btnCamera", "rotate", "nick", "desc", "city", "state", "btnLoad", "backButton"}) {
            QQuickItem *item = r.find(QString::fromLatin1(name));
            ASSERT_NE(item, nullptr) << name;
            EXPECT_TRUE(item->isVisible()) << name;
        }
        // No picture has been chosen, and btnRotate is hidden while rotate is visible.
        EXPECT_FALSE(r.find(QStringLiteral("btnRotate"))->isVisible());
        // A blank or single-coloured frame would stay far below 50 colours.
        EXPECT_GT(QmlRender::colourCount(r.grab()), 50);
    }
}
