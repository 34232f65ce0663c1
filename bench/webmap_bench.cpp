// Map drawing through the scene graph, measured frame by frame on the render
// loop (sync and render, texture uploads included), each figure beside what
// it is held against in the same run:
// - a frame after a position update against a full repaint of the same view
//   by a painted item, as the map was drawn before (a minimal copy below);
// - a full redraw after a pan against a bare scene of as many textured quads;
// - textures uploaded, against the tiles that came new;
// - the peak memory of panning across 10,000 tiles at 2560x1600, against
//   150 MB.
// Tiles asked per pan are counted as before.
#include <benchmark/benchmark.h>

#include "FrameClock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QQuickPaintedItem>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTransformNode>
#include <QTemporaryDir>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <malloc.h>

#include "../tests/fixtures/WebMercatorTiling.h"
#include "platform/device/StoragePaths.h"
#include "platform/webmap/GraphicsLayer.h"
#include "platform/webmap/PictureMarkerSymbol.h"
#include "platform/webmap/SimpleLineSymbol.h"
#include "platform/webmap/TextureCache.h"
#include "platform/webmap/TileImageCache.h"
#include "platform/webmap/TiledMapServiceLayer.h"
#include "platform/webmap/WebMap.h"
#include "platform/webmap/WebMercator.h"

namespace {

// Path of the marker picture, set in main() before any benchmark runs; the map's marker and the
// painted copy both load it.
QString g_boatPicture;

// Tiles from memory, as the cache-backed layer answers them.
class MemoryLayer : public TiledMapServiceLayer
{
public:
    // Counts requests, not distinct tiles. Benchmarks read it as their measure of new tiles, and
    // one resets it after the first view.
    int asked = 0;
    TileRequest getTileURL(int level, int row, int col) override
    {
        ++asked;
        // The address is different for each tile while the pictures repeat. Row 2, column 3 gives
        // (14 + 39) % 16 = 5; a step along a row or column always changes the index, so
        // neighbouring tiles differ in colour.
        return TileRequest(QStringLiteral("data://l%1r%2c%3").arg(level).arg(row).arg(col),
                           palette()[(row * 7 + col * 13) % 16]);
    }
    // Encoded once: the layer under test answers from memory, not from an encoder.
    static const QList<QByteArray> &palette()
    {
        // The hue steps by 22 and ends at 330, below the 360 that QColor does not accept.
        static const QList<QByteArray> tiles = [] {
            QList<QByteArray> list;
            for (int i = 0; i < 16; ++i)
                list.append(WebMercatorTiling::pngTile(QColor::fromHsv(i * 22, 160, 230)));
            return list;
        }();
        return tiles;
    }
};

// Pool work and events take turns: results posted to this thread arrive only when its events run,
// and those events may start more pool work. The body runs before the first check, so requests
// still waiting in the event queue are made too.
void settle(TiledMapServiceLayer &layer)
{
    do {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    } while (layer.pendingTileCount() > 0);
}

// show() only asks for the window; Qt Quick draws it once the platform reports it exposed, so a
// frame must not be asked for earlier.
void expose(QQuickWindow &window)
{
    window.show();
    while (!window.isExposed())
        QCoreApplication::processEvents();
}

// Takes a copy, so the caller's order stays. An even count gives the upper of the two middle
// values: index 100 of 200 frames. An empty list gives 0.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

// The window must stay declared before the clock, which is built from it and has to be destroyed
// first.
struct Scene {
    QQuickWindow window;
    WebMap *map;
    MemoryLayer *layer = new MemoryLayer;
    FrameClock clock{window};
    // Returns only when the description is loaded, no tile is pending and one frame is drawn, so
    // the cost of the first view stays out of the frames measured later.
    Scene(int width, int height, int level)
    {
        window.resize(width, height);
        map = new WebMap(window.contentItem());
        map->setSize(QSizeF(width, height));
        map->setLogoVisible(false);
        map->centerAt(WebMercator::geographicToWebMercator({11.8357, 42.0266}), level);
        map->addLayer(layer);
        layer->setUrl(QStringLiteral("app-storage:/mapserver"));
        while (!layer->isLoaded())
            QCoreApplication::processEvents();
        settle(*layer);
        expose(window);
        clock.frame();
    }
    // Must match the key under which the layer's pictures are cached: the painted copy and the
    // bare quads find the map's own decoded tiles through it.
    TileImageCache::Key key(int level, int row, int col) const { return {layer->uid(), level, row, col}; }
};

// The map as it was drawn before: every update repaints every tile, the
// marker and the track into the item's one picture.
class PaintedMap : public QQuickPaintedItem
{
public:
    // Has to be set before the window is exposed, since paint() uses it unchecked.
    Scene *scene = nullptr;
    QImage boat;
    double angle = 0;
    QPointF boatAt;
    QList<QLineF> track;

    void paint(QPainter *painter) override
    {
        const MapViewport view = scene->map->viewport();
        // The description can be dereferenced because the Scene constructor waited for the layer
        // to load.
        const MapServiceDescription &d = *scene->layer->description();
        const MapServiceDescription::TileRange range = d.tileRange(view.extent(), view.level);
        // Tiles come from the cache the scene has filled; one that is not held is skipped, not
        // loaded.
        for (int row = range.rowMin; row <= range.rowMax; ++row)
            for (int col = range.colMin; col <= range.colMax; ++col)
                if (const QImage *image = TileImageCache::shared().find(scene->key(view.level, row, col))) {
                    // Map y grows northward and screen y downward, so the top left corner is xmin
                    // with ymax. Rounding to whole pixels lets the tile be copied without
                    // resampling.
                    const MapExtent e = d.tileExtent(view.level, row, col);
                    const QPointF topLeft = view.toScreen({e.xmin, e.ymax});
                    painter->drawImage(QPoint(int(std::lround(topLeft.x())), int(std::lround(topLeft.y()))), *image);
                }
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(QColor(0, 80, 200), 3, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
        for (const QLineF &segment : std::as_const(track))
            painter->drawLine(QLineF(view.toScreen(segment.p1()), view.toScreen(segment.p2())));
        // Rotation enlarges the image to hold the turned corners: 32 x 32 at 45 degrees becomes
        // about 45 x 45. Half of the turned size is therefore subtracted below, which keeps the
        // boat's centre on its position.
        const QImage turned = boat.transformed(QTransform().rotate(angle), Qt::SmoothTransformation);
        const QPointF at = view.toScreen(boatAt);
        painter->drawImage(
            QPoint(int(std::lround(at.x() - turned.width() / 2.0)), int(std::lround(at.y() - turned.height() / 2.0))),
            turned);
    }
};

// A boat moving east with its track tail of 50 fixes.
struct Voyage {
    static constexpr int TailFixes = 50;
    Scene &scene;
    GraphicsLayer *graphics = new GraphicsLayer;
    // The track graphic is given this symbol's address, so the symbol must stay in place as long
    // as the track is drawn.
    SimpleLineSymbol line{QColor(0, 80, 200), 3};
    Graphic *trackGraphic = nullptr;
    Graphic *marker = nullptr;
    QList<QPointF> fixes;
    // Six screen pixels expressed in map units at the scene's resolution.
    double step;

    explicit Voyage(Scene &s)
        : scene(s)
        , step(6 * s.map->resolution())
    {
        scene.map->addLayer(graphics);
        const QPointF start = scene.map->toMap(QPointF(scene.map->width() / 3, scene.map->height() / 2));
        // The starting tail runs 49 steps, 294 pixels, east and swings up to 4 steps, 24 pixels,
        // either side.
        for (int i = 0; i < TailFixes; ++i)
            fixes.append(start + QPointF(i * step, std::sin(i / 5.0) * 4 * step));
        MapGeometry track = MapGeometry::polyline();
        // Each segment is a path of its own, so an update can drop the oldest without rebuilding
        // the rest. Fifty fixes make 49 paths.
        for (int i = 1; i < fixes.size(); ++i)
            track.addPath({fixes[i - 1], fixes[i]});
        trackGraphic = new Graphic(track, &line);
        graphics->add(trackGraphic);
        move();
    }
    // One position update as the map frame makes it: the marker replaced,
    // the oldest path of the tail dropped and the newest added.
    void move()
    {
        const QPointF next = fixes.last() + QPointF(step, std::sin(fixes.size() / 5.0) * 4 * step);
        fixes.append(next);
        fixes.removeFirst();
        MapGeometry track = trackGraphic->geometry();
        // The constructor leaves 49 paths, so each update removes one and adds one, and the count
        // stays at 49. Without the removal the track would grow and later frames would cost more
        // than earlier ones.
        if (track.pathCount() >= TailFixes - 1)
            track.removePath(0);
        track.addPath({fixes[fixes.size() - 2], next});
        trackGraphic->setGeometry(track);
        // There is no marker yet when the constructor makes the first move.
        if (marker)
            graphics->remove(marker);
        auto *symbol = new PictureMarkerSymbol(g_boatPicture, 32, 32, double(fixes.size() * 7 % 360));
        marker = new Graphic(MapGeometry::point(next), symbol);
        // The symbol is made anew for each marker; as its child it is deleted together with it.
        symbol->setParent(marker);
        graphics->add(marker);
    }
};

// The kernel gives the peak in kB, so a line with 153600 kB returns 150. Returns 0 when the value
// cannot be read.
double peakResidentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

// Eastward, a column of tiles at a time, until 10,000 tiles have come in.
// Registered first, so that no other benchmark's memory lies under its peak.
void BM_PeakMemoryPanning10000Tiles(benchmark::State &state)
{
    constexpr double LimitMb = 150;
    // Cached pictures are dropped first and the freed heap is then handed back to the system, so
    // the run starts from a low resident size.
    TileImageCache::shared().clear();
    malloc_trim(0);
    // The peak of this run alone, not of the benchmarks before it.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // Writing 5 resets the kernel's peak to the present resident size, so it has to follow the
    // clearing and trimming above.
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
    // QFile buffers the write; closing it here makes the reset take effect before the panning
    // starts.
    clear.close();
    for (auto _ : state) {
        Scene scene(2560, 1600, 16);
        // Width of one 256-pixel tile in map units, so each pan uncovers one column, 7 or 8 tiles
        // at a height of 1600 pixels.
        const double span = 256 * scene.map->resolution();
        while (scene.layer->asked < 10000) {
            const QPointF c = scene.map->center();
            scene.map->centerAt(QPointF(c.x() + span, c.y()));
            // Each step is loaded and drawn before the next, so the peak covers decoded pictures
            // and textures together, as in real panning.
            settle(*scene.layer);
            scene.clock.frame();
        }
        // Read inside the loop because the scene is destroyed at the end of the iteration. The
        // peak below can wait, since the kernel keeps the highest value.
        state.counters["tiles_asked"] = scene.layer->asked;
        state.counters["tile_textures_held"] = scene.map->tileTextureCount();
    }
    const double peak = peakResidentMb();
    state.counters["cache_bound_MiB"] = double(TileImageCache::shared().maxBytes()) / (1024 * 1024);
    state.counters["peak_MB"] = peak;
    state.counters["peak_vs_150MB"] = peak / LimitMb;
}
BENCHMARK(BM_PeakMemoryPanning10000Tiles)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PositionUpdateFrame(benchmark::State &state)
{
    Scene scene(1080, 1920, 12);
    Voyage voyage(scene);
    // Draws the first track and marker now, so that their cost does not fall into the first
    // measured frame.
    scene.clock.frame();

    QQuickWindow paintedWindow;
    paintedWindow.resize(1080, 1920);
    auto *painted = new PaintedMap;
    painted->setParentItem(paintedWindow.contentItem());
    painted->setSize(QSizeF(1080, 1920));
    // Spares the painted item the clearing before each paint, so the old way is not made to look
    // slower than it needs to be.
    painted->setOpaquePainting(true);
    painted->scene = &scene;
    painted->boat = QImage(g_boatPicture);
    expose(paintedWindow);
    FrameClock paintedClock(paintedWindow);
    paintedClock.frame();

    QList<double> frames, repaints;
    quint64 uploads = 0;
    for (auto _ : state) {
        // The upload counter is shared by the whole process, so only its difference counts. It is
        // read again after the frame, because textures are uploaded while drawing.
        const quint64 before = TextureCache::uploads();
        voyage.move();
        frames.append(scene.clock.frame());
        uploads += TextureCache::uploads() - before;

        // The copy gets the same 50 fixes as 49 lines, prepared outside its timed frame.
        painted->track.clear();
        for (int i = 1; i < voyage.fixes.size(); ++i)
            painted->track.append(QLineF(voyage.fixes[i - 1], voyage.fixes[i]));
        painted->boatAt = voyage.fixes.last();
        // Same formula as the marker's, so both turn the picture alike: 50 fixes give 350 degrees.
        painted->angle = double(voyage.fixes.size() * 7 % 360);
        // Without this the item would keep its old picture and the frame would measure no repaint.
        painted->update();
        repaints.append(paintedClock.frame());
    }
    const double frame = median(frames);
    const double repaint = median(repaints);
    state.counters["frame_ms"] = frame;
    state.counters["frame_vs_1ms"] = frame / 1.0;
    state.counters["painted_repaint_ms"] = repaint;
    // A frame of 0.8 ms against a repaint of 4 ms gives 0.2, just at the limit.
    state.counters["frame_vs_repaint"] = frame / repaint; // at most 0.2
    state.counters["uploads_per_update"] = double(uploads) / double(frames.size());
}
BENCHMARK(BM_PositionUpdateFrame)->Unit(benchmark::kMillisecond)->Iterations(200);

// As many textured quads as the map shows, with nothing else: the floor of
// a full redraw.
class BareQuads : public QQuickItem
{
public:
    // Must be complete before the first frame: the nodes are built from it once, and later
    // additions would not show.
    QList<QPair<QRectF, QImage>> quads;
    QPointF shift;
    // Without this flag Qt Quick does not call updatePaintNode() for the item.
    BareQuads() { setFlag(ItemHasContents); }
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override
    {
        // Null at the first call; afterwards the node returned last time, which is kept and only
        // moved.
        auto *root = static_cast<QSGTransformNode *>(old);
        if (!root) {
            root = new QSGTransformNode;
            for (const auto &quad : std::as_const(quads)) {
                QSGImageNode *node = window()->createImageNode();
                node->setTexture(window()->createTextureFromImage(quad.second, QQuickWindow::TextureIsOpaque));
                // The node deletes its texture along with itself; otherwise nobody would.
                node->setOwnsTexture(true);
                node->setRect(quad.first);
                root->appendChildNode(node);
            }
        }
        // One matrix moves all the quads, so a pan rebuilds no node and uploads nothing.
        QMatrix4x4 matrix;
        matrix.translate(float(shift.x()), float(shift.y()));
        root->setMatrix(matrix);
        return root;
    }
};

void BM_RedrawAfterPan(benchmark::State &state)
{
    const int width = int(state.range(0));
    const int height = int(state.range(1));
    Scene scene(width, height, 12);
    const double pan = 37 * scene.map->resolution();
    const QPointF home = scene.map->center();

    QQuickWindow bareWindow;
    bareWindow.resize(width, height);
    auto *bare = new BareQuads;
    bare->setParentItem(bareWindow.contentItem());
    bare->setSize(QSizeF(width, height));
    const MapViewport view = scene.map->viewport();
    const MapServiceDescription &d = *scene.layer->description();
    const MapServiceDescription::TileRange range = d.tileRange(view.extent(), view.level);
    for (int row = range.rowMin; row <= range.rowMax; ++row)
        for (int col = range.colMin; col <= range.colMax; ++col) {
            // Dereferencing find() below needs every visible tile to be in the cache, so the quads
            // are gathered right after the scene has settled and before any pan.
            const MapExtent e = d.tileExtent(view.level, row, col);
            const QPointF topLeft = view.toScreen({e.xmin, e.ymax});
            bare->quads.append({QRectF(topLeft.toPoint(), QSizeF(256, 256)),
                                *TileImageCache::shared().find(scene.key(view.level, row, col))});
        }
    expose(bareWindow);
    FrameClock bareClock(bareWindow);
    // Builds the nodes and uploads their textures before the loop, leaving only the redraw to be
    // timed.
    bareClock.frame();

    QList<double> frames, bareFrames;
    const quint64 uploadsBefore = TextureCache::uploads();
    bool away = false;
    for (auto _ : state) {
        away = !away;
        // Back and forth inside the same tiles: every quad moves, none is new.
        scene.map->centerAt(away ? home + QPointF(pan, 0) : home);
        frames.append(scene.clock.frame());
        // Moving the map's centre 37 pixels east shifts its content 37 pixels left, hence the
        // minus sign.
        bare->shift = away ? QPointF(-37, 0) : QPointF();
        bare->update();
        bareFrames.append(bareClock.frame());
    }
    const double frame = median(frames);
    const double bareFrame = median(bareFrames);
    state.counters["tiles"] = double(range.count());
    state.counters["redraw_ms"] = frame;
    state.counters["bare_ms"] = bareFrame;
    state.counters["redraw_vs_bare"] = frame / bareFrame; // at most 1.2
    // Counted from after the first view, so it shows whether panning inside the same tiles uploads
    // anything again.
    state.counters["uploads_after_first_frame"] = double(TextureCache::uploads() - uploadsBefore);
}
BENCHMARK(BM_RedrawAfterPan)->Args({1080, 1920})->Args({2560, 1600})->Unit(benchmark::kMillisecond)->Iterations(100);

// Each pan moves one tile east and one south: a new column and a new row.
void BM_PanAsksOnlyNewTiles(benchmark::State &state)
{
    Scene scene(1080, 1920, 14);
    const double span = 256 * scene.map->resolution();
    const auto before = scene.map->frame()->tileRange(scene.map->extent(), 14);
    // Rows plus columns less one, since the new row and the new column share their corner tile: 8
    // rows and 5 columns give 12.
    const double newPerPan = double(before.rowMax - before.rowMin + 1 + before.colMax - before.colMin + 1 - 1);
    int pans = 0;
    // Leaves the tiles of the first view out of the count.
    scene.layer->asked = 0;
    const quint64 uploadsBefore = TextureCache::uploads();
    for (auto _ : state) {
        const QPointF c = scene.map->center();
        // Northing grows upward, so subtracting moves south. A step of exactly one tile keeps the
        // number of visible rows and columns the same on each pan.
        scene.map->centerAt(QPointF(c.x() + span, c.y() - span));
        settle(*scene.layer);
        scene.clock.frame();
        ++pans;
    }
    state.counters["asked_per_pan"] = double(scene.layer->asked) / pans;
    state.counters["new_tiles_per_pan"] = newPerPan;
    // A value of 1 means one upload for each tile asked; more would mean tiles already shown are
    // uploaded again.
    state.counters["uploads_per_new_tile"] = double(TextureCache::uploads() - uploadsBefore) / scene.layer->asked;
}
BENCHMARK(BM_PanAsksOnlyNewTiles)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

int main(int argc, char **argv)
{
    // Comes before the application object, because Qt Quick settles on its render loop and backend
    // early and a later choice could be ignored.
    FrameClock::useSoftwareRenderLoop();
    QGuiApplication app(argc, argv);
    QTemporaryDir root;
    StoragePaths::setRoots(root.filePath(QStringLiteral("app-storage")), root.filePath(QStringLiteral("documents")));
    // This is the file each Scene opens as app-storage:/mapserver, so the storage roots must be
    // set before its path is asked for.
    QFile description(StoragePaths::appStorageFile(QStringLiteral("mapserver")));
    if (!description.open(QIODevice::WriteOnly))
        return 2;
    description.write(WebMercatorTiling::descriptionJson());
    // Flushes the description to disk, so the layers read it whole.
    description.close();
    QImage boat(32, 32, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so the area around the bar must be cleared.
    boat.fill(Qt::transparent);
    // The temporary painter ends with this statement, so the image is no longer being painted on
    // when it is saved.
    QPainter(&boat).fillRect(8, 0, 16, 32, QColor(200, 30, 30));
    // The folder lasts until main() returns, so the picture stays readable through all benchmarks.
    g_boatPicture = root.filePath(QStringLiteral("boat.png"));
    boat.save(g_boatPicture);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
