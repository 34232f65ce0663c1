/*
 * Compares the route list in memory with the document SQLParams keeps for it. The tests build
 * routes with a helper, change them through the store, then empty the list and load again to see
 * what was really written. The store and the database are shared by the whole process, so the
 * fixture clears both before each test.
 */
#include <gtest/gtest.h>

#include "database/SQLParams.h"
#include "utility/RoutePointsOBJ.h"
#include "utility/WayPointsOBJ.h"

namespace {
std::optional<QString> stored()
{
    return SQLParams::getInstance().loadParams(RoutePointsOBJ::documentName);
}

// Points are named after the route plus an index from 0, so a route "Two" with 2 points holds Two0
// and Two1. The record is not in the store until a test adds it.
RoutePointPtr route(const QString &name, const QString &note = {}, int points = 0)
{
    auto r = std::make_shared<RoutePoint>(name, note, "false");
    for (int i = 0; i < points; ++i)
        r->addWaypoint(std::make_shared<WayPoint>(name + QString::number(i), "1.5", "-2", "n", "false"));
    return r;
}

QStringList notes()
{
    QStringList out;
    // One text per route in list order, so a single comparison covers count, order and which of
    // two same-named routes is left.
    for (const RoutePointPtr &r : RoutePointsOBJ::getInstance().route)
        out << r->name() + ":" + r->note();
    return out;
}
}

class RoutesStore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SQLParams::getInstance().dropTable();
        store.removeRoutePointAll();
    }
    RoutePointsOBJ &store = RoutePointsOBJ::getInstance();
};

TEST_F(RoutesStore, SaveAndLoadRoundTrip)
{
    store.load();
    EXPECT_EQ(store.route.size(), 0);
    RoutePointPtr empty = route("Empty", "no points");
    RoutePointPtr two = route("Two", "a & b", 2);
    two->setView("ROUTEVIEW");
    two->waypoints.at(1)->setDistanzaIntermedieRoute("1.250Nmi");
    store.addRoutePoint(empty);
    store.addRoutePoint(two);
    store.save();
    // A route without points still writes its waypoints element, with an empty source inside. The
    // match includes line breaks and indentation.
    EXPECT_TRUE(stored()->contains("<waypoints>\n        <source />\n      </waypoints>")) << stored()->toStdString();
    EXPECT_TRUE(stored()->contains("<distanzaIntermedieRoute>1.250Nmi</distanzaIntermedieRoute>"));
    EXPECT_TRUE(stored()->contains("<view>ROUTEVIEW</view>"));

    // Added without a save: not in the document.
    store.addRoutePoint(route("Unsaved"));
    store.removeRoutePointAll();
    store.load();
    ASSERT_EQ(notes(), (QStringList{"Empty:no points", "Two:a & b"}));
    const RoutePoint &back = *store.route.at(1);
    ASSERT_EQ(back.waypoints.size(), 2);
    EXPECT_EQ(back.waypoints.at(1)->name(), "Two1");
    EXPECT_EQ(back.waypoints.at(1)->latitude(), "1.5");
    EXPECT_EQ(back.sync(), "false");
    EXPECT_EQ(store.route.at(0)->waypoints.size(), 0);
    // Route points are not waypoints of the store.
    EXPECT_EQ(WayPointsOBJ::getInstance().findItem(WayPoint("Two1")), -1);
}

TEST_F(RoutesStore, SameNameRoutesAndTheHeldRecord)
{
    RoutePointPtr first = route("R", "first");
    RoutePointPtr second = route("R", "second");
    store.addRoutePoint(first);
    store.addRoutePoint(second);
    store.addRoutePoint(route("S"));
    store.save();
    EXPECT_EQ(store.findItemByName("R").get(), first.get());
    EXPECT_EQ(store.findItemByName("none"), nullptr);

    second->setNote("edited");
    EXPECT_TRUE(store.updateRoutePoint(second, "R"));
    // The held record decides, not the name: second is updated although first is also called R and
    // comes earlier. The updated route moves to the end, behind S.
    EXPECT_EQ(notes(), (QStringList{"R:first", "S:", "R:edited"}));
    store.removRoutePointObject(*second);
    EXPECT_EQ(notes(), (QStringList{"R:first", "S:"}));

    // By name only: the first route of that name.
    store.updateWayPoint(route("T", "new"), "S");
    EXPECT_FALSE(store.updateRoutePoint(route("U"), "missing"));
    store.removRoutePointObject(RoutePoint("R"));
    EXPECT_EQ(notes(), (QStringList{"T:new"}));
    // Clearing empties only the list. Nothing was saved explicitly since the edits, so T coming
    // back alone shows that the update and remove calls write the document themselves.
    store.removeRoutePointAll();
    store.load();
    EXPECT_EQ(notes(), (QStringList{"T:new"}));
}

TEST_F(RoutesStore, SyncAndDownloadedDocument)
{
    RoutePointPtr r = route("R", "", 1);
    r->setSync("false");
    store.addRoutePoint(r);
    const QString upload = store.getXMLSYNC();
    EXPECT_TRUE(upload.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>"));
    // No save was called and adding a route does not write, so it is getXMLSYNC that stored this
    // document.
    EXPECT_TRUE(stored()->contains("<sync>false</sync>"));
    EXPECT_EQ(r->sync(), "false");

    // Items without sync read as the empty text; extra elements are ignored.
    const QString text = "<root><source><item><name>D1</name><extra>x</extra><waypoints><source>"
                         "<item><name>p</name><latitude>3</latitude></item></source></waypoints></item>"
                         "<item><name>D2</name></item></source></root>";
    pugi::xml_document doc;
    XMLSaveAbstract::parseDocument(text, doc);
    store.setXml(doc);
    store.saveSync();
    EXPECT_EQ(notes(), (QStringList{"D1:", "D2:"}));
    EXPECT_EQ(store.route.at(0)->sync(), "");
    EXPECT_EQ(store.route.at(0)->waypoints.at(0)->latitude(), "3");
    EXPECT_EQ(store.route.at(1)->waypoints.size(), 0);
    // The downloaded list replaced R, and the stored text is that of the parsed document, not one
    // rebuilt from the two routes.
    EXPECT_EQ(*stored(), XMLSaveAbstract::documentText(doc));
}
