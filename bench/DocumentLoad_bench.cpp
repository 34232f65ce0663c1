// Load time of the route and waypoint documents against their record count:
// a document of 10,000 records, one ten times larger and one of about 47 MB.
// Linear loading keeps the time per record flat, so the printed ratios stay
// near 1; the 47 MB load is printed against its limit of 3 s, and the peak
// memory of the process against the document's size.
// Run by hand: ./build/bench/DocumentLoad_bench
#include <QCoreApplication>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "database/SQLParams.h"
#include "platform/device/StoragePaths.h"
#include "utility/RoutePointsOBJ.h"
#include "utility/WayPointsOBJ.h"

namespace {
constexpr int pointsPerRoute = 10;
constexpr double limitSeconds = 3;

// The one arg() call replaces every %1, so the number is also appended to the coordinates: point
// 123 lies at 45.1123, -9.8123, and points of different numbers get different names.
QString pointItem(int i)
{
    const QString n = QString::number(i);
    return QStringLiteral(
               "        <item>\n          <latitude>45.1%1</latitude>\n          <longitude>-9.8%1</longitude>\n"
               "          <name>Point %1</name>\n          <note>a note for %1</note>\n          <view />\n"
               "          <sync>false</sync>\n          <distanza>0</distanza>\n"
               "          <distanzaIntermedieRoute>1.234Nmi</distanzaIntermedieRoute>\n        </item>\n")
        .arg(n);
}

// Fills routes of ten until the points run out. For 25 points the routes hold 10, 10 and 5; for
// none the source element stays empty.
QString routeDocument(int points)
{
    QString doc = QStringLiteral("<root>\n  <source>\n");
    for (int r = 0; r * pointsPerRoute < points; ++r) {
        doc += QStringLiteral("    <item>\n      <name>Route %1</name>\n      <note />\n      <view />\n"
                              "      <sync>false</sync>\n      <distanza>0</distanza>\n      <waypoints>\n"
                              "        <source>\n")
                   .arg(r);
        // The index runs on from route to route, so no point name repeats within the document.
        for (int i = r * pointsPerRoute; i < std::min(points, (r + 1) * pointsPerRoute); ++i)
            doc += pointItem(i);
        doc += QStringLiteral("        </source>\n      </waypoints>\n    </item>\n");
    }
    return doc + QStringLiteral("  </source>\n</root>\n");
}

// Here each point is a record directly under the root, with no source element or route around it.
QString waypointDocument(int points)
{
    QString doc = QStringLiteral("<root>\n");
    for (int i = 0; i < points; ++i)
        doc += QStringLiteral("  <waypoint>\n    <name>Point %1</name>\n    <latitude>45.1%1</latitude>\n"
                              "    <longitude>-9.8%1</longitude>\n    <note>a note for %1</note>\n"
                              "    <sync>false</sync>\n  </waypoint>\n")
                   .arg(i);
    return doc + QStringLiteral("</root>\n");
}

// Resident and peak resident memory in MB; the peak can be reset.
double statusMegabytes(const char *field)
{
    FILE *f = std::fopen("/proc/self/status", "r");
    char line[256];
    double kb = 0;
    // The field is given with its colon. atof skips the blanks after it and stops at the unit, so
    // "VmRSS:   20480 kB" gives 20480 and the result is 20. If the file cannot be opened, the
    // result is 0.
    while (f && std::fgets(line, sizeof line, f))
        if (std::strncmp(line, field, std::strlen(field)) == 0)
            kb = std::atof(line + std::strlen(field));
    if (f)
        std::fclose(f);
    return kb / 1024;
}

// On Linux, writing 5 here sets the peak back to the present resident size. If the file cannot be
// opened, nothing is reset and the peak still covers the whole run so far.
void resetPeak()
{
    if (FILE *f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

// Times only the load: the caller has already built the document, and it is put in place before
// the clock starts.
template <class Load>
double secondsFor(const QString &name, const QString &document, Load load)
{
    SQLParams::getInstance().addParams(document, name);
    const auto start = std::chrono::steady_clock::now();
    load();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Empties the store before the document is put in place, so the load starts from no routes, and
// again afterwards, so one size leaves nothing behind for the next.
double routeSeconds(int points)
{
    RoutePointsOBJ &store = RoutePointsOBJ::getInstance();
    store.removeRoutePointAll();
    const double s = secondsFor(RoutePointsOBJ::documentName, routeDocument(points), [&store] { store.load(); });
    store.removeRoutePointAll();
    return s;
}

double waypointSeconds(int points)
{
    WayPointsOBJ &store = WayPointsOBJ::getInstance();
    store.removeWayPointAll();
    const double s = secondsFor(WayPointsOBJ::documentName, waypointDocument(points), [&store] { store.load(); });
    store.removeWayPointAll();
    return s;
}

// Divides the growth in time by the growth in records: 0.2 s and 2.4 s give 12 / 10 = 1.20, so a
// figure well above 1 means the cost per record rises with the size.
void printGrowth(const char *what, double (*seconds)(int))
{
    const int small = 10000, large = 100000;
    const double a = seconds(small), b = seconds(large);
    std::printf("%s: %d records %.3f s, %d records %.3f s; time per record, large / small: %.2f (linear: 1)\n", what,
                small, a, large, b, b / a / (double(large) / small));
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    // The roots are set before any of the stores is first asked for, and the temporary folder is
    // declared here so that it outlives all the measurements.
    StoragePaths::setRoots(root.filePath(QStringLiteral("app-storage")), root.filePath(QStringLiteral("documents")));
    SQLParams::getInstance().dropTable();

    printGrowth("waypoints", waypointSeconds);
    printGrowth("routes", routeSeconds);

    // About 47 MB of UTF-8, as the document that took 58 s.
    const int bigPoints = 47 * 1000 * 1000 / int(pointItem(123456).toUtf8().size());
    // Kept outside the block below because the printed ratios need the size after the text itself
    // is gone.
    double docMegabytes = 0;
    {
        // The text takes two bytes per character in memory, about twice its UTF-8 size. The block
        // frees it before the baseline is read, so it is not counted as memory of the load.
        const QString big = routeDocument(bigPoints);
        // Measured rather than assumed, since the route elements add to the bytes that the point
        // count was worked out from.
        docMegabytes = big.toUtf8().size() / 1e6;
        SQLParams::getInstance().addParams(big, RoutePointsOBJ::documentName);
    }
    RoutePointsOBJ &store = RoutePointsOBJ::getInstance();
    const double before = statusMegabytes("VmRSS:");
    // Without this the peak would still include the building of the large document, which came
    // before the load.
    resetPeak();
    const auto start = std::chrono::steady_clock::now();
    store.load();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Both are growth over the baseline: 120 MB before, a peak of 400 and 250 at the end give 280
    // during the load and 130 held. They are read after the clock has stopped.
    const double peak = statusMegabytes("VmHWM:") - before, held = statusMegabytes("VmRSS:") - before;
    std::printf("routes: %.1f MB document, %d points: %.2f s, %.2f of the %.0f s limit; memory during the load "
                "%.0f MB (%.1f times the document), held after it %.0f MB (%.1f times)\n",
                docMegabytes, bigPoints, s, s / limitSeconds, limitSeconds, peak, peak / docMegabytes, held,
                held / docMegabytes);
    // The figures are only printed: the exit code is 0 even when the load takes longer than the
    // limit.
    return 0;
}
