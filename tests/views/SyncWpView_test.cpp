/*
 * Drives the screen of a single stored set: loading it into the local stores, deleting it on the
 * server, and showing its label and count. A test puts the server's reply in answer, open() pushes
 * the screen with a record, and settle() waits until the call has ended or the screen has been
 * left. The fixture starts with one local waypoint and one local route, so a test can see which
 * list was replaced and which was kept. Results are compared in memory and again after a reload
 * from storage.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "database/SQLParams.h"
#include "fixtures/FakeServices.h"
#include "fixtures/LoopbackAmfGateway.h"
#include "fixtures/QmlRender.h"
#include "fixtures/StoreReload.h"
#include "module/RoutePoint.h"
#include "module/WayPoint.h"
#include "platform/remoting/AmfObject.h"
#include "services/records/SyncSetRecord.h"
#include "utility/BuildConfig.h"
#include "utility/LocaleManager.h"
#include "utility/ProfileOBJ.h"
#include "utility/RoutePointsOBJ.h"
#include "utility/WayPointsOBJ.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"
#include "views/SyncWpView.h"

using Answer = LoopbackAmfGateway::Answer;
using Call = LoopbackAmfGateway::Call;

namespace {

const QString E = QStringLiteral("sailor@example.org");
const QString P = QStringLiteral("pw");
const QString declaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n");

// Points stand directly below the root as waypoint elements. Their names differ from those of the
// local points, so a replaced list can be told from a kept one.
const QString waypointSet = declaration
    + "<root>\n  <waypoint>\n    <name>Old A</name>\n    <latitude>42.1</latitude>\n    <longitude>10.1</longitude>\n"
      "    <note>n</note>\n    <sync>true</sync>\n  </waypoint>\n  <waypoint>\n    <name>Old B</name>\n"
      "    <latitude>42.2</latitude>\n    <longitude>10.2</longitude>\n    <note/>\n    <sync>true</sync>\n"
      "  </waypoint>\n</root>";
// A route set has a source element below the root instead. That structure marks it as a route set,
// even when it holds no items.
const QString routeSet = declaration
    + "<root><source><item><name>Old route</name><note>r</note><sync>false</sync><waypoints><source>"
      "<item><name>R1</name><latitude>43</latitude><longitude>11</longitude><note/><sync>false</sync></item>"
      "<item><name>R2</name><latitude>43.1</latitude><longitude>11.1</longitude><note/><sync>false</sync></item>"
      "</source></waypoints></item></source></root>";

QString text(const char *key)
{
    return LocaleManager::getInstance().getString(QString::fromLatin1(key));
}

class SyncWpViewTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        registerScreens();
        ASSERT_TRUE(gateway.start());
        BuildConfig::setValue("SERVER_BASE", gateway.serverBase());
        // Load and delete get the test's answer, read at the time of the call. Everything else
        // gets an empty list, which the list screen needs when a delete leads back to it.
        gateway.setScript([this](const Call &call) {
            return call.operation == QLatin1String("FileSync") || call.operation == QLatin1String("deleteFileSync")
                ? answer
                : Answer::withResult(AmfValue::list({}));
        });
        reset();
        LocaleManager::getInstance().setInglese();
        ProfileOBJ::getInstance().setAccount(E, P);
    }
    // Stores holding one local waypoint and one local route, in memory and stored.
    void reset()
    {
        stack.push(QStringLiteral("MenuView"));
        SQLParams::getInstance().dropTable();
        reloadStores();
        // With the placeholder that the store keeps in front, the waypoint list now has two
        // entries. The route list has no placeholder and holds just the one route.
        waypoints.addWayPoint(std::make_shared<WayPoint>("Local", "40", "9", "", "false"));
        auto route = std::make_shared<RoutePoint>("Local route", "", "false");
        route->addWaypoint(std::make_shared<WayPoint>("L1", "40", "9"));
        routes.addRoutePoint(route);
        routes.save();
    }

    SyncWpView *open(const AmfValue &id)
    {
        // The label stays the same whatever the set holds. The id keeps the type it was given,
        // which the load and delete tests check in the call they see.
        set = std::make_shared<SyncSetRecord>(AmfObject::dynamic(
            {{"IDSYNC", id}, {"CDESCRIZIONE", "SYNC 12.34"}, {"NCOUNT", "3"}, {"DINSERT", AmfValue::number(1.7e12)}}));
        stack.push(QStringLiteral("SyncWpView"), set);
        return qobject_cast<SyncWpView *>(stack.current());
    }
    // Waits until the screen's call has ended: it left, or it is idle.
    void settle(SyncWpView *view)
    {
        // The screen may be deleted when it is left, and the QPointer then turns null. The
        // comparison with the current screen comes first, so busy() is asked only while the view
        // is still the one shown.
        const QPointer<Screen> shown = view;
        ASSERT_TRUE(QTest::qWaitFor([&] { return stack.current() != shown || !view->calls()->busy(); }, 10000));
    }
    static QStringList names(const WayPointsOBJ &store)
    {
        QStringList out;
        for (const auto &wp : store.waypoints)
            out << wp->name();
        return out;
    }
    static QStringList names(const RoutePointsOBJ &store)
    {
        QStringList out;
        for (const auto &r : store.route)
            out << r->name();
        return out;
    }

    FakeServices fakes;
    LoopbackAmfGateway gateway;
    ScreenStack stack;
    Answer answer;
    std::shared_ptr<SyncSetRecord> set;
    WayPointsOBJ &waypoints = WayPointsOBJ::getInstance();
    RoutePointsOBJ &routes = RoutePointsOBJ::getInstance();
};

const QString ADDPOINT = WayPointsOBJ::placeholderName;

} // namespace

TEST_F(SyncWpViewTest, ASetReplacesTheListOfItsKindAndLeavesTheOtherAsItWas)
{
    const struct {
        const char *name;
        AmfValue id;
        QString document;
        QStringList waypoints, routes;
    } cases[] = {
        {"a waypoint set, id a number", AmfValue(7), waypointSet, {ADDPOINT, "Old A", "Old B"}, {"Local route"}},
        {"a route set, id a text", AmfValue("8"), routeSet, {ADDPOINT, "Local"}, {"Old route"}},
        {"an upload of no points is a waypoint set", AmfValue(9), declaration + "<root/>", {ADDPOINT}, {"Local route"}},
        {"an upload of no routes is a route set",
         AmfValue(10),
         declaration + "<root>\n  <source/>\n</root>",
         {ADDPOINT, "Local"},
         {}},
    };
    // The kind is decided by the document and not by the label, as open() gives a route set the
    // waypoint label too. An empty root clears the waypoints down to the placeholder, while a root
    // with an empty source clears the routes.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        answer = Answer::withResult(AmfValue(c.document));
        SyncWpView *view = open(c.id);
        view->loadButton();
        settle(view);

        // The load is still the newest call here, because the waypoint screen that follows is not
        // expected to make one of its own.
        const Call call = gateway.calls().last();
        EXPECT_EQ(call.destination, "WayPointSync");
        EXPECT_EQ(call.operation, "FileSync");
        ASSERT_EQ(call.arguments.size(), 3);
        EXPECT_EQ(call.arguments[0], AmfValue(E));
        EXPECT_EQ(call.arguments[1], AmfValue(P));
        EXPECT_EQ(call.arguments[2], c.id);
        // The id has to go back in the type it came in: 7 stays a number and "8" stays a text.
        EXPECT_EQ(call.arguments[2].type(), c.id.type());

        // A route set leads to the same screen as a waypoint set.
        EXPECT_EQ(stack.current()->screenName(), "WayPointsView");
        EXPECT_EQ(stack.current()->data(), nullptr);
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(pass ? "stored" : "in memory");
            EXPECT_EQ(names(waypoints), c.waypoints);
            EXPECT_EQ(names(routes), c.routes);
            // After this reload the second pass compares what was stored; an import that changed
            // only the memory would fail there.
            reloadStores();
        }
    }
}

TEST_F(SyncWpViewTest, ARouteSetBringsItsPointsBackInOrder)
{
    answer = Answer::withResult(AmfValue(routeSet));
    SyncWpView *view = open(3);
    view->loadButton();
    settle(view);
    // The local route is gone and the loaded one took its place. Its points must keep the
    // document's order, R1 before R2, and their coordinates are kept as texts.
    ASSERT_EQ(routes.route.size(), 1);
    const RoutePointPtr route = routes.route.at(0);
    ASSERT_EQ(route->waypoints.size(), 2);
    EXPECT_EQ(route->waypoints.at(0)->name(), "R1");
    EXPECT_EQ(route->waypoints.at(1)->latitude(), "43.1");
}

TEST_F(SyncWpViewTest, AnUnreadableOrForeignSetChangesNothingAndSaysSo)
{
    const struct {
        const char *name;
        Answer answer;
        const char *message;
    } cases[] = {
        {"not XML", Answer::withResult(AmfValue("<root><waypoint>")), LocaleManager::SYNCVIEW_LATER},
        {"empty text", Answer::withResult(AmfValue("")), LocaleManager::SYNCVIEW_LATER},
        {"no text", Answer::withResult(AmfValue(42)), LocaleManager::SYNCVIEW_LATER},
        {"null", Answer::withResult(AmfValue(nullptr)), LocaleManager::SYNCVIEW_LATER},
        {"another document", Answer::withResult(AmfValue("<html><body>error</body></html>")),
         LocaleManager::SYNCVIEW_LATER},
        {"waypoints beside other elements",
         Answer::withResult(AmfValue("<root><waypoint><name>X</name></waypoint><item/></root>")),
         LocaleManager::SYNCVIEW_LATER},
        {"server fault", Answer::withFault("Server.Error", "no"), LocaleManager::GROUPCHATVIEW_CONNECTION},
        {"HTTP error", Answer::withStatus(500), LocaleManager::GROUPCHATVIEW_CONNECTION},
    };
    // There are two kinds of failure. An answer that arrives but cannot be read as a set asks the
    // user to try later, while a fault or HTTP error reports the connection. A single foreign
    // element next to a waypoint is enough to refuse the whole set.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        answer = c.answer;
        SyncWpView *view = open(5);
        view->loadButton();
        settle(view);
        // Asserted before the view is used again, since the pointer may no longer be valid once
        // the screen has been left.
        ASSERT_EQ(stack.current(), view);
        EXPECT_TRUE(view->alert()->isVisible());
        EXPECT_EQ(view->alert()->Title(), text(LocaleManager::SYNCVIEW_SYNC));
        EXPECT_EQ(view->alert()->Message(), text(c.message));
        // The second pass shows that a refused set has not touched the storage either.
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(pass ? "stored" : "in memory");
            EXPECT_EQ(names(waypoints), (QStringList{ADDPOINT, "Local"}));
            EXPECT_EQ(names(routes), QStringList{"Local route"});
            reloadStores();
        }
    }
}

TEST_F(SyncWpViewTest, DeleteSendsTheIdAndLeavesForTheListOnceAnswered)
{
    const struct {
        const char *name;
        Answer answer;
        bool leaves;
    } cases[] = {
        {"deleted", Answer::withResult(AmfValue(true)), true},
        {"refused: the set shows again in the list", Answer::withResult(AmfValue(false)), true},
        {"server fault", Answer::withFault("Server.Error", "no"), false},
    };
    // Any proper answer leaves the screen, even false, and the list that follows shows what the
    // server still has. Only a failed call keeps the user here with a message.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        answer = c.answer;
        SyncWpView *view = open("12");
        view->deleteButton();
        // Tested before events run, while the delete cannot have been answered yet.
        EXPECT_TRUE(view->calls()->pending(SyncWpView::deleteKey));
        settle(view);
        // Leaving makes the list screen send its own call, so the delete need not be the last one
        // and is looked up by name. If there is none, the empty Call has no arguments and the size
        // check below fails.
        const Call call = [&] {
            for (const Call &one : gateway.calls())
                if (one.operation == "deleteFileSync")
                    return one;
            return Call{};
        }();
        ASSERT_EQ(call.arguments.size(), 3);
        EXPECT_EQ(call.arguments[0], AmfValue(E));
        EXPECT_EQ(call.arguments[2], AmfValue("12"));
        EXPECT_EQ(call.arguments[2].type(), AmfValue::Type::String);
        if (c.leaves) {
            EXPECT_EQ(stack.current()->screenName(), "SyncView");
        } else {
            ASSERT_EQ(stack.current(), view);
            EXPECT_EQ(view->alert()->Message(), text(LocaleManager::GROUPCHATVIEW_CONNECTION));
            // Back leads to the list, with no data.
            view->backButton();
            EXPECT_EQ(stack.current()->screenName(), "SyncView");
            EXPECT_EQ(stack.current()->data(), nullptr);
        }
    }
}

TEST_F(SyncWpViewTest, TheLayoutShowsTheSetAndItsTwoButtons)
{
    QmlRender r(QmlRender::AppWindow{});
    // The label contains markup, which must appear as typed and not be rendered. The fixture's
    // member keeps the record alive while the screen shows it.
    set = std::make_shared<SyncSetRecord>(
        AmfObject::dynamic({{"IDSYNC", 4}, {"CDESCRIZIONE", "SYNC <i>4.00</i>"}, {"NCOUNT", "2"}}));
    r.stack().push(QStringLiteral("SyncWpView"), set);
    ASSERT_TRUE(r.ready()) << r.errors().join('\n').toStdString();
    EXPECT_EQ(r.find("actionBarTitle")->property("text").toString(), "Sync");
    EXPECT_EQ(r.find("descrizione")->property("text").toString(), "SYNC <i>4.00</i>");
    EXPECT_EQ(r.find("descrizione")->property("textFormat").toInt(), int(Qt::PlainText));
    // The upload counted the list's add row.
    EXPECT_EQ(r.find("count")->property("text").toString(), "1");
    EXPECT_EQ(r.find("loadButton")->property("text").toString(), "Load");
    EXPECT_EQ(r.find("deleteButton")->property("text").toString(), "Delete");
    EXPECT_TRUE(r.find("loadButton")->isEnabled());
    EXPECT_GT(QmlRender::colourCount(r.grab()), 50);
}

TEST_F(SyncWpViewTest, TheCountShownIsThePointsOfAWaypointSet)
{
    const struct {
        const char *label;
        AmfValue count;
        const char *shown;
    } cases[] = {
        {"SYNC 1.00", AmfValue("4"), "3"},   {"SYNC 1.00", AmfValue(1), "0"},     {"SYNC ROUTE 1.00", AmfValue(2), ""},
        {"SYNC 1.00", AmfValue("many"), ""}, {"someone else's", AmfValue(3), ""},
    };
    // A waypoint set counted the placeholder, so one is taken off: "4" shows 3, and 1 shows 0.
    // Here the label does decide the kind. A route label, a label of another form or a count that
    // is no number shows nothing.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        set = std::make_shared<SyncSetRecord>(AmfObject::dynamic({{"CDESCRIZIONE", c.label}, {"NCOUNT", c.count}}));
        stack.push(QStringLiteral("SyncWpView"), set);
        EXPECT_EQ(qobject_cast<SyncWpView *>(stack.current())->count(), c.shown);
    }
}
