/*
 * Runs the gallery screen against a scripted gateway: opening it loads the whole list, a search
 * replaces the rows, and taps lead to the detail, upload and menu screens. The script asks the
 * fixture's reply for an answer at each call, so a test can set one answer for the load on opening
 * and another for the search. Both calls write to the same row list, so the answer that arrives
 * last decides what is shown. Answers come in through the event loop, which is why tests wait for
 * the view to settle before reading rows.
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
#include "views/ImageView.h"
#include "views/PictureRows.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"
#include "views/itemRender/ImageItemRenderer.h"

using Answer = LoopbackAmfGateway::Answer;
using PictureRows::listRow;

namespace {

// The gallery against the scripted gateway; each call is answered as `reply` says.
class ImageViewTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        registerScreens();
        ASSERT_TRUE(gateway.start());
        BuildConfig::setValue(QStringLiteral("SERVER_BASE"), gateway.serverBase());
        LocaleManager::getInstance().setInglese();
        // The settings object is shared across tests, so the flag is reset here; the upload test
        // turns it on itself.
        SettingObj::getInstance().setLogin(false);
        // The wrapper looks up the member at each call, so assigning reply later takes effect
        // without setting the script again.
        gateway.setScript([this](const LoopbackAmfGateway::Call &call) { return reply(call); });
    }

    // Pushing the screen already sends loadALL, so a reply meant for that call has to be set
    // before this.
    ImageView *open()
    {
        stack.push(QStringLiteral("ImageView"));
        return qobject_cast<ImageView *>(stack.current());
    }

    // Returns the result instead of asserting, so that ASSERT_TRUE at the call site ends the test
    // itself. With nothing pending it returns true at once.
    static bool settled(ImageView *view)
    {
        return QTest::qWaitFor([&] { return !view->calls()->busy(); }, 10000);
    }

    // Gives one entry per row, and an empty one for a row without CNICK, so positions and row
    // count can be compared too.
    static QStringList nicks(const ImageView &view)
    {
        QStringList out;
        for (const auto &row : view.imageL())
            out << row->text(QStringLiteral("CNICK"));
        return out;
    }

    FakeServices fakes;
    LoopbackAmfGateway gateway;
    ScreenStack stack;
    // Key 3 comes before key 1, so a view that sorted its rows by key would be noticed.
    std::function<Answer(const LoopbackAmfGateway::Call &)> reply = [](const LoopbackAmfGateway::Call &) {
        return Answer::withResult(AmfValue::list({listRow(3, "Third"), listRow(1, "First")}));
    };
};

} // namespace

TEST_F(ImageViewTest, ShowingFetchesTheWholeGalleryWithoutAccountAndKeepsTheServersOrder)
{
    // An account is stored on purpose: the empty argument list below shows that loadALL does not
    // send it.
    ProfileOBJ::getInstance().setAccount(QStringLiteral("a@b.c"), QStringLiteral("secret"));
    // An object without fields and a plain text sit between two good rows, so dropping or moving
    // either would change the list of nicks.
    reply = [](const LoopbackAmfGateway::Call &) {
        return Answer::withResult(AmfValue::list({listRow(3, "Third"), AmfValue(AmfObject::dynamic({})),
                                                  AmfValue(QStringLiteral("no row")), listRow(1, "First")}));
    };
    ImageView *view = open();
    ASSERT_NE(view, nullptr);
    // The call is already under way when push returns, without any tap.
    EXPECT_TRUE(view->calls()->busy());
    ASSERT_TRUE(settled(view));
    ASSERT_EQ(gateway.calls().size(), 1);
    EXPECT_EQ(gateway.calls()[0].destination, QStringLiteral("ImageSync"));
    EXPECT_EQ(gateway.calls()[0].operation, QStringLiteral("loadALL"));
    EXPECT_TRUE(gateway.calls()[0].arguments.isEmpty());
    // Rows without fields stay, as empty rows, where the server put them.
    EXPECT_EQ(nicks(*view), (QStringList{"Third", "", "", "First"}));
    // The list holds base class pointers; the cast shows that the rows are built as ImageRecord.
    EXPECT_NE(dynamic_cast<ImageRecord *>(view->imageL().at(0).get()), nullptr);
    EXPECT_FALSE(view->alert()->isVisible());
    EXPECT_TRUE(gateway.problems().isEmpty()) << gateway.problems().join('\n').toStdString();
}

TEST_F(ImageViewTest, SearchSendsTheTextAsTypedAndAnEmptyTextNothing)
{
    ImageView *view = open();
    ASSERT_TRUE(settled(view));
    // The 200 ms delay keeps the first search pending while the second one is tried.
    reply = [](const LoopbackAmfGateway::Call &) {
        return Answer::withResult(AmfValue::list({listRow(5, "Found")})).after(200);
    };
    // Two spaces count as a text to search for. The second text has outer spaces, an apostrophe
    // and markup, so trimming or escaping it would break the comparison below.
    const QString texts[] = {QStringLiteral("  "), QStringLiteral(" Giglio's <b> ")};
    for (const QString &text : texts) {
        view->setSrcTxt(text);
        view->search();
        EXPECT_TRUE(view->calls()->pending(ImageView::searchCall));
        view->search(); // a second tap while it runs sends no duplicate
        ASSERT_TRUE(settled(view));
        const LoopbackAmfGateway::Call &call = gateway.calls().last();
        EXPECT_EQ(call.operation, QStringLiteral("loadSearchImage"));
        ASSERT_EQ(call.arguments.size(), 1);
        EXPECT_EQ(call.arguments[0].type(), AmfValue::Type::String);
        EXPECT_EQ(call.arguments[0].toString(), text);
        EXPECT_EQ(nicks(*view), QStringList{"Found"});
    }
    // One loadALL on opening plus one search for each of the two texts; the repeated taps added
    // none.
    EXPECT_EQ(gateway.calls().size(), 3);

    // "" sends nothing and does not bring the whole gallery back.
    view->setSrcTxt(QString());
    view->search();
    EXPECT_FALSE(view->calls()->busy());
    // Leaves time for a wrongly sent call to reach the gateway before the count is compared again.
    QTest::qWait(50);
    EXPECT_EQ(gateway.calls().size(), 3);
    EXPECT_EQ(nicks(*view), QStringList{"Found"});
}

TEST_F(ImageViewTest, AnswersReplaceTheRowsInTheOrderTheyArrive)
{
    // The whole gallery answers after the search sent later: it is the one shown.
    reply = [](const LoopbackAmfGateway::Call &call) {
        // The list is held back for 400 ms while the search is answered at once, so the rows go
        // from "Found" to "All".
        if (call.operation == QLatin1String("loadALL"))
            return Answer::withResult(AmfValue::list({listRow(1, "All")})).after(400);
        return Answer::withResult(AmfValue::list({listRow(2, "Found")}));
    };
    ImageView *view = open();
    view->setSrcTxt(QStringLiteral("x"));
    // The search goes out although loadALL is still running: a pending call blocks only a repeat
    // of itself.
    view->search();
    // Waits for the search alone, since settled() would also wait for loadALL and miss the rows in
    // between.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->calls()->pending(ImageView::searchCall); }, 10000));
    EXPECT_EQ(nicks(*view), QStringList{"Found"});
    ASSERT_TRUE(settled(view));
    EXPECT_EQ(nicks(*view), QStringList{"All"});
}

TEST_F(ImageViewTest, FaultsShowTheConnectionPanelAndAnswersThatAreNoListEmptyTheList)
{
    // The first three cases deliver no usable result, so the old rows stay. The last three decode
    // well but are not lists, so the rows are emptied; "[]" is a text here, not an empty list. All
    // six show the same message.
    const struct {
        const char *name;
        Answer answer;
        bool keepsRows;
    } cases[] = {
        {"server fault", Answer::withFault("Server.Error", "down"), true},
        {"HTTP error", Answer::withStatus(500), true},
        {"broken reply", Answer::withBody("not amf"), true},
        {"an object", Answer::withResult(AmfValue(AmfObject::dynamic({{"CNICK", "x"}}))), false},
        {"a text", Answer::withResult(AmfValue(QStringLiteral("[]"))), false},
        {"null", Answer::withResult(AmfValue(nullptr)), false},
    };
    const LocaleManager &texts = LocaleManager::getInstance();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Set again before each open(), because the previous pass left its failing answer in
        // reply. The load on opening has to put "Kept" in the list, or kept and emptied rows could
        // not be told apart.
        reply
            = [](const LoopbackAmfGateway::Call &) { return Answer::withResult(AmfValue::list({listRow(1, "Kept")})); };
        ImageView *view = open();
        ASSERT_TRUE(settled(view));
        ASSERT_EQ(nicks(*view), QStringList{"Kept"});
        // The capture by reference holds because settled() below waits for the call to end within
        // this pass.
        reply = [&](const LoopbackAmfGateway::Call &) { return c.answer; };
        // The text must not be empty, or search() would send nothing and the scripted answer would
        // never be used.
        view->setSrcTxt(QStringLiteral("sea"));
        view->search();
        ASSERT_TRUE(settled(view));
        EXPECT_EQ(nicks(*view), c.keepsRows ? QStringList{"Kept"} : QStringList{});
        EXPECT_TRUE(view->alert()->isVisible());
        EXPECT_EQ(view->alert()->Message(), texts.getString(LocaleManager::GROUPCHATVIEW_CONNECTION));
    }
}

TEST_F(ImageViewTest, ARowOpensItsDetailWithTheSameRecord)
{
    ImageView *view = open();
    ASSERT_TRUE(settled(view));
    // With the default reply, index 1 is the row "First".
    const ServerRecordPtr row = view->imageL().at(1);
    // Same content as the row above but a different object. A click is matched by address, so this
    // one is ignored, just like a null pointer.
    auto stranger = std::make_shared<ImageRecord>(listRow(1, "First"));
    view->itemClick(stranger.get());
    view->itemClick(nullptr);
    EXPECT_EQ(stack.current(), view);

    view->itemClick(row.get());
    EXPECT_EQ(stack.names().last(), QStringLiteral("ImageDetailView"));
    // Compares pointers: the detail screen gets the very record from the list, not a copy.
    EXPECT_EQ(stack.current()->data(), row);

    // The detail screen is now current, so the gallery is opened again before its back button is
    // tried.
    view = open();
    view->backButton();
    EXPECT_EQ(stack.names().last(), QStringLiteral("MenuView"));
    EXPECT_EQ(stack.current()->dataObject(), nullptr);
}

TEST_F(ImageViewTest, UploadNeedsTheLoginSettingNotJustAStoredAccount)
{
    // The account is stored while the login flag is off, and the button still refuses.
    ProfileOBJ::getInstance().setAccount(QStringLiteral("a@b.c"), QStringLiteral("secret"));
    ImageView *view = open();
    view->uploadButton();
    EXPECT_EQ(stack.current(), view);
    EXPECT_TRUE(view->alert()->isVisible());
    EXPECT_EQ(view->alert()->Title(),
              LocaleManager::getInstance().getString(LocaleManager::GROUPIMAGEDETAILVIEW_ACCOUNT));
    EXPECT_EQ(view->alert()->Message(),
              LocaleManager::getInstance().getString(LocaleManager::GROUPIMAGEDETAILVIEW_LOGIN));
    view->alert()->tap();
    EXPECT_FALSE(view->alert()->isVisible());

    SettingObj::getInstance().setLogin(true);
    // The same view object now lets the tap through, so the flag is read at each tap and not when
    // the screen opens.
    view->uploadButton();
    EXPECT_EQ(stack.names().last(), QStringLiteral("ImageLoadView"));
    EXPECT_EQ(stack.current()->dataObject(), nullptr);
}

TEST_F(ImageViewTest, RowShowsTheThumbnailTextOnlyWhenItIsAText)
{
    ImageItemRenderer logic;
    // The renderer is handed a raw pointer, so the shared pointers in this test keep each record
    // alive while it is read.
    auto row = std::make_shared<ImageRecord>(listRow(1, "<b>Nick</b>"));
    logic.setRecord(row.get());
    EXPECT_EQ(logic.nick(), QStringLiteral("<b>Nick</b>"));
    EXPECT_EQ(logic.desc(), QStringLiteral("desc"));
    EXPECT_EQ(logic.avatar(), row->text(QStringLiteral("CAVATAR")));
    // The third argument takes the place of the thumbnail. A number there gives an empty avatar,
    // not the text "35".
    auto number = std::make_shared<ImageRecord>(listRow(2, "n", 35));
    logic.setRecord(number.get());
    EXPECT_EQ(logic.avatar(), QString());
    // With no fields at all the texts are empty, so the nick "n" of the previous record does not
    // linger.
    auto bare = std::make_shared<ImageRecord>(AmfValue(AmfObject::dynamic({})));
    logic.setRecord(bare.get());
    EXPECT_EQ(logic.avatar(), QString());
    EXPECT_EQ(logic.nick(), QString());
}

TEST_F(ImageViewTest, RendersInBothLayoutsAndAThumbnailThatDoesNotDecodeShowsNothing)
{
    // The first thumbnail cannot be decoded, while the second row uses the default one from
    // listRow.
    reply = [](const LoopbackAmfGateway::Call &) {
        return Answer::withResult(
            AmfValue::list({listRow(1, "Broken", QStringLiteral("not base64 !")), listRow(2, "<i>Good</i>")}));
    };
    const struct {
        int width;
        int height;
        const char *layout;
    } cases[] = {{360, 640, "portrait"}, {640, 360, "landscape"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.layout);
        QmlRender r(QmlRender::AppWindow{}, c.width, c.height);
        r.stack().push(QStringLiteral("ImageView"));
        ASSERT_TRUE(r.ready()) << r.errors().join('\n').toStdString();
        EXPECT_EQ(r.root()->property("state").toString(), QString::fromLatin1(c.layout));
        EXPECT_EQ(r.find("actionBarTitle")->property("text").toString(),
                  LocaleManager::getInstance().getString(LocaleManager::MENUVIEW_PICTURE));
        for (const char *part : {"backButton", "srcTxt", "searchButton", "uploadButton"})
            EXPECT_NE(r.find(QString::fromLatin1(part)), nullptr) << part;
        QQuickItem *list = r.find("imageL");
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->property("count").toInt() == 2; }, 10000));
        // The count is right as soon as the rows are set; the pause leaves time for the row items
        // to be built.
        QTest::qWait(50);
        QList<bool> decoded;
        QList<int> formats;
        // A lambda cannot call itself by name, so it is stored in a std::function and captures
        // that by reference. The walk follows childItems(), the visual tree, and gathers values
        // from the items of every row.
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            for (QQuickItem *child : item->childItems())
                walk(child);
            if (item->objectName() == QLatin1String("imageU"))
                decoded << item->property("decoded").toBool();
            if (item->objectName() == QLatin1String("nick"))
                formats << item->property("textFormat").toInt();
        };
        walk(list);
        // The order of the child items need not match the order of the rows. Sorting puts false
        // before true, so the check only asks for one failed and one decoded thumbnail.
        std::sort(decoded.begin(), decoded.end());
        EXPECT_EQ(decoded, (QList<bool>{false, true}));
        // Both nick labels must be plain text, so "<i>Good</i>" appears with its tags instead of
        // in italics.
        EXPECT_EQ(formats, (QList<int>{int(Qt::PlainText), int(Qt::PlainText)}));
        EXPECT_GT(QmlRender::colourCount(r.grab()), 50);
        // The thumbnail that fails to decode must not raise a QML error either.
        EXPECT_TRUE(r.errors().isEmpty()) << r.errors().join('\n').toStdString();
    }
}
