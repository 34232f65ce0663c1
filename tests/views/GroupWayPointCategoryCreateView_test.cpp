/*
 * Drives the screen that creates, updates and deletes a group's waypoint categories, with a
 * scripted gateway in place of the server. The script picks its answer by operation name, reading
 * the fixture's save and delete answers when a call arrives, and gives the category list for other
 * operations. Most tests open the view, wait for its first load, note how many calls were
 * recorded, act, and then look at the calls from that position on. A successful save or delete is
 * followed by a reload, so such an action adds two calls, while a failed one adds a single call.
 * Avatars are compared as decoded pictures and not as text.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QQuickItem>

#include "SharedPointsWorld.h"
#include "components/Alert.h"
#include "fixtures/QmlRender.h"
#include "fixtures/ScreenCalls.h"
#include "services/records/CategoryRecord.h"
#include "utility/ImageUtility.h"
#include "views/GroupWayPointCategoryCreateView.h"

using Answer = LoopbackAmfGateway::Answer;
using Call = LoopbackAmfGateway::Call;

namespace {
// Builds one row as the server would send it. The id is an AmfValue so that a test can give it as
// text or as a number, and the avatar is empty when left out.
AmfValue category(const AmfValue &id, const QString &name, const QString &avatar = {})
{
    return AmfValue(AmfObject::dynamic({{"IDCATEGORY", id}, {"CNOME", name}, {"CAVATAR", avatar}}));
}

// The size and format must match what decoding yields, because QImage comparison also fails on a
// different size or pixel format, even with equal colours.
QImage filled(QColor colour)
{
    QImage picture(35, 35, QImage::Format_ARGB32);
    picture.fill(colour);
    return picture;
}

// Encodes with the same utility that decodes in these tests, so a single-colour picture comes back
// pixel for pixel.
QString avatarOf(QColor colour)
{
    return ImageUtility::getInstance().convertImageToString(filled(colour));
}

// Turns a sent argument back into a picture, so the tests do not depend on the exact encoded text.
QImage decoded(const AmfValue &text)
{
    return ImageUtility::getInstance().convertStringtoAvatarWH(AnswerReader::text(text), "35", "35");
}

// Initialised before main runs and so before a fixture exists; avatarOf must therefore not rely on
// anything that SetUp prepares.
const QString kRed = avatarOf(QColor(200, 40, 40));

// The first id is the text "7" and the second the number 9, so both forms pass through the view.
// The first row has an avatar and the second has none.
AmfValue twoCategories()
{
    return AmfValue::list({category("7", QStringLiteral("Anchorages"), kRed), category(9, QStringLiteral("Fuel"))});
}

// Shared set-up for these tests: the world with its gateway and stack, plus the two answers that a
// test may replace at any point before the call they are meant for.
class GroupWayPointCategoryCreateViewTest : public ::testing::Test
{
protected:
    // The lambda captures the fixture and not copies of the answers, so assigning saveAnswer or
    // deleteAnswer later in a test takes effect without setting the script again.
    void SetUp() override
    {
        // Lists load with two rows; saves and deletes answer as `saveAnswer` and `deleteAnswer`.
        world.gateway.setScript([this](const Call &call) {
            if (call.operation == QStringLiteral("save"))
                return saveAnswer;
            if (call.operation == QStringLiteral("deleteFileSync"))
                return deleteAnswer;
            // The fallback for other operations, which here serves loadALL.
            return Answer::withResult(twoCategories());
        });
    }

    // Returns at once, with the first load possibly still running. Tests that need rows use
    // openLoaded; those about the loading itself use this one.
    GroupWayPointCategoryCreateView *open(GroupContextPtr group)
    {
        return world.open<GroupWayPointCategoryCreateView>(QStringLiteral("GroupWayPointCategoryCreateView"),
                                                           std::move(group));
    }
    // Opens on a loaded list and waits for it.
    GroupWayPointCategoryCreateView *openLoaded(const GroupContextPtr &group)
    {
        GroupWayPointCategoryCreateView *view = open(group);
        // EXPECT is used because GoogleTest's ASSERT macros return without a value and so compile
        // only in void functions. A failure here is recorded, but the test goes on with the view.
        EXPECT_TRUE(SharedPointsWorld::settled(*view->calls()));
        EXPECT_TRUE(view->list());
        return view;
    }
    // Keeps the order of arrival. Counting by operation name lets a test ignore the reloads that
    // come between saves and deletes.
    QList<Call> callsOf(const QString &operation) const
    {
        QList<Call> out;
        for (const Call &c : world.gateway.calls())
            if (c.operation == operation)
                out << c;
        return out;
    }
    // Takes text keys, not texts, and looks them up in the current language, so the expectations
    // hold in whichever language is active.
    static void expectPanel(GroupWayPointCategoryCreateView *view, const char *title, const char *message)
    {
        const LocaleManager &texts = LocaleManager::getInstance();
        EXPECT_TRUE(view->panel()->isVisible());
        EXPECT_EQ(view->panel()->Title(), texts.getString(title));
        EXPECT_EQ(view->panel()->Message(), texts.getString(message));
    }

    SharedPointsWorld world;
    // The defaults describe success: a save that created a row and a delete that worked.
    Answer saveAnswer = Answer::withResult(AmfValue(QStringLiteral("INSERT")));
    Answer deleteAnswer = Answer::withResult(AmfValue(true));
};
} // namespace

// A non-empty list handed over is shown as it is, without a call; a missing
// or empty one makes the screen load the group's categories, the id a number.
TEST_F(GroupWayPointCategoryCreateViewTest, ShowsTheHandedListOrLoadsItsOwn)
{
    GroupContextPtr group = SharedPointsWorld::group(QStringLiteral("ADMIN"));
    const std::shared_ptr<ServerRecordList> handed = CategoryRecord::listOf(twoCategories());
    group->setLISTCATEGORY(handed);
    GroupWayPointCategoryCreateView *view = open(group);
    // Compares the pointers, so the view must use the handed list itself and not a copy with equal
    // rows.
    EXPECT_EQ(view->list(), handed);
    EXPECT_FALSE(view->calls()->busy());
    EXPECT_FALSE(view->image()->image().isNull()); // the placeholder
    EXPECT_FALSE(view->image()->isImageLoad());
    // Lets a call that should not have started reach the gateway before the record is checked.
    QTest::qWait(50);
    EXPECT_TRUE(world.gateway.calls().isEmpty());

    // The same context is used again with no list and then with an empty one; both must lead to a
    // load.
    for (const auto &list : {std::shared_ptr<ServerRecordList>(), CategoryRecord::listOf(AmfValue::list({}))}) {
        group->setLISTCATEGORY(list);
        view = open(group);
        EXPECT_TRUE(view->calls()->pending(GroupWayPointCategoryCreateView::listCall));
        ASSERT_TRUE(SharedPointsWorld::settled(*view->calls()));
        const Call sent = world.gateway.calls().last();
        EXPECT_EQ(sent.destination, QStringLiteral("GroupWayPointsCategory"));
        EXPECT_EQ(sent.operation, QStringLiteral("loadALL"));
        ASSERT_EQ(sent.arguments.size(), 1);
        EXPECT_EQ(sent.arguments[0].type(), AmfValue::Type::Integer);
        EXPECT_EQ(sent.arguments[0].toDouble(), 12);
        ASSERT_TRUE(view->list());
        EXPECT_EQ(fieldTexts(*view->list(), QStringLiteral("CNOME")), QStringList({"Anchorages", "Fuel"}));
        EXPECT_NE(view->list(), group->LISTCATEGORY()); // nothing is written into the context
    }
    // One load for each of the two passes, and none for the handed list above.
    EXPECT_EQ(world.gateway.calls().size(), 2);

    view->backButton();
    EXPECT_EQ(world.stack.current()->screenName(), QStringLiteral("GroupWayPointCategoryView"));
    EXPECT_EQ(world.stack.current()->data(), group);
}

// A new category goes with the account, the name as typed, the placeholder's
// canvas, the group's id as a number and -1; each answer is read as an exact
// text, and whatever it was the form clears and the list loads again.
TEST_F(GroupWayPointCategoryCreateViewTest, SavesANewCategoryAndReadsTheAnswerExactly)
{
    // Only the exact texts "INSERT" and "UPDATE" count as success. The lower-case spelling, the
    // boolean true, the number 1 and a null answer all lead to the same failure message, so a
    // merely truthy answer is not enough.
    const struct {
        AmfValue answer;
        const char *message;
    } cases[] = {
        {QStringLiteral("INSERT"), LocaleManager::GROUPWPCATEGORY_CREATE},
        {QStringLiteral("UPDATE"), LocaleManager::GROUPWPCATEGORY_UPDATE},
        {QStringLiteral("insert"), LocaleManager::GROUPWPCATEGORY_NOT},
        {QStringLiteral("ERROR"), LocaleManager::GROUPWPCATEGORY_NOT},
        {AmfValue(true), LocaleManager::GROUPWPCATEGORY_NOT},
        {AmfValue(1), LocaleManager::GROUPWPCATEGORY_NOT},
        {AmfValue(), LocaleManager::GROUPWPCATEGORY_NOT},
    };
    // The expected canvas is built the way a new category's avatar should be: the placeholder
    // drawn at 35 pixels, then converted to the format of the decoded picture so that the
    // comparison can succeed.
    const QImage placeholderCanvas = ImageUtility::getInstance()
                                         .generateAvatar(PictureBlock::placeholder(), 35)
                                         .convertToFormat(QImage::Format_ARGB32);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        saveAnswer = Answer::withResult(c.answer);
        GroupWayPointCategoryCreateView *view = openLoaded(SharedPointsWorld::group(QStringLiteral("ADMIN")));
        view->setCatergoryName(QStringLiteral("  "));
        // Counted after the first load has finished, so index `before` is the save and `before +
        // 1` the reload. Counting earlier would shift both.
        const int before = int(world.gateway.calls().size());
        view->btnLoad_clickHandler();
        ASSERT_TRUE(world.called(before + 2)); // the save and the reload
        // The calls have reached the gateway by now, but their answers may still be on the way;
        // the form and panel are checked after those are handled.
        ASSERT_TRUE(SharedPointsWorld::settled(*view->calls()));
        const Call sent = world.gateway.calls().at(before);
        EXPECT_EQ(sent.operation, QStringLiteral("save"));
        ASSERT_EQ(sent.arguments.size(), 6);
        EXPECT_EQ(sent.arguments[0], AmfValue("crew@example.org"));
        EXPECT_EQ(sent.arguments[1], AmfValue("pw-1"));
        EXPECT_EQ(sent.arguments[2], AmfValue("  ")); // blanks are a name
        EXPECT_EQ(decoded(sent.arguments[3]), placeholderCanvas);
        EXPECT_EQ(sent.arguments[4].type(), AmfValue::Type::Integer);
        EXPECT_EQ(sent.arguments[4].toDouble(), 12);
        EXPECT_TRUE(sent.arguments[5].isNumber());
        EXPECT_EQ(sent.arguments[5].toDouble(), -1);
        EXPECT_EQ(world.gateway.calls().last().operation, QStringLiteral("loadALL"));
        expectPanel(view, LocaleManager::GROUPWPCATEGORY_TITLE, c.message);
        // The form is cleared even after a refused answer, and an id of -1 stands for no
        // selection, which makes the next save a new category.
        EXPECT_EQ(view->catergoryName(), QString());
        EXPECT_FALSE(view->selectedCategory());
        EXPECT_EQ(view->selectedId().toDouble(), -1);
    }
}

// A tapped category fills the form; saving only a new name sends its old
// avatar again with its id as a number. After the save the next one creates.
TEST_F(GroupWayPointCategoryCreateViewTest, ATappedCategoryIsUpdatedWithItsOwnAvatar)
{
    saveAnswer = Answer::withResult(AmfValue(QStringLiteral("UPDATE")));
    GroupWayPointCategoryCreateView *view = openLoaded(SharedPointsWorld::group(QStringLiteral("ADMIN")));
    view->itemClick(nullptr); // no row: nothing happens
    EXPECT_FALSE(view->selectedCategory());
    view->itemClick(view->list()->at(0).get());
    // The selection is the list's own row object, not a copy of it.
    EXPECT_EQ(view->selectedCategory(), view->list()->at(0));
    EXPECT_EQ(view->catergoryName(), QStringLiteral("Anchorages"));
    EXPECT_EQ(view->selectedId().toDouble(), 7);
    EXPECT_EQ(view->image()->image(), filled(QColor(200, 40, 40)));

    view->setCatergoryName(QStringLiteral("Bays"));
    // The name alone is changed, so the avatar in the call must come from the selected row.
    const int before = int(world.gateway.calls().size());
    view->btnLoad_clickHandler();
    ASSERT_TRUE(world.called(before + 2));
    ASSERT_TRUE(SharedPointsWorld::settled(*view->calls()));
    const Call sent = world.gateway.calls().at(before);
    EXPECT_EQ(sent.arguments[2], AmfValue("Bays"));
    EXPECT_EQ(decoded(sent.arguments[3]), filled(QColor(200, 40, 40)));
    EXPECT_EQ(sent.arguments[5].type(), AmfValue::Type::Integer); // "7" as received, sent as the number
    EXPECT_EQ(sent.arguments[5].toDouble(), 7);
    expectPanel(view, LocaleManager::GROUPWPCATEGORY_TITLE, LocaleManager::GROUPWPCATEGORY_UPDATE);

    // No row is tapped again here. The finished save dropped the selection, so the same button now
    // creates.
    view->setCatergoryName(QStringLiteral("Moorings"));
    view->btnLoad_clickHandler();
    // Counted from `before`, the first update is at 0, its reload at 1 and this new save at 2, so
    // three calls must have arrived before index 2 is read.
    ASSERT_TRUE(world.called(before + 3));
    EXPECT_EQ(world.gateway.calls().at(before + 2).arguments[5].toDouble(), -1);
}

// The stored avatar's three outcomes: a picture shows; nothing stored (or too
// little) empties the picture, and a save then sends no avatar; a text that
// does not decode leaves the picture shown before.
TEST_F(GroupWayPointCategoryCreateViewTest, StoredAvatarsShowEmptyOrLeaveThePicture)
{
    // Replaces the fixture's script with four rows, one for each kind of stored avatar. The last
    // holds a 10 by 10 picture, 100 pixels where a 35 by 35 avatar needs 1225.
    world.gateway.setScript([this](const Call &call) {
        if (call.operation == QStringLiteral("save"))
            return saveAnswer;
        return Answer::withResult(AmfValue::list(
            {category(1, "Red", kRed), category(2, "None", ""), category(3, "Broken", "eJzbroken"),
             category(4, "Short",
                      ImageUtility::getInstance().convertImageToString(QImage(10, 10, QImage::Format_ARGB32)))}));
    });
    GroupWayPointCategoryCreateView *view = openLoaded(SharedPointsWorld::group(QStringLiteral("ADMIN")));
    ASSERT_EQ(view->list()->size(), 4);
    const QImage red = filled(QColor(200, 40, 40));
    view->itemClick(view->list()->at(0).get());
    // The red row is tapped first so that there is a picture to keep: the name must move on to the
    // new row while the picture stays red.
    view->itemClick(view->list()->at(2).get());
    EXPECT_EQ(view->catergoryName(), QStringLiteral("Broken"));
    EXPECT_EQ(view->image()->image(), red);
    view->itemClick(view->list()->at(3).get());
    EXPECT_TRUE(view->image()->image().isNull());
    // Brings the red picture back, so that the next empty result comes from the row without an
    // avatar and is not left over from the short one.
    view->itemClick(view->list()->at(0).get());
    EXPECT_EQ(view->image()->image(), red);
    view->itemClick(view->list()->at(1).get());
    EXPECT_TRUE(view->image()->image().isNull());

    const int before = int(world.gateway.calls().size());
    view->btnLoad_clickHandler();
    // Waits just for the save, whose arguments are read next; the reload is covered by the wait
    // for settled calls below.
    ASSERT_TRUE(world.called(before + 1));
    EXPECT_EQ(world.gateway.calls().at(before).arguments[3], AmfValue(QString()));
    ASSERT_TRUE(SharedPointsWorld::settled(*view->calls()));
    EXPECT_FALSE(view->image()->image().isNull()); // the placeholder again
}

// The checks refuse an incomplete form without a call.
TEST_F(GroupWayPointCategoryCreateViewTest, IncompleteFormsSendNothing)
{
    GroupContextPtr group = SharedPointsWorld::group(QStringLiteral("ADMIN"));
    // With a list handed over the screen loads nothing by itself, so the record must be empty at
    // the end and any call in it would come from a refused action.
    group->setLISTCATEGORY(CategoryRecord::listOf(twoCategories()));
    GroupWayPointCategoryCreateView *view = open(group);
    view->btnLoad_clickHandler();
    expectPanel(view, LocaleManager::GROUPWPCATEGORY_TITLE, LocaleManager::GROUPWPCATEGORY_INSERTNAME);
    view->panel()->tap();
    // The name check belongs to saving; deleting asks for a selected row instead, and without one
    // the confirmation must not open.
    view->btnDelete_clickHandler();
    expectPanel(view, LocaleManager::GROUPWPCATEGORY_TITLE, LocaleManager::GROUPWPCATEGORY_SELECT);
    EXPECT_FALSE(view->confirmPanel()->isVisible());
    view->confirmDelete(); // a stray confirm with nothing selected
    QTest::qWait(50);
    EXPECT_TRUE(world.gateway.calls().isEmpty());
    EXPECT_FALSE(view->calls()->busy());
}

// Delete asks first; cancel keeps the selection; confirm sends the id as the
// server gave it, and any answer reloads, clears and says it is done.
TEST_F(GroupWayPointCategoryCreateViewTest, DeletesAfterConfirmation)
{
    // The server answers false, yet the test expects the done message and a reload: the view goes
    // by the call having been answered, not by the value.
    deleteAnswer = Answer::withResult(AmfValue(false));
    GroupWayPointCategoryCreateView *view = openLoaded(SharedPointsWorld::group(QStringLiteral("ADMIN")));
    view->itemClick(view->list()->at(0).get());
    view->btnDelete_clickHandler();
    const LocaleManager &texts = LocaleManager::getInstance();
    EXPECT_TRUE(view->confirmPanel()->isVisible());
    EXPECT_EQ(view->confirmPanel()->Title(), texts.getString(LocaleManager::GROUPWPCATEGORY_TITLE));
    EXPECT_EQ(view->confirmPanel()->Message(), texts.getString(LocaleManager::GROUPWPCATEGORY_DELETE));
    view->cancelDelete();
    EXPECT_FALSE(view->confirmPanel()->isVisible());
    EXPECT_TRUE(view->selectedCategory());
    // Gives a delete wrongly started by the cancel time to arrive, so that the count taken next
    // and the search for deleteFileSync can be relied on.
    QTest::qWait(50);
    const int before = int(world.gateway.calls().size());
    EXPECT_TRUE(callsOf(QStringLiteral("deleteFileSync")).isEmpty());

    view->btnDelete_clickHandler();
    view->confirmDelete();
    EXPECT_FALSE(view->confirmPanel()->isVisible());
    // Confirming closes the question at once and starts the call; it does not wait for the answer.
    EXPECT_TRUE(view->calls()->pending(GroupWayPointCategoryCreateView::deleteCall));
    ASSERT_TRUE(world.called(before + 2));
    ASSERT_TRUE(SharedPointsWorld::settled(*view->calls()));
    const Call sent = world.gateway.calls().at(before);
    EXPECT_EQ(sent.operation, QStringLiteral("deleteFileSync"));
    ASSERT_EQ(sent.arguments.size(), 3);
    EXPECT_EQ(sent.arguments[0], AmfValue("crew@example.org"));
    EXPECT_EQ(sent.arguments[1], AmfValue("pw-1"));
    // The delete passes the id as the text it was received as, whereas a save turns the same "7"
    // into a number.
    EXPECT_EQ(sent.arguments[2], AmfValue("7"));
    EXPECT_EQ(world.gateway.calls().at(before + 1).operation, QStringLiteral("loadALL"));
    expectPanel(view, LocaleManager::GROUPWPCATEGORY_TITLE, LocaleManager::GROUPWPCATEGORY_DELETE_K);
    EXPECT_FALSE(view->selectedCategory());
    EXPECT_EQ(view->catergoryName(), QString());
}

// A fault tells the connection panel and hides the busy indicator, never a
// success: the form keeps what was typed and selected, and nothing reloads.
// A load whose answer is no list shows no rows.
TEST_F(GroupWayPointCategoryCreateViewTest, FaultsAndOddAnswers)
{
    // Two kinds of failure are used, an HTTP status for the save and an AMF fault for the delete,
    // and both must end in the same connection message.
    saveAnswer = Answer::withStatus(500);
    deleteAnswer = Answer::withFault(QStringLiteral("Server.Error"), QStringLiteral("down"));
    GroupWayPointCategoryCreateView *view = openLoaded(SharedPointsWorld::group(QStringLiteral("ADMIN")));
    view->itemClick(view->list()->at(1).get());
    view->setCatergoryName(QStringLiteral("Diesel"));
    const int before = int(world.gateway.calls().size());
    view->btnLoad_clickHandler();
    ASSERT_TRUE(SharedPointsWorld::settled(*view->calls()));
    expectPanel(view, LocaleManager::GROUPCHATVIEW_GROUP, LocaleManager::GROUPCHATVIEW_CONNECTION);
    EXPECT_EQ(view->catergoryName(), QStringLiteral("Diesel"));
    // Compared with the row in the current list, which also shows that the list was not replaced
    // by a reload.
    EXPECT_EQ(view->selectedCategory(), view->list()->at(1));

    view->panel()->tap();
    view->btnDelete_clickHandler();
    view->confirmDelete();
    ASSERT_TRUE(SharedPointsWorld::settled(*view->calls()));
    expectPanel(view, LocaleManager::GROUPCHATVIEW_GROUP, LocaleManager::GROUPCHATVIEW_CONNECTION);
    // The selection outlives the failed delete, so the user can try again without tapping the row
    // once more.
    EXPECT_TRUE(view->selectedCategory());
    // A reload would start after the answer, so the wait gives it time to show up in the count.
    // The two expected calls are the save and the delete.
    QTest::qWait(50);
    EXPECT_EQ(world.gateway.calls().size(), before + 2); // no reload after either

    // A failed load says so; an answer that is no list shows no rows.
    world.gateway.answerAll(Answer::withStatus(500));
    view = open(SharedPointsWorld::group(QStringLiteral("ADMIN")));
    ASSERT_TRUE(SharedPointsWorld::settled(*view->calls()));
    expectPanel(view, LocaleManager::GROUPCHATVIEW_GROUP, LocaleManager::GROUPCHATVIEW_CONNECTION);
    // A failed load leaves no list at all, while an answer that is no list gives an empty one
    // below; code that reads list() has to allow for null.
    EXPECT_FALSE(view->list());
    world.gateway.answerAll(Answer::withResult(AmfValue(QStringLiteral("no rows"))));
    view = open(SharedPointsWorld::group(QStringLiteral("ADMIN")));
    ASSERT_TRUE(SharedPointsWorld::settled(*view->calls()));
    ASSERT_TRUE(view->list());
    EXPECT_TRUE(view->list()->isEmpty());
    EXPECT_FALSE(view->panel()->isVisible());
}

// A save or delete whose call runs starts no second one.
TEST_F(GroupWayPointCategoryCreateViewTest, RepeatedTapsWhileACallRunsSendOnce)
{
    // The delays hold each call open long enough for the second tap to fall while it runs.
    saveAnswer = Answer::withResult(AmfValue(QStringLiteral("INSERT"))).after(300);
    deleteAnswer = Answer::withResult(AmfValue(true)).after(300);
    GroupWayPointCategoryCreateView *view = openLoaded(SharedPointsWorld::group(QStringLiteral("ADMIN")));
    view->setCatergoryName(QStringLiteral("Anchorages"));
    view->btnLoad_clickHandler();
    EXPECT_TRUE(view->calls()->pending(GroupWayPointCategoryCreateView::saveCall));
    // The name is still filled in at this point, so it is the running call that stops this second
    // save and not the check for a missing name.
    view->btnLoad_clickHandler();
    ASSERT_TRUE(SharedPointsWorld::settled(*view->calls()));
    EXPECT_EQ(callsOf(QStringLiteral("save")).size(), 1);

    // The save was followed by a reload, so the row is taken from the list as it is now.
    view->itemClick(view->list()->at(0).get());
    view->btnDelete_clickHandler();
    view->confirmDelete();
    // While the delete runs, the button must not even open the question again, and a direct
    // confirm must not send either.
    view->btnDelete_clickHandler();
    EXPECT_FALSE(view->confirmPanel()->isVisible());
    view->confirmDelete();
    ASSERT_TRUE(SharedPointsWorld::settled(*view->calls()));
    EXPECT_EQ(callsOf(QStringLiteral("deleteFileSync")).size(), 1);
}

// A save answered while the first load still runs loads once more after it,
// so the list ends with the change in it.
TEST_F(GroupWayPointCategoryCreateViewTest, ASaveDuringTheFirstLoadLoadsAgainAfterIt)
{
    // Counts the loads so that the first can be answered differently from the later ones.
    int loads = 0;
    world.gateway.setScript([&loads](const Call &call) {
        if (call.operation == QStringLiteral("save"))
            return Answer::withResult(AmfValue(QStringLiteral("INSERT")));
        ++loads;
        // The first load answers late and empty, the second at once with two rows. The save
        // therefore finishes inside the 400 ms, and the final two rows can only come from the
        // second load.
        return loads == 1 ? Answer::withResult(AmfValue::list({})).after(400) : Answer::withResult(twoCategories());
    });
    // Uses open and not openLoaded, because the save has to start while the first load is still
    // running.
    GroupWayPointCategoryCreateView *view = open(SharedPointsWorld::group(QStringLiteral("ADMIN")));
    view->setCatergoryName(QStringLiteral("Fuel"));
    view->btnLoad_clickHandler();
    ASSERT_TRUE(world.called(2));
    // Waits on the script's own counter, which rises when the second load reaches the gateway,
    // before waiting for the calls to finish.
    ASSERT_TRUE(QTest::qWaitFor([&] { return loads == 2; }, 10000));
    ASSERT_TRUE(SharedPointsWorld::settled(*view->calls()));
    // Exactly two: the save asks for one more load, not for one at once and another later.
    EXPECT_EQ(callsOf(QStringLiteral("loadALL")).size(), 2);
    ASSERT_TRUE(view->list());
    EXPECT_EQ(view->list()->size(), 2);
}

// The app's window in both orientations: the form, the list with a selected
// row, and the save button disabled while its call runs.
TEST_F(GroupWayPointCategoryCreateViewTest, Renders)
{
    // Keeps the save running while the disabled button and the busy indicator are looked at and
    // the frame is grabbed.
    saveAnswer = Answer::withResult(AmfValue(QStringLiteral("INSERT"))).after(400);
    for (const QSize size : {QSize(360, 640), QSize(640, 360)}) {
        SCOPED_TRACE(size.width());
        // The window brings its own screen stack, so the view is fetched from there and not
        // through the fixture's open.
        QmlRender r(QmlRender::AppWindow{}, size.width(), size.height());
        r.stack().push(QStringLiteral("GroupWayPointCategoryCreateView"),
                       SharedPointsWorld::group(QStringLiteral("ADMIN")));
        ASSERT_TRUE(r.ready()) << r.errors().join('\n').toStdString();
        // The cast gives null when another screen is on top, which the next line turns into a
        // clear failure.
        auto *view = qobject_cast<GroupWayPointCategoryCreateView *>(r.stack().current());
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(SharedPointsWorld::settled(*view->calls()));
        // Rows appear some time after the data has arrived, so a row's item is waited for. Its
        // object name "categoryName" differs from the form field's "catergoryName" read below.
        ASSERT_TRUE(QTest::qWaitFor([&] { return r.find(QStringLiteral("categoryName")) != nullptr; }, 5000));
        view->itemClick(view->list()->at(0).get());
        // A short run of the event loop lets the items take over the new state before they are
        // read.
        QTest::qWait(20);
        EXPECT_EQ(r.find(QStringLiteral("catergoryName"))->property("text").toString(), QStringLiteral("Anchorages"));
        EXPECT_TRUE(r.find(QStringLiteral("selectedMark"))->isVisible());
        EXPECT_TRUE(r.find(QStringLiteral("btnLoad"))->property("enabled").toBool());
        view->btnLoad_clickHandler();
        QTest::qWait(20);
        EXPECT_FALSE(r.find(QStringLiteral("btnLoad"))->property("enabled").toBool());
        // Only the save button is held back by a running save; delete stays enabled.
        EXPECT_TRUE(r.find(QStringLiteral("btnDelete"))->property("enabled").toBool());
        EXPECT_TRUE(r.find(QStringLiteral("busy"))->isVisible());
        EXPECT_GT(QmlRender::colourCount(r.grab()), 50);
        ASSERT_TRUE(SharedPointsWorld::settled(*view->calls()));
        QTest::qWait(20);
        // Once the save and its reload are done the button must be usable again, with the result
        // message showing.
        EXPECT_TRUE(r.find(QStringLiteral("btnLoad"))->property("enabled").toBool());
        EXPECT_TRUE(r.find(QStringLiteral("panel"))->isVisible());
        EXPECT_TRUE(r.errors().isEmpty()) << r.errors().join('\n').toStdString();
    }
}
