/*
 * Checks the logic behind one row of the list: which parts a record calls for, the point its
 * distance is measured to, and the label a tapped part stands for. The second test keeps one row
 * bound and changes the record, a route's point and the boat's position under it, since the row
 * has to follow all three until another record is set.
 */
#include <gtest/gtest.h>

#include "module/RoutePoint.h"
#include "module/WayPoint.h"
#include "utility/ConstVar.h"
#include "utility/SettingObj.h"
#include "views/itemRender/PointItemRenderer.h"

namespace {
void fix(double lat, double lon)
{
    ConstVar::getInstance().setMyLatitudine(lat);
    ConstVar::getInstance().setMyLongitudine(lon);
}
}

TEST(PointItemRenderer, PartsAndReferencePositionByRecord)
{
    fix(43.5, 10.2);
    auto placeholder = std::make_shared<WayPoint>("ADDPOINT", "-1", "-1", "", "true");
    auto synced = std::make_shared<WayPoint>("Synced", "44.25", "-9.5", "", "true");
    // The sync test is exact, so "TRUE" does not count. The latitude "x" reads as NaN, while the
    // empty longitude reads as 0.
    auto unsynced = std::make_shared<WayPoint>("Local", "x", "", "", "TRUE");
    auto route = std::make_shared<RoutePoint>("Route");
    route->addWaypoint(std::make_shared<WayPoint>("first", "41", "12"));
    route->addWaypoint(std::make_shared<WayPoint>("second", "40", "13"));
    auto empty = std::make_shared<RoutePoint>("Empty", "", "true");
    const struct {
        const char *name;
        QObject *record;
        bool placeholder, route, synced;
        double lat, lon; // NAN: not a number
    } cases[] = {
        {"the add row keeps its reference", placeholder.get(), true, false, true, 0, 0},
        {"a synced waypoint", synced.get(), false, false, true, 44.25, -9.5},
        {"only \"true\" is synced; unreadable texts read as no number", unsynced.get(), false, false, false, NAN, 0},
        {"a route: its first point", route.get(), false, true, false, 41, 12},
        {"a route without points: the current position", empty.get(), false, true, true, 43.5, 10.2},
    };
    for (const auto &c : cases) {
        PointItemRenderer row;
        row.setRecord(c.record);
        EXPECT_EQ(row.placeholder(), c.placeholder) << c.name;
        EXPECT_EQ(row.route(), c.route) << c.name;
        EXPECT_EQ(row.synced(), c.synced) << c.name;
        EXPECT_EQ(row.descrizione(), c.record->property("name").toString()) << c.name;
        // NaN equals nothing, not even itself, so it needs a check of its own.
        if (std::isnan(c.lat)) {
            EXPECT_TRUE(std::isnan(row.latPoint())) << c.name;
        } else {
            EXPECT_DOUBLE_EQ(row.latPoint(), c.lat) << c.name;
        }
        EXPECT_DOUBLE_EQ(row.lonPoint(), c.lon) << c.name;
    }

    // Edit and delete have their own labels; the other parts listed all select the row.
    const struct {
        const char *part;
        const char *label;
    } labels[] = {{"modifica", "MODIFICA"},  {"del", "DELETE"},       {"descrizione", "SELEZIONE"},
                  {"distanza", "SELEZIONE"}, {"sfondo", "SELEZIONE"}, {"sfondoRoute2", "SELEZIONE"},
                  {"syncRed", "SELEZIONE"}};
    for (const auto &l : labels)
        EXPECT_EQ(PointItemRenderer::labelOf(QString::fromLatin1(l.part)), QString::fromLatin1(l.label)) << l.part;
}

// The row follows edits of its record and the boat's moves; a distance that
// is no number shows as 0 in the user's unit.
TEST(PointItemRenderer, FollowsTheRecordAndThePosition)
{
    fix(43.5, 10.2);
    // The unit is a process-wide setting and the expected texts end in Km.
    SettingObj::getInstance().setKM(true);
    auto route = std::make_shared<RoutePoint>("Route");
    PointItemRenderer row;
    row.setRecord(route.get());
    EXPECT_EQ(row.distanza(), "0.000 Km") << "a route without points is where the boat is";

    route->addWaypoint(std::make_shared<WayPoint>("first", "44.5", "10.2"));
    EXPECT_DOUBLE_EQ(row.latPoint(), 44.5);
    // From 43.5 to 44.5 on one meridian is one degree of latitude, about 111 km.
    const QString oneDegree = row.distanza();
    EXPECT_TRUE(oneDegree.startsWith("111.")) << oneDegree.toStdString();
    // Edits the point and not the route: the row has to follow the first point as well.
    route->waypoints.at(0)->setLatitude("45.5");
    EXPECT_DOUBLE_EQ(row.latPoint(), 45.5);

    fix(45.5, 10.2);
    EXPECT_EQ(row.distanza(), "0.000 Km");
    route->setSync("true");
    EXPECT_TRUE(row.synced());

    auto wp = std::make_shared<WayPoint>("P", "NaN", "10");
    row.setRecord(wp.get());
    EXPECT_FALSE(row.route());
    EXPECT_EQ(row.distanza(), "0.000 Km");
    wp->setName("ADDPOINT");
    EXPECT_TRUE(row.placeholder());
    int drawn = 0;
    QObject::connect(&row, &PointItemRenderer::drawn, [&] { ++drawn; });
    // Touches both the old route and its first point, because the row followed each of them.
    route->setName("Renamed");
    route->waypoints.at(0)->setLatitude("1");
    EXPECT_EQ(drawn, 0) << "the former record no longer reaches the row";
}
