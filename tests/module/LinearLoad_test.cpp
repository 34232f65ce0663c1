#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

#include "database/SQLParams.h"
#include "utility/RoutePointsOBJ.h"
#include "utility/WayPointsOBJ.h"

namespace {
constexpr int small = 10000, large = 100000;
#if defined(__SANITIZE_ADDRESS__)
// The sanitizers' allocator is far from linear in time: there the figure is
// printed, and the normal build's run holds it.
constexpr bool timed = false;
#else
constexpr bool timed = true;
#endif

QString waypointDocument(int points)
{
    QString doc = QStringLiteral("<root>");
    for (int i = 0; i < points; ++i)
        doc += QStringLiteral("<waypoint><name>P%1</name><latitude>45.%1</latitude><longitude>9.%1</longitude>"
                              "<note>n</note><sync>false</sync></waypoint>")
                   .arg(i);
    return doc + QStringLiteral("</root>");
}

// One route holding every point: the shape that made loading quadratic.
QString routeDocument(int points)
{
    QString doc = QStringLiteral("<root><source><item><name>R</name><note/><sync>false</sync><waypoints><source>");
    for (int i = 0; i < points; ++i)
        doc += QStringLiteral("<item><name>P%1</name><latitude>45.%1</latitude><longitude>9.%1</longitude>"
                              "<note/><sync>false</sync><distanza>0</distanza></item>")
                   .arg(i);
    return doc + QStringLiteral("</source></waypoints></item></source></root>");
}

// Best of two loads, in seconds.
template <class Store>
double loadSeconds(Store &store, const QString &name, const QString &document)
{
    SQLParams::getInstance().addParams(document, name);
    double best = 1e9;
    for (int run = 0; run < 2; ++run) {
        QElapsedTimer timer;
        timer.start();
        store.load();
        best = std::min(best, timer.nsecsElapsed() / 1e9);
        if constexpr (std::is_same_v<Store, WayPointsOBJ>)
            store.removeWayPointAll();
        else
            store.removeRoutePointAll();
    }
    return best;
}

void expectLinear(const char *what, double smallSeconds, double largeSeconds)
{
    const double perRecord = largeSeconds / smallSeconds / (double(large) / small);
    std::printf("%s: %d records %.3f s, %d records %.3f s; time per record, large / small: %.2f\n", what, small,
                smallSeconds, large, largeSeconds, perRecord);
    // Linear loading keeps it near 1; quadratic loading made it grow with the size.
    if (timed) {
        EXPECT_LT(perRecord, 3.0) << what;
    }
}
}

TEST(LinearLoad, DocumentsLoadInTimeLinearInTheirRecords)
{
    WayPointsOBJ &waypoints = WayPointsOBJ::getInstance();
    waypoints.removeWayPointAll();
    const double w1 = loadSeconds(waypoints, WayPointsOBJ::documentName, waypointDocument(small));
    const double w2 = loadSeconds(waypoints, WayPointsOBJ::documentName, waypointDocument(large));
    expectLinear("waypoints", w1, w2);

    RoutePointsOBJ &routes = RoutePointsOBJ::getInstance();
    routes.removeRoutePointAll();
    const double r1 = loadSeconds(routes, RoutePointsOBJ::documentName, routeDocument(small));
    const double r2 = loadSeconds(routes, RoutePointsOBJ::documentName, routeDocument(large));
    expectLinear("route points", r1, r2);

    // The loaded list is whole and follows its records at once.
    SQLParams::getInstance().addParams(waypointDocument(large), WayPointsOBJ::documentName);
    waypoints.load();
    ASSERT_EQ(waypoints.waypoints.size(), large + 1);
    QElapsedTimer timer;
    timer.start();
    for (const WayPointPtr &wp : waypoints.waypoints)
        wp->setDistanza(1); // as a list screen does before it sorts
    std::printf("a field set on each of %d listed records: %.3f s\n", large, timer.nsecsElapsed() / 1e9);
    EXPECT_LT(timer.nsecsElapsed() / 1e9, 2.0);
    waypoints.removeWayPointAll();
}
