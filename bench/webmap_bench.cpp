// Map drawing and tile bookkeeping: full redraws of cached tiles at phone and
// tablet sizes, graphics over tiles, tiles asked per pan, and the picture
// cache's bound while scrolling across 10,000 tiles.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <QThreadPool>
#include <cmath>

#include "../tests/fixtures/WebMercatorTiling.h"
#include "platform/device/StoragePaths.h"
#include "platform/webmap/GraphicsLayer.h"
#include "platform/webmap/PictureMarkerSymbol.h"
#include "platform/webmap/SimpleLineSymbol.h"
#include "platform/webmap/TileImageCache.h"
#include "platform/webmap/TiledMapServiceLayer.h"
#include "platform/webmap/WebMap.h"
#include "platform/webmap/WebMercator.h"

namespace {

// Tiles from memory, as the cache-backed layer answers them.
class MemoryLayer : public TiledMapServiceLayer
{
public:
    int asked = 0;
    TileRequest getTileURL(int level, int row, int col) override
    {
        ++asked;
        return TileRequest(QStringLiteral("data://l%1r%2c%3").arg(level).arg(row).arg(col),
                           palette()[(row * 7 + col * 13) % 16]);
    }
    // Encoded once: the layer under test answers from memory, not from an encoder.
    static const QList<QByteArray> &palette()
    {
        static const QList<QByteArray> tiles = [] {
            QList<QByteArray> list;
            for (int i = 0; i < 16; ++i)
                list.append(WebMercatorTiling::pngTile(QColor::fromHsv(i * 22, 160, 230)));
            return list;
        }();
        return tiles;
    }
};

void settle(TiledMapServiceLayer &layer)
{
    do {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    } while (layer.pendingTileCount() > 0);
}

struct Scene {
    WebMap map;
    MemoryLayer *layer = new MemoryLayer;
    Scene(int width, int height, int level)
    {
        map.setSize(QSizeF(width, height));
        map.setLogoVisible(false);
        map.centerAt(WebMercator::geographicToWebMercator({11.8357, 42.0266}), level);
        map.addLayer(layer);
        layer->setUrl(QStringLiteral("app-storage:/mapserver"));
        while (!layer->isLoaded())
            QCoreApplication::processEvents();
        settle(*layer);
    }
};

void BM_FullRedrawOfCachedTiles(benchmark::State &state)
{
    Scene scene(int(state.range(0)), int(state.range(1)), 12);
    QImage frame(scene.map.size().toSize(), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&frame);
        scene.map.paint(&painter);
        benchmark::DoNotOptimize(frame.constBits());
    }
    const MapServiceDescription &d = *scene.layer->description();
    state.counters["tiles"] = double(d.tileRange(scene.map.extent(), scene.map.level()).count());
}
BENCHMARK(BM_FullRedrawOfCachedTiles)
    ->Args({1080, 1920})
    ->Args({2560, 1600})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// 500 turned picture markers and a 2,000-vertex line over a phone screen of tiles.
void BM_GraphicsOverTiles(benchmark::State &state)
{
    Scene scene(1080, 1920, 12);
    auto *graphics = new GraphicsLayer;
    scene.map.addLayer(graphics);
    QImage boat(32, 32, QImage::Format_ARGB32_Premultiplied);
    boat.fill(Qt::transparent);
    QPainter(&boat).fillRect(8, 0, 16, 32, QColor(200, 30, 30));
    PictureMarkerSymbol marker;
    marker.setImage(boat);
    marker.setWidth(32);
    marker.setHeight(32);
    marker.setAngle(35);
    SimpleLineSymbol line(QColor(0, 80, 200), 3);
    const MapExtent e = scene.map.extent();
    for (int i = 0; i < (qEnvironmentVariableIsSet("NO_MARK") ? 0 : 500); ++i)
        graphics->add(new Graphic(MapGeometry::point({e.xmin + e.width() * ((i * 37) % 500) / 500.0,
                                                      e.ymin + e.height() * ((i * 91) % 500) / 500.0}),
                                  &marker));
    // A boat's track meandering across the screen, some 8,000 pixels long.
    QList<QPointF> path;
    for (int i = 0; i < 2000; ++i)
        path.append({e.xmin + e.width() * i / 2000.0,
                     e.center().y() + e.height() * 0.15 * std::sin(i / 80.0)});
    if (!qEnvironmentVariableIsSet("NO_LINE")) graphics->add(new Graphic(MapGeometry::polyline({path}), &line));

    QImage frame(scene.map.size().toSize(), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&frame);
        scene.map.paint(&painter);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_GraphicsOverTiles)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Each pan moves one tile east and one south: a new column and a new row.
void BM_PanAsksOnlyNewTiles(benchmark::State &state)
{
    Scene scene(1080, 1920, 14);
    const double span = 256 * scene.map.resolution();
    const auto before = scene.map.frame()->tileRange(scene.map.extent(), 14);
    const double newPerPan = double(before.rowMax - before.rowMin + 1 + before.colMax - before.colMin + 1 - 1);
    int pans = 0;
    scene.layer->asked = 0;
    for (auto _ : state) {
        const QPointF c = scene.map.center();
        scene.map.centerAt(QPointF(c.x() + span, c.y() - span));
        settle(*scene.layer);
        ++pans;
    }
    state.counters["asked_per_pan"] = double(scene.layer->asked) / pans;
    state.counters["new_tiles_per_pan"] = newPerPan;
}
BENCHMARK(BM_PanAsksOnlyNewTiles)->Unit(benchmark::kMillisecond)->Iterations(50);

// 100 columns by 100 rows of level-16 tiles, swept row after row.
void BM_ScrollAcross10000Tiles(benchmark::State &state)
{
    TileImageCache &cache = TileImageCache::shared();
    const qsizetype oldBound = cache.maxBytes();
    cache.setMaxBytes(16 * 1024 * 1024);
    qsizetype peak = 0;
    for (auto _ : state) {
        Scene scene(256, 256, 16);
        const double span = 256 * scene.map.resolution();
        const QPointF start = scene.map.center();
        for (int row = 0; row < 100; ++row)
            for (int col = 0; col < 100; ++col) {
                scene.map.centerAt(QPointF(start.x() + col * span, start.y() - row * span));
                settle(*scene.layer);
                peak = std::max(peak, cache.totalBytes());
            }
        state.counters["tiles_asked"] = scene.layer->asked;
    }
    state.counters["peak_cache_MiB"] = double(peak) / (1024 * 1024);
    state.counters["bound_MiB"] = double(cache.maxBytes()) / (1024 * 1024);
    cache.setMaxBytes(oldBound);
}
BENCHMARK(BM_ScrollAcross10000Tiles)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir root;
    StoragePaths::setRoots(root.filePath(QStringLiteral("app-storage")),
                           root.filePath(QStringLiteral("documents")));
    QFile description(StoragePaths::appStorageFile(QStringLiteral("mapserver")));
    if (!description.open(QIODevice::WriteOnly))
        return 2;
    description.write(WebMercatorTiling::descriptionJson());
    description.close();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
