#include <gtest/gtest.h>

#include <memory>

#include "module/RoutePoint.h"
#include "module/WayPoint.h"
#include "utility/NameClash.h"
#include "utility/RoutePointsOBJ.h"
#include "utility/WayPointsOBJ.h"

// A name is free for a record when no other waypoint or route holds it; the
// record's own name and the placeholder's are the two edges.
TEST(NameClash, ANameIsHeldByAnyOtherWaypointOrRouteAndAlwaysByThePlaceholder)
{
    WayPointList &points = WayPointsOBJ::getInstance().waypoints;
    RouteList &routes = RoutePointsOBJ::getInstance().route;
    points.clear();
    routes.clear();
    auto harbour = std::make_shared<WayPoint>(QStringLiteral("Harbour"));
    auto buoy = std::make_shared<WayPoint>(QStringLiteral("Buoy"));
    auto route = std::make_shared<RoutePoint>(QStringLiteral("Run"));
    points.append(harbour);
    points.append(buoy);
    routes.append(route);
    const WayPoint unstored(QStringLiteral("Harbour"));

    const struct {
        const QObject *record;
        const char *name;
        bool held;
    } cases[] = {
        {harbour.get(), "Harbour", false}, {harbour.get(), "Buoy", true},     {harbour.get(), "Run", true},
        {harbour.get(), "harbour", false}, {harbour.get(), "Buoy ", false},   {route.get(), "Run", false},
        {route.get(), "Harbour", true},    {&unstored, "Harbour", true},      {nullptr, "Run", true},
        {harbour.get(), "ADDPOINT", true}, {route.get(), "ADDPOINT", true},   {&unstored, "", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NameClash::heldByOther(c.record, QString::fromLatin1(c.name)), c.held) << c.name;

    // Two entries of one name: the record's own entry does not hide the other.
    points.append(std::make_shared<WayPoint>(QStringLiteral("Harbour")));
    EXPECT_TRUE(NameClash::heldByOther(harbour.get(), QStringLiteral("Harbour")));
    points.clear();
    routes.clear();
}
