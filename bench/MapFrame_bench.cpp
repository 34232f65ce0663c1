// The map frame under a moving boat on a 1080x1920 phone window: the chart
// screen's frame and the navigation screen's, each with its own-position
// marker, a track tail of 2,000 fixes, 200 waypoint markers and follow mode
// on, over a full viewport of tiles already drawn. Measured per fix: the
// position update (one applyFix: marker, track, follow) and the redraw it
// causes (the next frame's sync to swap on the software renderer's own render
// loop), medians against the 4 ms target for both together and against the
// 16.7 ms frame, and the 95th percentile beside the recentring updates alone
// (every 21st update recentres the map).
// Run by hand: ./build/bench/MapFrame_bench
#include <benchmark/benchmark.h>

#include "FrameClock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QThreadPool>
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "components/MapFrame.h"
#include "components/MapProjection.h"
#include "components/OfflineTiledMapServiceLayer.h"
#include "controllers/NetworkChangeController.h"
#include "fixtures/FakeServices.h"
#include "fixtures/LoopbackHttpServer.h"
#include "fixtures/LoopbackTileServer.h"
#include "model/Model.h"
#include "module/WayPoint.h"
#include "platform/device/StoragePaths.h"
#include "platform/webmap/GraphicsLayer.h"
#include "platform/webmap/PictureMarkerSymbol.h"
#include "platform/webmap/WebMap.h"
#include "utility/BuildConfig.h"
#include "utility/ConstVar.h"
#include "utility/MapUtils.h"
#include "utility/NumberText.h"
#include "utility/RoutePointsOBJ.h"
#include "utility/SettingObj.h"
#include "utility/WayPointsOBJ.h"
#include "views/Screen.h"

namespace {

using Carrier = MapFrameOptions::Carrier;

constexpr double TargetMs = 4;
constexpr double FrameMs = 16.7;
constexpr int Width = 1080;
constexpr int Height = 1920;
// The chart screen's level when it centres on the boat.
constexpr int Level = 12;
constexpr int TrackFixes = 2000;
constexpr int WaypointCount = 200;
// Thirty recentrings per carrier.
constexpr int Updates = 30 * (MapFrame::FollowEvery + 1);
constexpr int WaitMs = 10000;

// Off the coast west of Rome, in open water.
constexpr double HomeLat = 41.9;
constexpr double HomeLon = 11.9;
constexpr double MetresPerDegree = 111320;

LoopbackTileServer *g_tiles = nullptr;

// (longitude, latitude) of a point given in metres east and north of home.
QPointF geographic(double east, double north)
{
    return {HomeLon + east / (MetresPerDegree * std::cos(HomeLat * std::numbers::pi / 180)),
            HomeLat + north / MetresPerDegree};
}

QPointF mapPoint(double east, double north)
{
    return *MapProjection::toMap(geographic(east, north), false);
}

// A boat sailing figures of eight that turn a little each lap, a fix every
// 100 m of the way (accepted by the track: more than 25 m and less than 644 m
// from the last), heading in whole degrees from one fix to the next.
class Course
{
public:
    struct Fix {
        double lat;
        double lon;
        QString heading;
    };

    Fix next()
    {
        constexpr double StepMetres = 100;
        constexpr double Dt = 0.0005;
        const auto [x0, y0] = at(m_t);
        double along = 0;
        double x = x0;
        double y = y0;
        while (along < StepMetres) {
            m_t += Dt;
            const auto [nx, ny] = at(m_t);
            along += std::hypot(nx - x, ny - y);
            x = nx;
            y = ny;
        }
        const double bearing = std::fmod(std::atan2(x - m_x, y - m_y) * 180 / std::numbers::pi + 360, 360);
        m_x = x;
        m_y = y;
        const QPointF lonLat = geographic(x, y);
        return {lonLat.y(), lonLat.x(), NumberText::toText(std::floor(bearing))};
    }
    // Metres east and north of home that the course never leaves.
    static constexpr double ReachEast = 5000;
    static constexpr double ReachNorth = 4000;

private:
    static std::pair<double, double> at(double t)
    {
        return {ReachEast * std::sin(t), ReachNorth * std::sin(2 * t + 0.05 * t)};
    }
    double m_t = 0;
    double m_x = 0;
    double m_y = 0;
};

void apply(const Course::Fix &fix)
{
    ConstVar::getInstance().applyFix(&fix.heading, fix.lat, fix.lon, 5);
}

bool waitFor(const std::function<bool()> &done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > WaitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Tiles in, and the write-behind caching of them ended: nothing left that
// would run while a fix is timed.
bool quiesce(TiledMapServiceLayer &layer)
{
    const bool drawn = waitFor([&] {
        QThreadPool::globalInstance()->waitForDone();
        return layer.pendingTileCount() == 0;
    });
    const bool cached = waitFor([] { return Model::instance().cacheItemDict.isEmpty(); });
    // Caching runs fetch what was queued again; let the last of them end.
    int seen = -1;
    const bool still = waitFor([&] {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        const int now = int(g_tiles->requests().size());
        const bool same = now == seen;
        seen = now;
        return same;
    });
    return drawn && cached && still;
}

double percentile(QList<double> values, double p)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, qsizetype(p * double(values.size())))];
}

double median(const QList<double> &values)
{
    return percentile(values, 0.5);
}

// The waypoints spread over the chart around the course, most of them in view.
void storeWaypoints()
{
    WayPointsOBJ &store = WayPointsOBJ::getInstance();
    store.removeWayPointAll();
    store.load(); // the placeholder, and the points a run before stored
    for (int i = 0; i < WaypointCount; ++i) {
        const double east = ((i % 20) - 9.5) * 1400;
        const double north = ((i / 20) - 4.5) * 4000;
        const QPointF lonLat = geographic(east, north);
        store.addWayPoint(std::make_shared<WayPoint>(QStringLiteral("wp%1").arg(i), NumberText::toFixed(lonLat.y(), 6),
                                                     NumberText::toFixed(lonLat.x(), 6), QString(),
                                                     QStringLiteral("false")));
    }
}

int waypointMarkers(const MapFrame &frame)
{
    int n = 0;
    for (const Graphic *g : frame.myGraphicsLayer()->graphics())
        n += g->symbol() == frame.markerIcon();
    return n;
}

void BM_PositionUpdateAndRedraw(benchmark::State &state)
{
    const auto carrier = Carrier(state.range(0));
    state.SetLabel(carrier == Carrier::Chart ? "chart" : "navigation");
    SettingObj &settings = SettingObj::getInstance();
    settings.setTypeMap(MapUtils::WORLDMAP);
    settings.setNoaaDirect(0);
    settings.setSeaMarker(0);
    settings.setTrackActive(1);
    settings.setTrackItemN(TrackFixes);
    settings.setAutoMapFollow(true);
    Model &model = Model::instance();
    model.setIsOffline(false);
    model.setLayerURL(MapUtils::WORLDMAP_URL());
    ConstVar::getInstance().setIsOffline(false);
    RoutePointsOBJ::getInstance().removeRoutePointAll();
    storeWaypoints();

    Course course;
    apply(course.next());

    QQuickWindow window;
    window.resize(Width, Height);
    auto *map = new WebMap(window.contentItem());
    map->setSize(QSizeF(Width, Height));
    Screen screen;
    NetworkChangeController &reachability = NetworkChangeController::getInstance();
    bool answered = false;
    QObject::connect(&reachability, &NetworkChangeController::MyConnected, &screen, [&] { answered = true; });
    auto *frame = new MapFrame(screen, MapFrameOptions::forCarrier(carrier));
    frame->setMyMap(map);
    if (!waitFor([&] { return answered && map->isLoaded(); })) {
        state.SkipWithError("the loopback services did not answer");
        return;
    }
    frame->centerMapToPointCurrent(Level);
    frame->drowAllMarker();
    if (carrier == Carrier::Navigation) {
        // The navigation screen draws no waypoint markers of its own: as many
        // graphics stand for its drawings on the marker layer, where its own
        // marker lies too.
        for (const WayPointPtr &wp : WayPointsOBJ::getInstance().waypoints)
            if (wp->name() != WayPointsOBJ::placeholderName)
                frame->myGraphicsLayer()->add(
                    new Graphic(MapGeometry::point(*frame->project(*wp)), frame->markerIcon()));
    }
    window.show();
    if (!waitFor([&] { return window.isExposed(); })) {
        state.SkipWithError("the window was not exposed");
        return;
    }
    FrameClock clock(window);

    // Every tile that a recentring on the course can show, drawn and cached
    // before anything is timed.
    OfflineTiledMapServiceLayer &tiled = *frame->layerTiled();
    bool settled = true;
    for (double east : {-Course::ReachEast, 0.0, Course::ReachEast})
        for (double north : {-Course::ReachNorth, 0.0, Course::ReachNorth}) {
            map->centerAt(mapPoint(east, north));
            settled = quiesce(tiled) && settled;
            clock.frame();
        }
    frame->centerMapToPointCurrent(Level);

    // The track tail full, the view where follow mode left it; drawn once at
    // the end (every tile its recentrings show is in already). The chart
    // screen's first base-map choice cleared what the first fix drew.
    for (int i = 0; frame->trackPointCount() < TrackFixes && i < 2 * TrackFixes; ++i)
        apply(course.next());
    settled = quiesce(tiled) && settled;
    for (int i = 0; i < 3; ++i)
        clock.frame();
    if (!frame->graphicCurrent()) {
        state.SkipWithError("no own-position marker was drawn");
        return;
    }
    if (!settled) {
        state.SkipWithError("the tiles did not settle");
        return;
    }
    if (frame->trackPointCount() != TrackFixes || frame->trackLine()->geometry().pathCount() != TrackFixes - 1) {
        state.SkipWithError("the replayed fixes did not all join the track");
        return;
    }

    QList<double> updates, redraws, totals, recentring;
    const qsizetype tilesBefore = g_tiles->requests().size();
    int trackBefore = frame->trackPointCount();
    int rejected = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        const Course::Fix fix = course.next();
        timer.start();
        apply(fix);
        const double update = double(timer.nsecsElapsed()) / 1e6;
        const double redraw = clock.frame();
        updates.append(update);
        redraws.append(redraw);
        totals.append(update + redraw);
        if (frame->counterUpdate() == 0)
            recentring.append(update + redraw);
        rejected += frame->trackPointCount() == trackBefore + 1 ? 0 : 1;
        trackBefore = frame->trackPointCount();
    }
    const double update = median(updates);
    const double redraw = median(redraws);
    const double sum = update + redraw;
    state.counters["update_ms"] = update;
    state.counters["update_vs_frame"] = update / FrameMs;
    state.counters["redraw_ms"] = redraw;
    state.counters["redraw_vs_frame"] = redraw / FrameMs;
    state.counters["sum_ms"] = sum;
    state.counters["sum_vs_4ms"] = sum / TargetMs; // at most 1
    state.counters["sum_vs_frame"] = sum / FrameMs;
    state.counters["update_p95_ms"] = percentile(updates, 0.95);
    state.counters["redraw_p95_ms"] = percentile(redraws, 0.95);
    state.counters["total_p95_ms"] = percentile(totals, 0.95);
    state.counters["total_p95_vs_frame"] = percentile(totals, 0.95) / FrameMs;
    state.counters["recentring_ms"] = median(recentring);
    state.counters["recentring_vs_frame"] = median(recentring) / FrameMs;
    state.counters["recentrings"] = double(recentring.size());
    state.counters["tiles_drawn"] = map->tileTextureCount();
    state.counters["waypoint_markers"] = double(waypointMarkers(*frame));
    state.counters["track_segments"] = frame->trackLine()->geometry().pathCount();
    state.counters["fixes_rejected"] = rejected; // none: every fix moves the track
    state.counters["tiles_fetched_timed"] = double(g_tiles->requests().size() - tilesBefore); // none
}
BENCHMARK(BM_PositionUpdateAndRedraw)
    ->ArgName("carrier")
    ->Arg(int(Carrier::Chart))
    ->Arg(int(Carrier::Navigation))
    ->Iterations(Updates)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    FrameClock::useSoftwareRenderLoop();
    QGuiApplication app(argc, argv);
    QTemporaryDir root;
    if (!root.isValid())
        return 2;
    StoragePaths::setRoots(root.filePath(QStringLiteral("app-storage")), root.filePath(QStringLiteral("documents")));
    FakeServices fakes;
    LoopbackTileServer tiles;
    LoopbackHttpServer probe;
    if (!tiles.start() || !probe.start())
        return 2;
    g_tiles = &tiles;
    probe.setHandler([](const LoopbackHttpServer::Request &) { return LoopbackHttpServer::Response{}; });
    BuildConfig::setValue(QStringLiteral("PROBE_URL"), probe.baseUrl() + QStringLiteral("/"));
    BuildConfig::setValue(QStringLiteral("PROBE_TIMEOUT_MS"), QStringLiteral("5000"));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
