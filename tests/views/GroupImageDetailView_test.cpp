/*
 * Drives the detail screen of one group picture, and the full view opened from it, against a
 * scripted loopback gateway. The gateway's script looks up the member reply at each call, so a
 * test changes the answers by assigning reply before it opens a screen. A test pushes the screen
 * with the shared context, waits until its calls are idle, and then checks the view, the screen
 * stack and the recorded calls. That context carries the selected id and the role into the screen,
 * and later takes the picture and its description on to the full view.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTest>

#include "fixtures/FakeServices.h"
#include "fixtures/LoopbackAmfGateway.h"
#include "fixtures/QmlRender.h"
#include "services/records/GroupContext.h"
#include "utility/BuildConfig.h"
#include "utility/LocaleManager.h"
#include "utility/ProfileOBJ.h"
#include "utility/SettingObj.h"
#include "views/GroupImageDetailView.h"
#include "views/GroupImageFullView.h"
#include "views/PictureRows.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"

using Answer = LoopbackAmfGateway::Answer;
using PictureRows::pictureText;

namespace {

// The owner and the caller go into the row with whatever AMF type is passed in, so a test can pair
// the number 7 with the text "7". The markup in the nickname and description makes it visible
// whether a screen passes such text on unchanged.
AmfValue detailRow(const AmfValue &owner, const AmfValue &caller, const AmfValue &picture = pictureText(60, 40))
{
    // IDIMAGE is the number 21 while the context holds the text "21"; the delete test relies on
    // this difference to tell which of the two ids was sent.
    return AmfValue(AmfObject::dynamic({{"IDIMAGE", 21},
                                        {"CNICK", "<b>Skipper</b>"},
                                        {"CDESC", "Sunset at <i>Giglio</i>"},
                                        {"CCITY", "Isola del Giglio"},
                                        {"CSTATE", "Italia"},
                                        {"IDUSER", owner},
                                        {"IDUSERREQ", caller},
                                        {"CIMAGE", picture},
                                        {"CWIDTH", 60},
                                        {"CHEIGHT", 40}}));
}

// A group picture's detail and full view against the scripted gateway.
class GroupImageDetailViewTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        registerScreens();
        // The base address is read from the gateway only after it has started. A failed assertion
        // here ends SetUp, and gtest then skips the test body.
        ASSERT_TRUE(gateway.start());
        BuildConfig::setValue(QStringLiteral("SERVER_BASE"), gateway.serverBase());
        // The language, login setting and account sit in process-wide singletons, so they are set
        // again for every test; a test that turns the login on does not affect the next one.
        LocaleManager::getInstance().setInglese();
        SettingObj::getInstance().setLogin(false);
        ProfileOBJ::getInstance().setAccount(QStringLiteral("me@sea.org"), QStringLiteral("pw"));
        context->setSELECTIMAGE(QStringLiteral("21"));
        // The lambda captures the fixture and not the current reply, so a later assignment to
        // reply takes effect without setting the script again.
        gateway.setScript([this](const LoopbackAmfGateway::Call &call) { return reply(call); });
    }

    GroupImageDetailView *open()
    {
        stack.push(QStringLiteral("GroupImageDetailView"), context);
        // The cast yields null when the screen on top is of another type, so a failed push shows
        // up as a null view.
        return qobject_cast<GroupImageDetailView *>(stack.current());
    }

    // Waits up to ten seconds for the view's calls to finish and returns false on a timeout. The
    // wait keeps the event loop running, which lets queued network events be handled meanwhile.
    static bool settled(GroupImageDetailView *view)
    {
        return QTest::qWaitFor([&] { return !view->calls()->busy(); }, 10000);
    }

    // Members are destroyed in reverse order, so the stack and its screens go before the gateway
    // and the fakes they work with.
    FakeServices fakes;
    LoopbackAmfGateway gateway;
    ScreenStack stack;
    GroupContextPtr context = std::make_shared<GroupContext>(
        AmfValue(AmfObject::dynamic({{"IDGROUP", "12"}, {"CNOME", "Sailors"}, {"RUOLO", "USER"}})));
    // By default a delete succeeds and any other operation returns a picture whose owner, the
    // number 7, matches the caller, the text "7".
    std::function<Answer(const LoopbackAmfGateway::Call &)> reply = [](const LoopbackAmfGateway::Call &call) {
        if (call.operation == QLatin1String("deleteFileSync"))
            return Answer::withResult(AmfValue(true));
        return Answer::withResult(AmfValue::list({detailRow(7, QStringLiteral("7"))}));
    };
};

} // namespace

// An empty account changes only the credentials that are sent: the call still has three arguments
// and the picture still loads.
TEST_F(GroupImageDetailViewTest, FetchesTheSelectedPictureAsReceivedAlsoWithoutAStoredAccount)
{
    const struct {
        const char *name;
        QString email;
        QString password;
    } cases[] = {{"stored account", "me@sea.org", "pw"}, {"no account", "", ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ProfileOBJ::getInstance().setAccount(c.email, c.password);
        GroupImageDetailView *view = open();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->title(), LocaleManager::getInstance().getString(LocaleManager::GROUPIMAGEFULLVIEW_TITLE));
        ASSERT_TRUE(settled(view));
        // The gateway keeps the calls of earlier cases, so the newest one belongs to this case.
        const LoopbackAmfGateway::Call &call = gateway.calls().last();
        EXPECT_EQ(call.destination, QStringLiteral("GroupImage"));
        EXPECT_EQ(call.operation, QStringLiteral("loadImage"));
        ASSERT_EQ(call.arguments.size(), 3);
        // The id must leave as the text it was on the context; a conversion to a number would fail
        // here.
        EXPECT_EQ(call.arguments[0].type(), AmfValue::Type::String);
        EXPECT_EQ(call.arguments[0].toString(), QStringLiteral("21"));
        EXPECT_EQ(call.arguments[1].toString(), c.email);
        EXPECT_EQ(call.arguments[2].toString(), c.password);
        EXPECT_FALSE(view->alert()->isVisible());
        EXPECT_EQ(view->nicknameData(), QStringLiteral("<b>Skipper</b>"));
        EXPECT_EQ(view->stateData(), QStringLiteral("Italia"));
        ASSERT_NE(view->imageLoaded(), nullptr);
        EXPECT_EQ(view->imageLoaded()->image().size(), QSize(60, 40));
        EXPECT_TRUE(view->isClickable());
    }
    EXPECT_TRUE(gateway.problems().isEmpty()) << gateway.problems().join('\n').toStdString();
}

// Delete is offered when owner and caller are the same id, whatever their types, or when the role
// is exactly "ADMIN". So 7 and "7" match, 7 and 8 do not, and "admin" gives no right to delete.
TEST_F(GroupImageDetailViewTest, TheDeleteShowsToTheUploaderAndToAnAdministratorOnly)
{
    const struct {
        const char *name;
        AmfValue role;
        AmfValue owner;
        AmfValue caller;
        bool shown;
    } cases[] = {
        {"uploader, id as text", QStringLiteral("USER"), 7, QStringLiteral("7"), true},
        {"another member", QStringLiteral("USER"), 7, 8, false},
        {"administrator, another's picture", QStringLiteral("ADMIN"), 7, 8, true},
        {"administrator without an account", QStringLiteral("ADMIN"), 7, AmfValue(nullptr), true},
        {"role in lower case", QStringLiteral("admin"), 7, 8, false},
        {"no role", AmfValue(), 7, 8, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The context is shared by all cases, so the role has to be replaced before the screen is
        // opened.
        context->setValue(QStringLiteral("RUOLO"), c.role);
        // The lambda refers to the current case, so each pass assigns a new one before open()
        // starts the next fetch.
        reply = [&](const LoopbackAmfGateway::Call &call) {
            if (call.operation == QLatin1String("deleteFileSync"))
                return Answer::withResult(AmfValue(true));
            return Answer::withResult(AmfValue::list({detailRow(c.owner, c.caller)}));
        };
        GroupImageDetailView *view = open();
        ASSERT_TRUE(settled(view));
        EXPECT_EQ(view->botDelete(), c.shown);
        // Counted after the fetch has finished and before the click, so any increase can only come
        // from the click.
        const qsizetype sent = gateway.calls().size();
        view->deleteClick();
        if (!c.shown) {
            // A request that should not have been sent gets a moment to arrive before the count is
            // compared.
            QTest::qWait(20);
            EXPECT_EQ(gateway.calls().size(), sent);
            EXPECT_EQ(stack.current(), view);
            continue;
        }
        // The screen changes only some time after the click, so the test waits for the new name on
        // the stack. Nothing runs the event loop between this wait and the reading of the last
        // call, which has to be the delete and not a fetch by the list screen.
        ASSERT_TRUE(QTest::qWaitFor([&] { return stack.names().last() == QStringLiteral("GroupImageView"); }, 10000));
        EXPECT_EQ(stack.current()->data(), context);
        const LoopbackAmfGateway::Call &call = gateway.calls().last();
        EXPECT_EQ(call.destination, QStringLiteral("GroupImage"));
        EXPECT_EQ(call.operation, QStringLiteral("deleteFileSync"));
        ASSERT_EQ(call.arguments.size(), 3);
        EXPECT_EQ(call.arguments[0].toString(), QStringLiteral("me@sea.org"));
        EXPECT_EQ(call.arguments[1].toString(), QStringLiteral("pw"));
        EXPECT_TRUE(call.arguments[2].isNumber()); // the detail record's id, as it came
        EXPECT_EQ(call.arguments[2].toDouble(), 21);
    }
}

// A fault, an empty list and a result that is no list all end in the same state: a connection
// message, no clickable picture and no delete.
TEST_F(GroupImageDetailViewTest, FaultsAndAnswersWithoutADetailShowTheConnectionPanel)
{
    const struct {
        const char *name;
        Answer answer;
    } cases[] = {
        {"server fault", Answer::withFault("Server.Error", "down")},
        {"no rows", Answer::withResult(AmfValue::list({}))},
        {"false", Answer::withResult(AmfValue(false))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        reply = [&](const LoopbackAmfGateway::Call &) { return c.answer; };
        GroupImageDetailView *view = open();
        ASSERT_TRUE(settled(view));
        EXPECT_EQ(view->alert()->Message(),
                  LocaleManager::getInstance().getString(LocaleManager::GROUPCHATVIEW_CONNECTION));
        EXPECT_FALSE(view->isClickable());
        EXPECT_FALSE(view->botDelete());
        // Without a picture the click must neither open a screen nor write to the context. The
        // missing description shows that nothing was prepared for the full view.
        view->imageClick();
        EXPECT_EQ(stack.current(), view);
        EXPECT_FALSE(context->contains(QStringLiteral("descriptionData")));
    }
}

TEST_F(GroupImageDetailViewTest, ThePictureOpensTheFullViewWithTheContextAndBackFetchesItAgain)
{
    GroupImageDetailView *view = open();
    ASSERT_TRUE(settled(view));
    // The pointer is kept so that the full view can be shown to receive this very object;
    // comparing shared pointers compares identity, so an equal copy would fail.
    const std::shared_ptr<PictureBitmap> picture = view->imageLoaded();
    view->imageClick();
    EXPECT_EQ(stack.names().last(), QStringLiteral("GroupImageFullView"));
    auto *full = qobject_cast<GroupImageFullView *>(stack.current());
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->data(), context);
    EXPECT_EQ(context->objectAs<PictureBitmap>(QStringLiteral("image")), picture);
    EXPECT_EQ(context->descriptionData(), QStringLiteral("Sunset at <i>Giglio</i>"));
    EXPECT_EQ(full->title(), QStringLiteral("Sunset at <i>Giglio</i>"));
    EXPECT_EQ(full->fullImage(), picture);

    full->backButton();
    // The view is taken from the stack again after going back, and the old pointer is no longer
    // used.
    view = qobject_cast<GroupImageDetailView *>(stack.current());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->data(), context);
    ASSERT_TRUE(settled(view));
    // One fetch comes from the first opening and one from the return; the full view works from the
    // context and sends none.
    EXPECT_EQ(gateway.calls().size(), 2);
}

// The fixture has an account stored but the login setting off, so the refusal shows that the
// setting decides. The upload button is pressed without waiting for the picture.
TEST_F(GroupImageDetailViewTest, UploadNeedsTheLoginSettingAndBackLeadsToTheGroupsPictures)
{
    GroupImageDetailView *view = open();
    view->uploadButton();
    EXPECT_EQ(stack.current(), view);
    EXPECT_EQ(view->alert()->Message(),
              LocaleManager::getInstance().getString(LocaleManager::GROUPIMAGEDETAILVIEW_LOGIN));
    SettingObj::getInstance().setLogin(true);
    view->uploadButton();
    EXPECT_EQ(stack.names().last(), QStringLiteral("GroupImageLoadView"));
    EXPECT_EQ(stack.current()->data(), context);

    view = open();
    view->backButton();
    EXPECT_EQ(stack.names().last(), QStringLiteral("GroupImageView"));
    EXPECT_EQ(stack.current()->data(), context);
}

TEST_F(GroupImageDetailViewTest, TheDetailAndTheFullViewRenderWithTheQuickMenu)
{
    context->setValue(QStringLiteral("RUOLO"), QStringLiteral("ADMIN"));
    // The picture is filled with one known colour, which the pixel check in the full view looks
    // for.
    reply = [](const LoopbackAmfGateway::Call &) {
        return Answer::withResult(AmfValue::list({detailRow(7, 8, pictureText(60, 40, QColor(200, 60, 30)))}));
    };
    const struct {
        int width;
        int height;
        const char *layout;
    } cases[] = {{360, 640, "portrait"}, {640, 360, "landscape"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.layout);
        // The window has its own screen stack, so the screen is pushed there and not through
        // open().
        QmlRender r(QmlRender::AppWindow{}, c.width, c.height);
        r.stack().push(QStringLiteral("GroupImageDetailView"), context);
        ASSERT_TRUE(r.ready()) << r.errors().join('\n').toStdString();
        auto *view = qobject_cast<GroupImageDetailView *>(r.stack().current());
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(settled(view));
        EXPECT_NE(r.find("baseMenu"), nullptr);
        EXPECT_EQ(r.find("nicknameData")->property("textFormat").toInt(), int(Qt::PlainText));
        EXPECT_TRUE(r.find("botDelete")->isVisible());
        EXPECT_TRUE(r.find("imageData")->property("shown").toBool());
        // More than fifty colours means that text and controls were drawn, which a blank window
        // would not reach.
        EXPECT_GT(QmlRender::colourCount(r.grab()), 50);

        view->imageClick();
        ASSERT_TRUE(r.ready()) << r.errors().join('\n').toStdString();
        EXPECT_EQ(r.find("actionBarTitle")->property("text").toString(), QStringLiteral("Sunset at <i>Giglio</i>"));
        EXPECT_NE(r.find("baseMenu"), nullptr);
        const QImage shot = r.grab();
        // The picture must cover the middle of the window; in a shot of 360 by 640 that is the
        // pixel at 180, 320.
        EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(200, 60, 30));
        EXPECT_TRUE(r.errors().isEmpty()) << r.errors().join('\n').toStdString();
    }
}
