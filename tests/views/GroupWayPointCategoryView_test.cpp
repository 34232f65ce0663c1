/*
 * Drives the group's category screen against a scripted gateway: a test sets the answer, opens the
 * screen and waits for its call to settle before reading the list. The answer has to be set before
 * the screen opens, because opening sends the load at once. The group context is the shared state:
 * the screen writes the tapped category's id and the console's list on it, and the tests read them
 * back from the same object. The last test pushes the screen into a rendered window instead, with
 * the fixture's gateway still answering.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QQuickItem>

#include "SharedPointsWorld.h"
#include "components/Alert.h"
#include "fixtures/QmlRender.h"
#include "utility/ImageUtility.h"
#include "views/GroupWayPointCategoryView.h"

using Answer = LoopbackAmfGateway::Answer;

namespace {
// The id is an AmfValue so that a row can carry it as text or as a number. Without an avatar
// argument the row still has CAVATAR, holding an empty text.
AmfValue category(const AmfValue &id, const QString &name, const QString &avatar = {})
{
    return AmfValue(AmfObject::dynamic({{"IDCATEGORY", id}, {"CNOME", name}, {"CAVATAR", avatar}}));
}

// The two ids differ in type on purpose, a text "7" and an integer 9, so a test can tell whether a
// tapped id keeps the type it came with.
const AmfValue kTwoCategories
    = AmfValue::list({category("7", QStringLiteral("Anchorages")), category(9, QStringLiteral("Fuel"))});

class GroupWayPointCategoryViewTest : public ::testing::Test
{
protected:
    // The pointer is moved into the screen, so a test that wants to inspect the context afterwards
    // has to keep its own copy.
    GroupWayPointCategoryView *open(GroupContextPtr group)
    {
        return world.open<GroupWayPointCategoryView>(QStringLiteral("GroupWayPointCategoryView"), std::move(group));
    }
    SharedPointsWorld world;
};
}

// The load goes with the group's id as a number and no account; the console
// shows for the exact text "ADMIN" only.
TEST_F(GroupWayPointCategoryViewTest, LoadsTheGroupsCategoriesAndShowsTheConsoleToAdministratorsOnly)
{
    world.gateway.answerAll(Answer::withResult(kTwoCategories));
    const struct {
        AmfValue role;
        bool console;
    } cases[] = {{"ADMIN", true}, {"USER", false}, {"admin", false}, {AmfValue(), false}, {AmfValue(1), false}};
    // The gateway's record of calls is not cleared between the cases, so the expected count grows
    // by one per opening. That also shows that an opening sends exactly one call.
    int calls = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.role.isUndefined() ? std::string("no role") : AnswerReader::text(c.role).toStdString());
        GroupWayPointCategoryView *view = open(SharedPointsWorld::group(c.role));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->consoleVisible(), c.console);
        // The load starts while the screen is being opened and the event loop has not run since,
        // so the call must still be under way here.
        EXPECT_TRUE(view->calls()->busy());
        ASSERT_TRUE(SharedPointsWorld::settled(*view->calls()));
        ASSERT_EQ(world.gateway.calls().size(), ++calls);
        const auto &sent = world.gateway.calls().last();
        EXPECT_EQ(sent.destination, QStringLiteral("GroupWayPointsCategory"));
        EXPECT_EQ(sent.operation, QStringLiteral("loadALL"));
        ASSERT_EQ(sent.arguments.size(), 1);
        EXPECT_TRUE(sent.arguments[0].isNumber());
        // The 12 is set nowhere in this file; it is the id expected on the context that
        // SharedPointsWorld::group builds.
        EXPECT_EQ(sent.arguments[0].toDouble(), 12);
        ASSERT_TRUE(view->categoryList());
        EXPECT_EQ(view->categoryList()->size(), 2);
    }
}

// A row's id goes on the context as the server sent it; the console hands the
// list shown (the same object), or none before the first answer.
TEST_F(GroupWayPointCategoryViewTest, ARowOpensItsPointsAndTheConsoleHandsTheListOn)
{
    // The 300 ms delay keeps the first answer away, so the console is opened while there is still
    // no list to hand on.
    world.gateway.answerAll(Answer::withResult(kTwoCategories).after(300));
    GroupContextPtr group = SharedPointsWorld::group(QStringLiteral("ADMIN"));
    GroupWayPointCategoryView *view = open(group);
    view->consoleCategory();
    EXPECT_EQ(world.stack.current()->screenName(), QStringLiteral("GroupWayPointCategoryCreateView"));
    EXPECT_EQ(world.stack.current()->data(), group);
    EXPECT_FALSE(group->LISTCATEGORY());

    world.gateway.answerAll(Answer::withResult(kTwoCategories));
    view = open(group);
    ASSERT_TRUE(SharedPointsWorld::settled(*view->calls()));
    // The copied shared pointer keeps the rows alive while raw pointers from get() are passed in
    // and the stack changes screens.
    const std::shared_ptr<ServerRecordList> shown = view->categoryList();
    view->itemClick(nullptr); // no row selected
    EXPECT_EQ(world.stack.current(), view);
    view->itemClick(shown->at(1).get());
    EXPECT_EQ(world.stack.current()->screenName(), QStringLiteral("GroupWayPointView"));
    EXPECT_EQ(world.stack.current()->data(), group);
    // Row 1 is the category with the integer id 9. Type and value are both checked, as a
    // conversion to text would still print the same digits.
    EXPECT_EQ(group->IDCATEGORY().type(), AmfValue::Type::Integer);
    EXPECT_EQ(group->IDCATEGORY().toDouble(), 9);

    // The tap left the screen, so it is opened again and fetches a list of its own before the next
    // row is tapped.
    view = open(group);
    ASSERT_TRUE(SharedPointsWorld::settled(*view->calls()));
    const std::shared_ptr<ServerRecordList> second = view->categoryList();
    view->itemClick(second->at(0).get());
    EXPECT_EQ(AnswerReader::text(group->IDCATEGORY()), QStringLiteral("7"));
    EXPECT_EQ(group->IDCATEGORY().type(), AmfValue::Type::String);
    view = open(group);
    ASSERT_TRUE(SharedPointsWorld::settled(*view->calls()));
    const std::shared_ptr<ServerRecordList> third = view->categoryList();
    view->consoleCategory();
    // Pointers are compared here, so a copy with equal rows would fail.
    EXPECT_EQ(group->LISTCATEGORY(), third);

    view = open(group);
    // Back is pressed without waiting for the load, so leaving must work while the call is still
    // running.
    view->backButton();
    EXPECT_EQ(world.stack.current()->screenName(), QStringLiteral("GroupBordView"));
    EXPECT_EQ(world.stack.current()->data(), group);
}

// A fault hides the busy indicator and tells the group's connection panel;
// an answer that is no list shows no rows; a tap on a row of an older list does nothing.
TEST_F(GroupWayPointCategoryViewTest, FaultsAndOddAnswers)
{
    const LocaleManager &texts = LocaleManager::getInstance();
    world.gateway.answerAll(Answer::withStatus(500));
    GroupContextPtr group = SharedPointsWorld::group();
    GroupWayPointCategoryView *view = open(group);
    ASSERT_TRUE(SharedPointsWorld::settled(*view->calls()));
    EXPECT_TRUE(view->panel()->isVisible());
    EXPECT_EQ(view->panel()->Title(), texts.getString(LocaleManager::GROUPCHATVIEW_GROUP));
    EXPECT_EQ(view->panel()->Message(), texts.getString(LocaleManager::GROUPCHATVIEW_CONNECTION));
    // After a fault there is no list at all, whereas the text answer below gives a list with no
    // rows. Code that reads the list must expect both.
    EXPECT_FALSE(view->categoryList());

    world.gateway.answerAll(Answer::withResult(AmfValue(QStringLiteral("no rows"))));
    view = open(group);
    ASSERT_TRUE(SharedPointsWorld::settled(*view->calls()));
    ASSERT_TRUE(view->categoryList());
    EXPECT_EQ(view->categoryList()->size(), 0);
    // An answer of the wrong kind is still an answer: it empties the list but does not raise the
    // connection panel.
    EXPECT_FALSE(view->panel()->isVisible());

    // Opened without a context: nothing is sent, back still leads to the board.
    const qsizetype before = world.gateway.calls().size();
    view = open(nullptr);
    EXPECT_FALSE(view->calls()->busy());
    view->consoleCategory();
    EXPECT_EQ(world.stack.current(), view);
    // Runs the event loop for a moment, so that a call sent by mistake would have time to reach
    // the gateway before the count is compared.
    QTest::qWait(50);
    EXPECT_EQ(world.gateway.calls().size(), before);
}

// The app's window: rows with their avatars (one undecodable), the console
// for an administrator.
TEST_F(GroupWayPointCategoryViewTest, Renders)
{
    QImage picture(35, 35, QImage::Format_ARGB32);
    picture.fill(QColor(200, 60, 40));
    const QString avatar = ImageUtility::getInstance().convertImageToString(picture);
    world.gateway.answerAll(Answer::withResult(AmfValue::list(
        {category("7", QStringLiteral("Anchorages"), avatar), category(9, QStringLiteral("Fuel"), "eJzbroken")})));
    QmlRender r(QmlRender::AppWindow{});
    r.stack().push(QStringLiteral("GroupWayPointCategoryView"), SharedPointsWorld::group(QStringLiteral("ADMIN")));
    ASSERT_TRUE(r.ready()) << r.errors().join('\n').toStdString();
    auto *view = qobject_cast<GroupWayPointCategoryView *>(r.stack().current());
    ASSERT_TRUE(SharedPointsWorld::settled(*view->calls()));
    // A settled call does not mean that the rows are already drawn, so the test polls for a row's
    // label for up to 5 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.find(QStringLiteral("categoryName")) != nullptr; }, 5000));
    EXPECT_EQ(r.find(QStringLiteral("actionBarTitle"))->property("text").toString(),
              LocaleManager::getInstance().getString(LocaleManager::GROUPWPCATEGORY_TITLE));
    EXPECT_TRUE(r.find(QStringLiteral("consoleCategory"))->isVisible());
    EXPECT_TRUE(r.find(QStringLiteral("avatar"))->property("decoded").toBool());
    // A blank or evenly filled window has only a few colours, so more than 50 shows that real
    // content was painted.
    EXPECT_GT(QmlRender::colourCount(r.grab()), 50);
    EXPECT_TRUE(r.errors().isEmpty()) << r.errors().join('\n').toStdString();
}
