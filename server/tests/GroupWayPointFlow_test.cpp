// A member shares a point through the category and point screens against the
// stand-in, and another member finds it there; its creator alone of the
// members may change it.
#include <gtest/gtest.h>

#include <QTest>

#include "StandInServerTest.h"
#include "fixtures/FakeServices.h"
#include "fixtures/StoreReload.h"
#include "platform/remoting/AmfArray.h"
#include "platform/remoting/AsyncToken.h"
#include "services/AnswerReader.h"
#include "services/Group/Group.h"
#include "services/GroupWayPoints/GroupWayPoints.h"
#include "services/GroupWayPointsCategory/GroupWayPointsCategory.h"
#include "services/UserService/UserService.h"
#include "services/records/GroupContext.h"
#include "utility/ConstVar.h"
#include "utility/ProfileOBJ.h"
#include "utility/SettingObj.h"
#include "views/GroupWayPointAddPointView.h"
#include "views/GroupWayPointCategoryView.h"
#include "views/GroupWayPointPointView.h"
#include "views/GroupWayPointView.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"

namespace {
// Two accounts with separate jobs: this one makes the group, the category and the first point
// through direct calls, while the crew account joins the group and then drives the screens.
const QString kOwner = QStringLiteral("owner@example.org");
const QString kOwnerPw = QStringLiteral("owner-pass");
const QString kCrew = QStringLiteral("crew@example.org");
const QString kCrewPw = QStringLiteral("crew-pass");

// Waits up to 20 seconds for the screen's remote calls to finish and returns false on a timeout.
// It returns true at once when nothing is pending, so call it after the action that starts the
// request.
bool settled(RemoteCalls *calls)
{
    // qWaitFor keeps the event loop running while it polls. A plain sleep would hold back the very
    // answers it waits for.
    return QTest::qWaitFor([&] { return !calls->busy(); }, 20000);
}

class GroupWayPointFlowTest : public StandInServerTest
{
};
}

// The owner's group, category and first point are set up through the proxies, then the member
// walks from categories to the point list, adds a point, searches, renames it and deletes it.
// Screens follow one another on the stack, so stack.current() is read again after each step that
// changes the screen.
TEST_F(GroupWayPointFlowTest, AMemberSharesAPointThatTheOthersFindNearestFirst)
{
    // Declared before the screen stack, so it is destroyed after the stack and its screens.
    FakeServices fakes;
    registerScreens();
    reloadStores();
    SettingObj::getInstance().setCoordinatePrefrence(ConstVar::Deg);
    // The boat's position decides two later checks: the add screen must offer latitude 42.1, and
    // the point list is ordered by distance from here.
    ConstVar::getInstance().setMyLatitudine(42.1);
    ConstVar::getInstance().setMyLongitudine(11.8);

    // The owner's group with one category, and a member who joined it.
    UserService users(&owner);
    // The answers are not checked here. A missing owner account would show as a refused
    // createGroup, a missing crew account as an answer other than USER from requestInvite.
    CALL(users, createAccount, kOwner, kOwnerPw);
    CALL(users, createAccount, kCrew, kCrewPw);
    Group groups(&owner);
    ASSERT_TRUE(AnswerReader::flag(
        CALL(groups, createGroup, kOwner, kOwnerPw, "Harbour crew", "Open to all", "", "Roma", "Italia", "", 1)));
    const QList<AmfValue> listed = AnswerReader::rows(CALL(groups, loadALL));
    // The server holds just this one group, which is why listed[0] can stand for it from here on.
    ASSERT_EQ(listed.size(), 1);
    // USER means membership at once: a group created with type 1 needs no invitation to be
    // accepted first.
    ASSERT_EQ(CALL(groups, requestInvite, kCrew, kCrewPw, listed[0][QStringLiteral("IDGROUP")]), AmfValue("USER"));
    GroupWayPointsCategory categories(&owner);
    // requestInvite took the id as it came in the row; the category and point calls are given it
    // as a number.
    const AmfValue groupNumber = AnswerReader::asNumber(listed[0][QStringLiteral("IDGROUP")]);
    // The closing -1 asks for a new category. An existing id in its place would change that
    // category and answer UPDATE.
    ASSERT_EQ(CALL(categories, save, kOwner, kOwnerPw, "Anchorages", "", groupNumber, -1), AmfValue("INSERT"));
    const QList<AmfValue> filed = AnswerReader::rows(CALL(categories, loadALL, groupNumber));
    ASSERT_EQ(filed.size(), 1);
    const AmfValue category = AnswerReader::asNumber(filed[0][QStringLiteral("IDCATEGORY")]);
    GroupWayPoints points(&owner);
    // Far bay has the boat's longitude and lies 42.6 - 42.1 = 0.5 degrees north of it, about 30
    // nautical miles, so its distance is clearly greater than that of a point at the boat.
    ASSERT_TRUE(AnswerReader::flag(
        CALL(points, save, kOwner, kOwnerPw, "Far bay", "42.6", "11.8", "", groupNumber, category, -1)));

    // The member, as the group detail leaves the context at the board.
    ProfileOBJ::getInstance().setProfile(kCrew, kCrewPw);
    auto group = std::make_shared<GroupContext>(listed[0]);
    // The same role that requestInvite answered above. The board screen is skipped here, so the
    // test puts it into the context itself.
    group->setRUOLO(QStringLiteral("USER"));
    ScreenStack stack;
    stack.push(QStringLiteral("GroupWayPointCategoryView"), group);
    auto *list = qobject_cast<GroupWayPointCategoryView *>(stack.current());
    ASSERT_TRUE(settled(list->calls()));
    // With the role USER the category screen hides its console.
    EXPECT_FALSE(list->consoleVisible());
    ASSERT_TRUE(list->categoryList());
    ASSERT_EQ(list->categoryList()->size(), 1);
    EXPECT_EQ(list->categoryList()->at(0)->text(QStringLiteral("CNOME")), QStringLiteral("Anchorages"));
    // The click gets a borrowed pointer to a row that the list owns, and puts the point list on
    // top of the stack.
    list->itemClick(list->categoryList()->at(0).get());

    auto *shared = qobject_cast<GroupWayPointView *>(stack.current());
    ASSERT_NE(shared, nullptr);
    ASSERT_TRUE(settled(shared->calls()));
    // Two rows for one stored point: row 0 is the entry for adding a point, row 1 is Far bay. This
    // offset of one holds for each later index into pointList().
    ASSERT_EQ(shared->pointList().size(), 2);
    shared->itemClick(shared->pointList().at(0).get());

    auto *add = qobject_cast<GroupWayPointAddPointView *>(stack.current());
    ASSERT_NE(add, nullptr);
    // The add screen starts with the boat's latitude. The test leaves the coordinates alone, so
    // the new point is saved at the boat.
    EXPECT_EQ(add->latitude(), QStringLiteral("42.1"));
    add->setNome(QStringLiteral("Cala Spalmatore"));
    add->setNote(QStringLiteral("sand, 6 m"));
    add->save();
    // Leaving the screen is the sign that the save was answered. From here add is compared as an
    // address and not used again, as the screen may be gone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return stack.current() != add; }, 20000));

    // Back on the list, the new point first: it lies at the boat.
    shared = qobject_cast<GroupWayPointView *>(stack.current());
    ASSERT_NE(shared, nullptr);
    ASSERT_TRUE(settled(shared->calls()));
    ASSERT_EQ(shared->pointList().size(), 3);
    // The new point is at distance zero and comes before Far bay, although it was saved later.
    EXPECT_EQ(shared->pointList().at(1)->text(QStringLiteral("CNOME")), QStringLiteral("Cala Spalmatore"));
    EXPECT_EQ(shared->pointList().at(2)->text(QStringLiteral("CNOME")), QStringLiteral("Far bay"));
    // The lower-case text matches "Cala Spalmatore" in the middle of the name and without regard
    // to case.
    shared->search(QStringLiteral("spalm"));
    ASSERT_TRUE(settled(shared->calls()));
    // The add row stays during a search, so one match gives two rows.
    EXPECT_EQ(shared->pointList().size(), 2);

    // The owner finds it too.
    const QList<AmfValue> seen = AnswerReader::rows(CALL(points, loadALL, kOwner, kOwnerPw, category));
    // The proxy's rows carry no add row, so two points are two rows here, against three on the
    // screen.
    ASSERT_EQ(seen.size(), 2);
    // The three fields must match within one row, at whatever place the server lists it.
    bool found = false;
    for (const AmfValue &row : seen)
        found = found
            || (row[QStringLiteral("CNOME")] == AmfValue("Cala Spalmatore")
                && row[QStringLiteral("NOTE")] == AmfValue("sand, 6 m")
                && row[QStringLiteral("LAT")] == AmfValue("42.1"));
    EXPECT_TRUE(found);

    // The member created the new point: its detail offers the change menu,
    // the owner's point does not (the group's administrator would see both).
    shared->search(QString());
    // The empty search text lifts the filter, which brings Far bay back for the next click.
    ASSERT_TRUE(settled(shared->calls()));
    ASSERT_EQ(shared->pointList().size(), 3);
    shared->itemClick(shared->pointList().at(2).get());
    auto *detail = qobject_cast<GroupWayPointPointView *>(stack.current());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->nome(), QStringLiteral("Far bay"));
    // The point belongs to the owner and the member's role is USER, so neither ground for changing
    // it applies.
    EXPECT_FALSE(detail->adminMenu());
    detail->backButton();
    shared = qobject_cast<GroupWayPointView *>(stack.current());
    // The list is waited for again after going back, because its rows are used by index right
    // away.
    ASSERT_TRUE(settled(shared->calls()));
    shared->itemClick(shared->pointList().at(1).get());
    detail = qobject_cast<GroupWayPointPointView *>(stack.current());
    ASSERT_NE(detail, nullptr);
    // An assertion that stops the test, since the change and the delete below depend on this
    // right.
    ASSERT_TRUE(detail->adminMenu());
    detail->setNome(QStringLiteral("Cala Spalmatore nord"));
    detail->update();
    ASSERT_TRUE(QTest::qWaitFor([&] { return stack.current() != detail; }, 20000));
    shared = qobject_cast<GroupWayPointView *>(stack.current());
    ASSERT_NE(shared, nullptr);
    ASSERT_TRUE(settled(shared->calls()));
    ASSERT_EQ(shared->pointList().size(), 3);
    // A new name does not move the point: it is still at the boat and keeps row 1.
    EXPECT_EQ(shared->pointList().at(1)->text(QStringLiteral("CNOME")), QStringLiteral("Cala Spalmatore nord"));

    shared->itemClick(shared->pointList().at(1).get());
    detail = qobject_cast<GroupWayPointPointView *>(stack.current());
    ASSERT_NE(detail, nullptr);
    detail->deletePoint();
    ASSERT_TRUE(QTest::qWaitFor([&] { return stack.current() != detail; }, 20000));
    shared = qobject_cast<GroupWayPointView *>(stack.current());
    ASSERT_NE(shared, nullptr);
    ASSERT_TRUE(settled(shared->calls()));
    ASSERT_EQ(shared->pointList().size(), 2);
    // With the nearer point deleted, Far bay moves up from row 2 to row 1, behind the add row.
    EXPECT_EQ(shared->pointList().at(1)->text(QStringLiteral("CNOME")), QStringLiteral("Far bay"));
}
