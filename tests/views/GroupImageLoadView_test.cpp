/*
 * Drives the screen that uploads a picture to a group, from choosing a file to showing the
 * outcome. Two loopback servers stand behind it: an AMF gateway that takes the save call and a web
 * site that answers the place lookup with a fixed XML page. A test opens the screen, which waits
 * for the place, then supplies a picture and texts, taps the load button and waits until the calls
 * are idle. The gateway returns the member answer as it stands at the time of the call, so it has
 * to be set before the tap.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include "fixtures/FakeServices.h"
#include "fixtures/LoopbackAmfGateway.h"
#include "fixtures/LoopbackHttpServer.h"
#include "fixtures/QmlRender.h"
#include "platform/device/PictureFile.h"
#include "platform/remoting/AmfObject.h"
#include "services/records/GroupContext.h"
#include "utility/BuildConfig.h"
#include "utility/ImageUtility.h"
#include "utility/LocaleManager.h"
#include "utility/ProfileOBJ.h"
#include "utility/SettingObj.h"
#include "views/GroupImageLoadView.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"

using Answer = LoopbackAmfGateway::Answer;

namespace {

// Looks the key up in the language that SetUp selected, so expected and shown texts come from the
// same table.
QString text(const char *key)
{
    return LocaleManager::getInstance().getString(key);
}

// A logged-in member of group "12", a gateway answering `answer`, and a place page.
class GroupImageLoadViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerScreens();
        LocaleManager::getInstance().setInglese();
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(gateway.start());
        BuildConfig::setValue("SERVER_BASE", gateway.serverBase());
        gateway.setScript([this](const LoopbackAmfGateway::Call &) { return answer; });
        ASSERT_TRUE(site.start());
        // The site's address is known only once it has started, and it must be set before a screen
        // is opened, since opening triggers the lookup.
        BuildConfig::setValue("SECOND_SITE", site.baseUrl());
        // The page's citta and stato come back later as the city "Giglio" and the state "Italia"
        // in the arguments of the save call.
        site.setHandler([](const LoopbackHttpServer::Request &) {
            LoopbackHttpServer::Response r;
            r.contentType = "text/xml";
            r.body = "<root><maps><citta>Giglio</citta><stato>Italia</stato></maps></root>";
            return r;
        });
        ProfileOBJ::getInstance().setAccount(QStringLiteral("skipper@example.org"), QStringLiteral("s3cret"));
        SettingObj::getInstance().setLogin(true);
    }

    GroupImageLoadView *open()
    {
        stack.push(QStringLiteral("GroupImageLoadView"), context);
        auto *view = qobject_cast<GroupImageLoadView *>(stack.current());
        // Waiting for the state keeps a test from saving before the place is filled in. A timeout
        // only records a failure, as gtest's fatal assertions cannot be used in a function that
        // returns a value.
        if (view && !QTest::qWaitFor([&] { return view->state() == QStringLiteral("Italia"); }, 5000))
            ADD_FAILURE() << "the place lookup filled no state";
        return view;
    }
    // A failed assertion in here leaves only this helper, and the calling test goes on.
    void chooseAndFill(GroupImageLoadView *view, const QImage &picture)
    {
        // The browse tap comes first, and choose() then plays the user's pick in the gallery.
        view->picture()->btnBrowse_clickHandler();
        // The counter gives each picture its own file, p1.png, p2.png and so on, when one test
        // fills the form several times. PNG keeps the pixels exactly, which the comparison of the
        // uploaded pictures needs.
        const QString path = dir.filePath(QStringLiteral("p%1.png").arg(++files));
        ASSERT_TRUE(picture.save(path));
        fakes.gallery->choose(std::make_shared<PictureFile>(path));
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->picture()->isImageLoad(); }, 2000));
        view->setNick(QStringLiteral("Marta"));
        view->setDesc(QStringLiteral("Sunset <b>Giglio</b>"));
    }
    void waitIdle(GroupImageLoadView *view)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !view->calls()->busy(); }, 10000));
    }

    FakeServices fakes;
    LoopbackAmfGateway gateway;
    LoopbackHttpServer site;
    Answer answer = Answer::withResult(AmfValue(true));
    QTemporaryDir dir;
    int files = 0;
    ScreenStack stack;
    GroupContextPtr context = std::make_shared<GroupContext>(
        AmfValue(AmfObject::dynamic({{"IDGROUP", "12"}, {"CNOME", "Sailors"}, {"RUOLO", "USER"}})));
};

} // namespace

// Checks each argument of the save call by position and type, since the gateway receives them as a
// plain ordered list.
TEST_F(GroupImageLoadViewTest, SavesTheTenArgumentsOfTheUploadAndTheGroupIdAsANumber)
{
    GroupImageLoadView *view = open();
    ASSERT_NE(view, nullptr);
    QImage picture(300, 200, QImage::Format_ARGB32);
    picture.fill(QColor(10, 120, 200));
    chooseAndFill(view, picture);
    view->btnLoad_clickHandler();
    // The picker is emptied by the tap itself, before any answer has arrived.
    EXPECT_FALSE(view->picture()->isImageLoad());
    waitIdle(view);

    // The place lookup goes to the other server, so the save is the only call recorded here.
    ASSERT_EQ(gateway.calls().size(), 1);
    const LoopbackAmfGateway::Call &call = gateway.calls()[0];
    EXPECT_EQ(call.destination, QStringLiteral("GroupImage"));
    EXPECT_EQ(call.operation, QStringLiteral("save"));
    ASSERT_EQ(call.arguments.size(), 11);
    // The two empty entries hold the places of the encoded pictures, arguments 2 and 3, which are
    // compared as images further down.
    const QStringList texts
        = {"skipper@example.org", "s3cret", {}, {}, "Italia", "Giglio", "Marta", "Sunset <b>Giglio</b>"};
    for (int i : {0, 1, 4, 5, 6, 7}) {
        EXPECT_TRUE(call.arguments[i].isString()) << i;
        EXPECT_EQ(call.arguments[i].toString(), texts[i]) << i;
    }
    const ImageUtility &images = ImageUtility::getInstance();
    // The large picture is the 300 by 200 source brought onto a canvas of 420. The small one of 35
    // is made from that canvas and not from the source, so the expected image has to take the same
    // two steps to match.
    const QImage canvas = images.generateAvatar(picture, 420);
    EXPECT_EQ(images.convertStringtoAvatarWH(call.arguments[3].toString(), "420", "420"), canvas);
    EXPECT_EQ(images.convertStringtoAvatar(call.arguments[2].toString()), images.generateAvatar(canvas, 35));
    // The group id is the text "12" on the context and must be sent as the number 12, like the two
    // sizes of 420.
    for (int i : {8, 9, 10})
        EXPECT_TRUE(call.arguments[i].isNumber()) << i;
    EXPECT_EQ(call.arguments[8].toDouble(), 420);
    EXPECT_EQ(call.arguments[9].toDouble(), 420);
    EXPECT_EQ(call.arguments[10].toDouble(), 12);
    EXPECT_TRUE(gateway.problems().isEmpty()) << gateway.problems().join('\n').toStdString();
}

// Only true and the number 1 count as success; the text "true" is treated like a refusal, a fault
// or an HTTP error. A tap empties the picker whatever the answer will be, so the second tap finds
// no picture and replaces the message.
TEST_F(GroupImageLoadViewTest, OnePanelShowsTheAnswerAndThenTheNextCheck)
{
    const struct {
        const char *name;
        Answer answer;
        const char *message;
    } cases[] = {
        {"true", Answer::withResult(AmfValue(true)), LocaleManager::GROUPIMAGELOADVIEW_LOAD_DESC},
        {"one", Answer::withResult(AmfValue(1)), LocaleManager::GROUPIMAGELOADVIEW_LOAD_DESC},
        {"false", Answer::withResult(AmfValue(false)), LocaleManager::GROUPIMAGELOADVIEW_LOAD_DESC_NO},
        {"the text true", Answer::withResult(AmfValue(QStringLiteral("true"))),
         LocaleManager::GROUPIMAGELOADVIEW_LOAD_DESC_NO},
        {"server fault", Answer::withFault("Server.Error", "down"), LocaleManager::GROUPIMAGELOADVIEW_LOAD_DESC_NO},
        {"HTTP error", Answer::withStatus(500), LocaleManager::GROUPIMAGELOADVIEW_LOAD_DESC_NO},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        answer = c.answer;
        GroupImageLoadView *view = open();
        // Only the answer matters here, so the picture's content is not set.
        chooseAndFill(view, QImage(40, 40, QImage::Format_ARGB32));
        view->btnLoad_clickHandler();
        waitIdle(view);
        // The outcome belongs in the second panel, and the first must stay hidden.
        EXPECT_FALSE(view->alert()->isVisible());
        ASSERT_TRUE(view->alert2()->isVisible());
        EXPECT_EQ(view->alert2()->Title(), text(LocaleManager::GROUPIMAGELOADVIEW_LOAD));
        EXPECT_EQ(view->alert2()->Message(), text(c.message));
        EXPECT_EQ(stack.current(), view);
        // The next tap asks for a picture again, in the same panel.
        view->btnLoad_clickHandler();
        EXPECT_EQ(view->alert2()->Title(), text(LocaleManager::GROUPIMAGELOADVIEW_UPLOAD));
        EXPECT_EQ(view->alert2()->Message(), text(LocaleManager::GROUPIMAGELOADVIEW_UPLOAD_IMAGE));
    }
}

// Going back works without a picture or any text filled in.
TEST_F(GroupImageLoadViewTest, BackLeadsToTheGroupsPicturesWithTheContext)
{
    GroupImageLoadView *view = open();
    view->back();
    EXPECT_EQ(stack.names().last(), QStringLiteral("GroupImageView"));
    EXPECT_EQ(stack.current()->data(), context);
}

TEST_F(GroupImageLoadViewTest, RendersInBothLayoutsWithTheQuickMenuAndOnePanel)
{
    const struct {
        int width;
        int height;
        const char *layout;
    } cases[] = {{360, 640, "portrait"}, {640, 360, "landscape"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.layout);
        QmlRender r(QmlRender::AppWindow{}, c.width, c.height);
        r.stack().push(QStringLiteral("GroupImageLoadView"), context);
        ASSERT_TRUE(r.ready()) << r.errors().join('\n').toStdString();
        // The layout follows from the window's shape: 360 by 640 gives portrait, 640 by 360
        // landscape.
        EXPECT_EQ(r.root()->property("state").toString(), QString::fromLatin1(c.layout));
        // The loop prints the name of the part that was not found, and a missing one does not stop
        // the search for the rest.
        for (const char *part :
             {"backButton", "baseMenu", "picturePicker", "nick", "desc", "city", "state", "btnLoad", "alert2"})
            EXPECT_NE(r.find(QString::fromLatin1(part)), nullptr) << part;
        EXPECT_GT(QmlRender::colourCount(r.grab()), 20);
        EXPECT_TRUE(r.errors().isEmpty()) << r.errors().join('\n').toStdString();
    }
}
