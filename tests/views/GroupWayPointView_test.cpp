/*
 * Checks the list of one category's points: its order by distance, its search, its taps and its
 * behaviour on faults. The screen loads on opening and puts its own add row in front of what the
 * server sends; a search fetches the list anew through the same set of calls. Distances are
 * measured from the user's position held in ConstVar, which SetUp fixes before a screen opens.
 * Tests compare whole lists as one line of names, so order and content are checked together.
 */
#include <gtest/gtest.h>

#include <QQuickItem>

#include "SharedPointsWorld.h"
#include "components/Alert.h"
#include "fixtures/QmlRender.h"
#include "services/records/GroupPointRecord.h"
#include "utility/ConstVar.h"
#include "utility/WayPointsOBJ.h"
#include "views/GroupWayPointView.h"

using Answer = LoopbackAmfGateway::Answer;

namespace {
AmfValue point(const QString &name, const AmfValue &lat, const AmfValue &lon, const AmfValue &sync = {})
{
    QList<QPair<QString, AmfValue>> fields{{"IDWAYPOINTS", "31"}, {"CNOME", name}, {"LAT", lat},
                                           {"LON", lon},          {"IDUSER", 4},   {"REQUSER", "4"}};
    // The sync field is added only when a value is given, so a row without it really lacks the
    // field and does not carry an empty one.
    if (!sync.isUndefined())
        fields.append({"sync", sync});
    return AmfValue(AmfObject::dynamic(fields));
}

// Server rows carry their name in CNOME, while the add row has it in "name"; trying both puts the
// two kinds into one text such as "ADDPOINT,Fuel dock".
std::string names(const ServerRecordList &list)
{
    QStringList out;
    for (const auto &row : list)
        out << (row->contains(QStringLiteral("CNOME")) ? row->text(QStringLiteral("CNOME"))
                                                       : row->text(QStringLiteral("name")));
    return out.join(QLatin1Char(',')).toStdString();
}

class GroupWayPointViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // With the user at 43 north and 10 east and the test points on the same meridian, a
        // distance depends on the latitude alone.
        ConstVar::getInstance().setMyLatitudine(43.0);
        ConstVar::getInstance().setMyLongitudine(10.0);
    }
    GroupWayPointView *open(GroupContextPtr group)
    {
        return world.open<GroupWayPointView>(QStringLiteral("GroupWayPointView"), std::move(group));
    }
    SharedPointsWorld world;
};
}

// One mile north is about 0.01447 degrees: A at 1.0, B and C both at 0.2
// miles come as add row, B, C, A; an unreadable position and the own one count as
// 0 and lead.
TEST_F(GroupWayPointViewTest, ListsTheCategoryNearestFirstUnderTheAddRow)
{
    // One degree is taken as 69.09 miles, so B and C lie 0.2 / 69.09 = 0.0029 degrees north, and
    // "far", a whole degree away, comes to about 69 miles.
    const double mile = 1 / 69.09;
    world.gateway.answerAll(Answer::withResult(AmfValue::list({
        point("A", QString::number(43.0 + mile, 'f', 8), "10"),
        point("B", QString::number(43.0 + 0.2 * mile, 'f', 8), "10"),
        point("C", QString::number(43.0 + 0.2 * mile, 'f', 8), "10"),
        point("far", "44", "10"),
        point("unreadable", "north", "10"),
        point("here", "43", "10"),
    })));
    GroupWayPointView *view = open(SharedPointsWorld::group());
    // The add row is there before the server has answered, so the list is not empty even while
    // loading.
    EXPECT_EQ(names(view->pointList()), "ADDPOINT");
    ASSERT_TRUE(SharedPointsWorld::settled(*view->calls()));
    // Equal distances keep the order in which the server sent them: "unreadable" before "here",
    // both at 0, and B before C. A sort that does not preserve ties could swap them.
    EXPECT_EQ(names(view->pointList()), "ADDPOINT,unreadable,here,B,C,A,far");
    // Index 5 is A, counted with the add row at 0; its distance is stored on the row itself.
    EXPECT_NEAR(view->pointList().at(5)->value(QStringLiteral("distanza")).toDouble(), 1.0, 0.01);

    const auto &sent = world.gateway.calls().last();
    EXPECT_EQ(sent.destination, QStringLiteral("GroupWayPoints"));
    EXPECT_EQ(sent.operation, QStringLiteral("loadALL"));
    ASSERT_EQ(sent.arguments.size(), 3);
    EXPECT_EQ(sent.arguments[0].toString(), QStringLiteral("crew@example.org"));
    EXPECT_EQ(sent.arguments[1].toString(), QStringLiteral("pw-1"));
    EXPECT_TRUE(sent.arguments[2].isNumber());
    EXPECT_EQ(sent.arguments[2].toDouble(), 7);
}

// Blanks go to the server as typed; an empty text loads the whole category;
// a search while a load runs starts nothing.
TEST_F(GroupWayPointViewTest, SearchSendsTheTextAsTyped)
{
    world.gateway.answerAll(Answer::withResult(AmfValue::list({point("Fuel dock", "43.01", "10")})));
    GroupWayPointView *view = open(SharedPointsWorld::group());
    ASSERT_TRUE(SharedPointsWorld::settled(*view->calls()));
    // Two blanks are a search like any other, since the text is not trimmed, and the signs % and _
    // pass through unescaped. Only the empty text changes the operation.
    const struct {
        const char *typed;
        const char *operation;
    } cases[] = {{"  ", "loadSearch"}, {" dock%_", "loadSearch"}, {"", "loadALL"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        view->search(QString::fromUtf8(c.typed));
        // Sent while the first search is still running. If it were accepted, the operation, the
        // text or the total number of calls checked below would be wrong.
        view->search(QStringLiteral("second tap"));
        ASSERT_TRUE(SharedPointsWorld::settled(*view->calls()));
        const auto &sent = world.gateway.calls().last();
        EXPECT_EQ(sent.operation, QString::fromLatin1(c.operation));
        if (sent.operation == QStringLiteral("loadSearch")) {
            ASSERT_EQ(sent.arguments.size(), 4);
            EXPECT_EQ(sent.arguments[3].toString(), QString::fromUtf8(c.typed));
        }
        EXPECT_EQ(names(view->pointList()), "ADDPOINT,Fuel dock");
    }
    // One load on opening plus one call for each of the three cases.
    EXPECT_EQ(world.gateway.calls().size(), 4);
}

// The add row tags the context and opens the add screen; a point goes on the
// context as the tapped row itself; faults tell the connection panel.
TEST_F(GroupWayPointViewTest, TapsAndFaults)
{
    world.gateway.answerAll(Answer::withResult(AmfValue::list({point("Fuel dock", "43.01", "10", "true")})));
    GroupContextPtr group = SharedPointsWorld::group();
    GroupWayPointView *view = open(group);
    ASSERT_TRUE(SharedPointsWorld::settled(*view->calls()));
    // Holding the row by its shared pointer keeps it alive after the tap and allows the check
    // below that the context got this very object.
    const ServerRecordPtr tapped = view->pointList().at(1);
    view->itemClick(tapped.get());
    EXPECT_EQ(world.stack.current()->screenName(), QStringLiteral("GroupWayPointPointView"));
    EXPECT_EQ(world.stack.current()->data(), group);
    EXPECT_EQ(group->waypointsSelect(), tapped);
    EXPECT_EQ(AnswerReader::text(group->waypointsSelect()->IDWAYPOINTS()), QStringLiteral("31"));

    view = open(group);
    // The add row is tapped without waiting for the load, because it does not depend on the
    // answer.
    view->itemClick(view->pointList().at(0).get());
    EXPECT_EQ(world.stack.current()->screenName(), QStringLiteral("GroupWayPointAddPointView"));
    // This tag is a text of its own and not the name of a screen: it reads GroupWayPointsView,
    // whereas the list screen is GroupWayPointView.
    EXPECT_EQ(group->view(), QStringLiteral("GroupWayPointsView"));

    world.gateway.answerAll(Answer::withFault("Server.Error", "down"));
    view = open(group);
    ASSERT_TRUE(SharedPointsWorld::settled(*view->calls()));
    EXPECT_TRUE(view->panel()->isVisible());
    // After a fault the add row remains, so a point can still be added.
    EXPECT_EQ(names(view->pointList()), "ADDPOINT");

    view->backButton();
    EXPECT_EQ(world.stack.current()->screenName(), QStringLiteral("GroupWayPointCategoryView"));
    EXPECT_EQ(world.stack.current()->data(), group);
}

TEST_F(GroupWayPointViewTest, Renders)
{
    // One row has a sync value and the other has none, and the second name contains markup, so one
    // picture covers both kinds of row.
    world.gateway.answerAll(Answer::withResult(
        AmfValue::list({point("Fuel dock", "43.01", "10", "true"), point("<b>Old pier</b>", "43.02", "10")})));
    QmlRender r(QmlRender::AppWindow{});
    r.stack().push(QStringLiteral("GroupWayPointView"), SharedPointsWorld::group());
    ASSERT_TRUE(r.ready()) << r.errors().join('\n').toStdString();
    auto *view = qobject_cast<GroupWayPointView *>(r.stack().current());
    ASSERT_TRUE(SharedPointsWorld::settled(*view->calls()));
    // The rows are created some time after the answer has been handled, so the test waits for the
    // first label before it looks for the other items.
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.find(QStringLiteral("pointName")) != nullptr; }, 5000));
    for (const char *name : {"searchInput", "searchButton", "addPicture", "sync", "backButton", "baseMenu"})
        EXPECT_NE(r.find(QString::fromLatin1(name)), nullptr) << name;
    // Server text shows as typed, never as markup.
    EXPECT_EQ(r.find(QStringLiteral("pointName"))->property("textFormat").toInt(), int(Qt::PlainText));
    EXPECT_GT(QmlRender::colourCount(r.grab()), 50);
    EXPECT_TRUE(r.errors().isEmpty()) << r.errors().join('\n').toStdString();
}
