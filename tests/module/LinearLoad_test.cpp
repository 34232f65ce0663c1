#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "database/SQLParams.h"
#include "utility/RoutePointsOBJ.h"
#include "utility/WayPointsOBJ.h"

namespace {
#if defined(__SANITIZE_ADDRESS__)
// The sanitizers' allocator is far from linear in time: there the figure is
// printed on smaller documents, and the normal build's run holds it.
constexpr bool timed = false;
constexpr int small = 3000, large = 30000;
#else
// Large enough that fixed costs and the first allocations do not weigh on
// the figure, which a quadratic load would multiply.
constexpr bool timed = true;
constexpr int small = 30000, large = 300000;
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

// The thread's processor time, so a busy machine does not move the figure.
double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Best of two loads, in seconds of processor time.
template <class Store>
double loadSeconds(Store &store, const QString &name, const QString &document)
{
    SQLParams::getInstance().addParams(document, name);
    double best = 1e9;
    for (int run = 0; run < 2; ++run) {
        const double start = cpuSeconds();
        store.load();
        best = std::min(best, cpuSeconds() - start);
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
    const double start = cpuSeconds();
    for (const WayPointPtr &wp : waypoints.waypoints)
        wp->setDistanza(1); // as a list screen does before it sorts
    const double spent = cpuSeconds() - start;
    std::printf("a field set on each of %d listed records: %.3f s\n", large, spent);
    EXPECT_LT(spent, 2.0);
    waypoints.removeWayPointAll();
}
