/*
 * Tests the picture's detail screen, and the full view it leads to, against a gateway that takes
 * its answers from a function each test may replace. Opening the screen with the gallery's row
 * fetches the detail; the answer fills the texts, the picture and the delete control, and until
 * then a tap on the picture does nothing. The row is shared between the two screens: the detail
 * puts the picture and its description on it, and the full view hands it back. Account, login
 * setting and language are process-wide, so SetUp puts them into a known state first.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTest>

#include "fixtures/FakeServices.h"
#include "fixtures/LoopbackAmfGateway.h"
#include "fixtures/QmlRender.h"
#include "services/records/ImageRecord.h"
#include "utility/BuildConfig.h"
#include "utility/LocaleManager.h"
#include "utility/ProfileOBJ.h"
#include "utility/SettingObj.h"
#include "views/ImageDetailView.h"
#include "views/ImageFullView.h"
#include "views/PictureRows.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"

using Answer = LoopbackAmfGateway::Answer;
using PictureRows::listRow;
using PictureRows::pictureText;

namespace {

// By default the width is a text and the height a number, so the ordinary tests already cover both
// forms of a size. Owner and caller are raw values for the same reason.
AmfValue detailRow(const AmfValue &owner, const AmfValue &caller, const AmfValue &picture = pictureText(60, 40),
                   const AmfValue &width = QStringLiteral("60"), const AmfValue &height = 40)
{
    return AmfValue(AmfObject::dynamic({{"IDIMAGE", 12},
                                        {"CNICK", "<b>Skipper</b>"},
                                        {"CDESC", "Sunset at <i>Giglio</i>"},
                                        {"CCITY", "Isola del Giglio"},
                                        {"CSTATE", "Italia"},
                                        {"IDUSER", owner},
                                        {"IDUSERREQ", caller},
                                        {"CIMAGE", picture},
                                        {"CWIDTH", width},
                                        {"CHEIGHT", height}}));
}

// The detail and the full view against the scripted gateway.
class ImageDetailViewTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        registerScreens();
        // The gateway has to be running before its address is written into the configuration, and
        // both must be done before a screen opens and sends its call. A failure here ends the test
        // before its body runs.
        ASSERT_TRUE(gateway.start());
        BuildConfig::setValue(QStringLiteral("SERVER_BASE"), gateway.serverBase());
        LocaleManager::getInstance().setInglese();
        // The login setting is off although an account is stored. The two are independent, and the
        // tests rely on fetching needing only the account.
        SettingObj::getInstance().setLogin(false);
        ProfileOBJ::getInstance().setAccount(QStringLiteral("me@sea.org"), QStringLiteral("pw"));
        // The script looks up the member reply anew on each call, so a test can replace the
        // function at any time without setting the script again.
        gateway.setScript([this](const LoopbackAmfGateway::Call &call) { return reply(call); });
    }

    // Each opening pushes the same row, so whatever one screen writes on it is visible to the
    // next. The result is null if the current screen is of another type.
    ImageDetailView *open()
    {
        stack.push(QStringLiteral("ImageDetailView"), row);
        return qobject_cast<ImageDetailView *>(stack.current());
    }

    // Waits until no call is running, which is also the case after a fault. A true result
    // therefore says nothing about success.
    static bool settled(ImageDetailView *view)
    {
        return QTest::qWaitFor([&] { return !view->calls()->busy(); }, 10000);
    }

    // Members are destroyed in reverse order, so the stack and its screens go before the gateway
    // and the fake services they use. Keep this order.
    FakeServices fakes;
    LoopbackAmfGateway gateway;
    ScreenStack stack;
    // The gallery's row, its id a text as the server may send it.
    std::shared_ptr<ImageRecord> row = std::make_shared<ImageRecord>(listRow(QStringLiteral("12"), "Skipper"));
    // The default answers a delete with true and anything else with one detail whose owner 7 and
    // caller "7" match, so the delete control shows unless a test says otherwise.
    std::function<Answer(const LoopbackAmfGateway::Call &)> reply = [](const LoopbackAmfGateway::Call &call) {
        if (call.operation == QLatin1String("deleteFileSync"))
            return Answer::withResult(AmfValue(true));
        return Answer::withResult(AmfValue::list({detailRow(7, QStringLiteral("7"))}));
    };
};

} // namespace

TEST_F(ImageDetailViewTest, AStoredAccountFetchesThePictureEvenWithTheLoginSettingOff)
{
    ImageDetailView *view = open();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->calls()->busy());
    // Nothing may be tapped before the answer, since there is no picture yet.
    EXPECT_FALSE(view->isClickable());
    ASSERT_TRUE(settled(view));
    ASSERT_EQ(gateway.calls().size(), 1);
    const LoopbackAmfGateway::Call &call = gateway.calls()[0];
    EXPECT_EQ(call.destination, QStringLiteral("ImageSync"));
    EXPECT_EQ(call.operation, QStringLiteral("loadImage"));
    ASSERT_EQ(call.arguments.size(), 3);
    EXPECT_EQ(call.arguments[0].type(), AmfValue::Type::String); // the id as received
    EXPECT_EQ(call.arguments[0].toString(), QStringLiteral("12"));
    EXPECT_EQ(call.arguments[1].toString(), QStringLiteral("me@sea.org"));
    EXPECT_EQ(call.arguments[2].toString(), QStringLiteral("pw"));

    // The markup comes through as plain characters; the screen neither strips nor interprets it.
    EXPECT_EQ(view->nicknameData(), QStringLiteral("<b>Skipper</b>"));
    EXPECT_EQ(view->descriptionData(), QStringLiteral("Sunset at <i>Giglio</i>"));
    EXPECT_EQ(view->cityData(), QStringLiteral("Isola del Giglio"));
    EXPECT_EQ(view->stateData(), QStringLiteral("Italia"));
    EXPECT_TRUE(view->botDelete());
    EXPECT_TRUE(view->isClickable());
    // Width first: a 60 x 40 canvas.
    ASSERT_NE(view->imageLoaded(), nullptr);
    // The sides differ on purpose: with a square picture, swapped width and height would go
    // unnoticed.
    EXPECT_EQ(view->imageLoaded()->image().size(), QSize(60, 40));
    EXPECT_FALSE(view->alert()->isVisible());
    EXPECT_TRUE(gateway.problems().isEmpty()) << gateway.problems().join('\n').toStdString();
}

TEST_F(ImageDetailViewTest, TheDeleteShowsOnlyToTheUploaderByLooseIdComparison)
{
    // A number and a text with the same digits are equal, so 7 matches "7". Two texts are compared
    // character by character, so "7" and " 7" differ although both would read as 7. Null or
    // missing ids match nothing, not even each other.
    const struct {
        const char *name;
        AmfValue owner;
        AmfValue caller;
        bool shown;
    } cases[] = {
        {"number and its text", 7, QStringLiteral("7"), true},
        {"numbers", 7, 7.0, true},
        {"another user", 7, 8, false},
        {"texts differing in blanks", QStringLiteral("7"), QStringLiteral(" 7"), false},
        {"no caller (no account the server knows)", 7, AmfValue(nullptr), false},
        {"both missing", AmfValue(), AmfValue(), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The function refers to the current case, so it has to be replaced in each round and the
        // calls it serves should end within that round.
        reply = [&](const LoopbackAmfGateway::Call &) {
            return Answer::withResult(AmfValue::list({detailRow(c.owner, c.caller)}));
        };
        ImageDetailView *view = open();
        ASSERT_TRUE(settled(view));
        // Viewing the picture does not depend on who owns it; only the delete does.
        EXPECT_TRUE(view->isClickable());
        EXPECT_EQ(view->botDelete(), c.shown);
        // A delete the control does not offer sends nothing.
        const qsizetype sent = gateway.calls().size();
        view->deleteClick();
        if (!c.shown) {
            EXPECT_FALSE(view->calls()->busy());
            EXPECT_EQ(gateway.calls().size(), sent);
        }
        // Where the delete is offered it was sent, and the screen must move to the gallery
        // although this script answers with a list and not with true. Where it is not offered, the
        // condition holds at once.
        ASSERT_TRUE(QTest::qWaitFor([&] { return stack.names().last() == QStringLiteral("ImageView") || !c.shown; }));
    }
}

TEST_F(ImageDetailViewTest, WithoutAStoredAccountTheLoginPanelShowsAndNothingIsFetched)
{
    ProfileOBJ::getInstance().setAccount(QString(), QString());
    // Both values of the login setting give the same result, which shows that the missing account
    // decides and not the setting.
    for (const bool login : {false, true}) {
        SCOPED_TRACE(login);
        SettingObj::getInstance().setLogin(login);
        ImageDetailView *view = open();
        EXPECT_FALSE(view->calls()->busy());
        EXPECT_TRUE(view->alert()->isVisible());
        EXPECT_EQ(view->alert()->Message(),
                  LocaleManager::getInstance().getString(LocaleManager::GROUPIMAGEDETAILVIEW_LOGIN));
        view->imageClick();
        EXPECT_EQ(stack.current(), view);
    }
    // Gives a call sent by mistake time to arrive before the gateway's record is checked for being
    // empty.
    QTest::qWait(50);
    EXPECT_TRUE(gateway.calls().isEmpty());
}

TEST_F(ImageDetailViewTest, FaultsAndAnswersWithoutADetailLeaveTheScreenEmptyWithTheConnectionPanel)
{
    // The first three cases fail as calls. The other four are valid answers without a usable
    // detail: an empty list, a list holding a text, a record outside a list, and false. They must
    // all end in the same state as a fault.
    const struct {
        const char *name;
        Answer answer;
    } cases[] = {
        {"server fault", Answer::withFault("Server.Error", "down")},
        {"HTTP error", Answer::withStatus(500)},
        {"broken reply", Answer::withBody("not amf")},
        {"no rows", Answer::withResult(AmfValue::list({}))},
        {"a row that is no record", Answer::withResult(AmfValue::list({AmfValue(QStringLiteral("row"))}))},
        {"an object", Answer::withResult(detailRow(7, 7))},
        {"false", Answer::withResult(AmfValue(false))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        reply = [&](const LoopbackAmfGateway::Call &) { return c.answer; };
        ImageDetailView *view = open();
        ASSERT_TRUE(settled(view));
        EXPECT_TRUE(view->alert()->isVisible());
        EXPECT_EQ(view->alert()->Message(),
                  LocaleManager::getInstance().getString(LocaleManager::GROUPCHATVIEW_CONNECTION));
        EXPECT_FALSE(view->isClickable());
        EXPECT_FALSE(view->botDelete());
        // There is no bitmap object at all here, unlike a picture that merely fails to decode,
        // where the object exists but its image is null.
        EXPECT_EQ(view->imageLoaded(), nullptr);
        EXPECT_TRUE(view->nicknameData().isEmpty());
        view->imageClick();
        EXPECT_EQ(stack.current(), view);
        // The row is shared by the seven cases, so a tap that wrote on it despite the missing
        // detail would show here.
        EXPECT_FALSE(row->contains(QStringLiteral("descriptionData")));
    }
}

TEST_F(ImageDetailViewTest, APictureTextThatDoesNotDecodeLeavesThePictureEmptyAndTheRestShown)
{
    // The texts fail at different stages. "AAAA" is valid Base64 but not compressed data; a 60 x
    // 40 picture has 2,400 pixels where 420 x 420 needs 176,400; and 100,000 on each side would
    // ask for ten thousand million pixels, so such a size must be refused and not allocated.
    const struct {
        const char *name;
        AmfValue picture;
        AmfValue width;
        AmfValue height;
    } cases[] = {
        {"not Base64", QStringLiteral("%%% not base64"), 60, 40},
        {"not zlib", QStringLiteral("AAAA"), 60, 40},
        {"too short for its size", pictureText(60, 40), 420, 420},
        {"no size", pictureText(60, 40), AmfValue(), AmfValue()},
        {"beyond the bounded side", pictureText(60, 40), 100000, 100000},
        {"missing", AmfValue(), 60, 40},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        reply = [&](const LoopbackAmfGateway::Call &) {
            return Answer::withResult(AmfValue::list({detailRow(7, 7, c.picture, c.width, c.height)}));
        };
        ImageDetailView *view = open();
        ASSERT_TRUE(settled(view));
        // The bitmap object exists although its image is null. That is why the screen still counts
        // as loaded, and the picture and the delete stay usable.
        ASSERT_NE(view->imageLoaded(), nullptr);
        EXPECT_TRUE(view->imageLoaded()->image().isNull());
        EXPECT_EQ(view->nicknameData(), QStringLiteral("<b>Skipper</b>"));
        EXPECT_TRUE(view->botDelete());
        EXPECT_TRUE(view->isClickable());
        // A bad picture is not a connection fault, so the panel stays hidden.
        EXPECT_FALSE(view->alert()->isVisible());
    }
}

TEST_F(ImageDetailViewTest, ThePictureOpensTheFullViewOnlyOnceShownAndBackFetchesItAgain)
{
    // The 300 ms delay leaves time for a tap before the answer. Caller 8 is not the owner 7, so
    // the full view opens for others than the uploader too.
    reply = [](const LoopbackAmfGateway::Call &) {
        return Answer::withResult(AmfValue::list({detailRow(7, 8)})).after(300);
    };
    ImageDetailView *view = open();
    view->imageClick(); // before the answer: nothing
    EXPECT_EQ(stack.current(), view);
    ASSERT_TRUE(settled(view));
    // Kept to compare by pointer: the row and the full view must hold this same bitmap and not a
    // second decoding of it.
    const std::shared_ptr<PictureBitmap> picture = view->imageLoaded();
    view->imageClick();
    EXPECT_EQ(stack.names().last(), QStringLiteral("ImageFullView"));
    auto *full = qobject_cast<ImageFullView *>(stack.current());
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->data(), row);
    EXPECT_EQ(row->objectAs<PictureBitmap>(QStringLiteral("image")), picture);
    EXPECT_EQ(row->text(QStringLiteral("descriptionData")), QStringLiteral("Sunset at <i>Giglio</i>"));
    EXPECT_EQ(full->title(), QStringLiteral("Sunset at <i>Giglio</i>"));
    EXPECT_EQ(full->fullImage(), picture);

    full->backButton();
    // Going back puts a detail screen on the stack again, so the pointer is taken anew instead of
    // using the old one.
    view = qobject_cast<ImageDetailView *>(stack.current());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->data(), row);
    ASSERT_TRUE(settled(view));
    // The row still carries the picture from the first visit, but the detail is fetched again,
    // which makes two calls.
    EXPECT_EQ(gateway.calls().size(), 2);
    EXPECT_EQ(gateway.calls()[1].arguments[0].toString(), QStringLiteral("12"));
}

TEST_F(ImageDetailViewTest, DeleteSendsTheDetailsIdLastAndOpensTheGalleryOnceAnswered)
{
    // What counts is whether an answer arrives, not what it says: false leaves the screen just as
    // true does, while a fault or an HTTP error keeps it open. The 200 ms delay in the first case
    // leaves the delete running long enough for the second click.
    const struct {
        const char *name;
        Answer answer;
        bool leaves;
    } cases[] = {
        {"deleted", Answer::withResult(AmfValue(true)).after(200), true},
        {"refused", Answer::withResult(AmfValue(false)), true},
        {"server fault", Answer::withFault("Server.Error", "down"), false},
        {"HTTP error", Answer::withStatus(503), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        reply = [&](const LoopbackAmfGateway::Call &call) {
            // Only the delete gets the answer of the case; the load before it must succeed, or
            // there would be no delete control to press.
            if (call.operation == QLatin1String("deleteFileSync"))
                return c.answer;
            return Answer::withResult(AmfValue::list({detailRow(7, 7)}));
        };
        ImageDetailView *view = open();
        ASSERT_TRUE(settled(view));
        // Counted after the load, so that the delete is the one call added. Two calls would mean
        // that the second click had also been sent.
        const qsizetype before = gateway.calls().size();
        view->deleteClick();
        EXPECT_TRUE(view->calls()->pending(ImageDetailView::deleteCall));
        view->deleteClick(); // no duplicate while it runs
        if (c.leaves) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return stack.names().last() == QStringLiteral("ImageView"); }, 10000));
            EXPECT_EQ(stack.current()->dataObject(), nullptr);
        } else {
            ASSERT_TRUE(settled(view));
            EXPECT_EQ(stack.current(), view);
            EXPECT_TRUE(view->alert()->isVisible());
            // After a fault the control is still offered, so the user can try again.
            EXPECT_TRUE(view->botDelete());
        }
        ASSERT_EQ(gateway.calls().size(), before + 1);
        const LoopbackAmfGateway::Call &call = gateway.calls().last();
        EXPECT_EQ(call.operation, QStringLiteral("deleteFileSync"));
        ASSERT_EQ(call.arguments.size(), 3);
        EXPECT_EQ(call.arguments[0].toString(), QStringLiteral("me@sea.org"));
        EXPECT_EQ(call.arguments[1].toString(), QStringLiteral("pw"));
        // The detail record's id, as the detail sent it (a number here).
        EXPECT_TRUE(call.arguments[2].isNumber());
        // The gallery's row has the id as the text "12" and the detail has the number 12, so a
        // number here proves which of the two was sent.
        EXPECT_EQ(call.arguments[2].toDouble(), 12);
    }
}

TEST_F(ImageDetailViewTest, UploadNeedsTheLoginSettingAndBackLeadsToTheGallery)
{
    ImageDetailView *view = open();
    view->uploadButton();
    EXPECT_EQ(stack.current(), view);
    // An account is stored in this test, yet the upload is refused: unlike the fetch, it depends
    // on the login setting.
    EXPECT_EQ(view->alert()->Title(),
              LocaleManager::getInstance().getString(LocaleManager::GROUPIMAGEDETAILVIEW_ACCOUNT));
    // The setting is changed while the screen is open and the next click already follows it, so it
    // is read at the click and not on opening.
    SettingObj::getInstance().setLogin(true);
    view->uploadButton();
    EXPECT_EQ(stack.names().last(), QStringLiteral("ImageLoadView"));
    EXPECT_EQ(stack.current()->dataObject(), nullptr);

    view = open();
    view->backButton();
    EXPECT_EQ(stack.names().last(), QStringLiteral("ImageView"));
    EXPECT_EQ(stack.current()->dataObject(), nullptr);
}

TEST_F(ImageDetailViewTest, TheDetailAndTheFullViewRender)
{
    // The large picture in a single colour lets the full view be checked by one pixel, whatever
    // scale the layout gives it.
    reply = [](const LoopbackAmfGateway::Call &) {
        return Answer::withResult(
            AmfValue::list({detailRow(7, 7, pictureText(420, 420, QColor(200, 60, 30)), 420, 420)}));
    };
    const struct {
        int width;
        int height;
        const char *layout;
    } cases[] = {{360, 640, "portrait"}, {640, 360, "landscape"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.layout);
        // Each layout gets a window and a stack of its own, so nothing of the portrait run is left
        // in the landscape one.
        QmlRender r(QmlRender::AppWindow{}, c.width, c.height);
        r.stack().push(QStringLiteral("ImageDetailView"), row);
        ASSERT_TRUE(r.ready()) << r.errors().join('\n').toStdString();
        auto *view = qobject_cast<ImageDetailView *>(r.stack().current());
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(settled(view));
        for (const char *label : {"nicknameData", "descriptionData", "cityData", "stateData"}) {
            QQuickItem *item = r.find(QString::fromLatin1(label));
            ASSERT_NE(item, nullptr) << label;
            // The texts come from other users, so the labels must be set to plain text; otherwise
            // the tags in the nickname would be rendered.
            EXPECT_EQ(item->property("textFormat").toInt(), int(Qt::PlainText)) << label;
        }
        EXPECT_EQ(r.find("nicknameData")->property("text").toString(), QStringLiteral("<b>Skipper</b>"));
        EXPECT_TRUE(r.find("botDelete")->isVisible());
        QQuickItem *picture = r.find("imageData");
        EXPECT_TRUE(picture->property("shown").toBool());
        // Both sides must exceed 200, which in the landscape window has to fit within a height of
        // 360.
        EXPECT_GT(std::min(picture->width(), picture->height()), 200);
        EXPECT_GT(QmlRender::colourCount(r.grab()), 50);

        view->imageClick();
        // The stack now shows another screen, so the window has to become ready again before its
        // items are looked up.
        ASSERT_TRUE(r.ready()) << r.errors().join('\n').toStdString();
        EXPECT_EQ(r.find("actionBarTitle")->property("text").toString(), QStringLiteral("Sunset at <i>Giglio</i>"));
        QQuickItem *full = r.find("fullImage");
        ASSERT_NE(full, nullptr);
        EXPECT_TRUE(full->property("shown").toBool());
        const QImage shot = r.grab();
        // The centre of the window lies inside the picture in both layouts, and its colour must be
        // exactly the one the picture was filled with.
        EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(200, 60, 30));
        EXPECT_TRUE(r.errors().isEmpty()) << r.errors().join('\n').toStdString();
    }
}
