/*
 * Shows a stack of layers in a Qt Quick item through one shared view: a centre, a level and a
 * resolution in map units per pixel. The first tiled layer's description becomes the frame, which
 * supplies the levels; until there is one, the setters only remember what they are given. With a
 * frame, gestures, zooming, centring and resizing lead to applyView, which stores the view,
 * signals it and tells the layers, then settles them unless a gesture is still running.
 * updatePaintNode later gathers the layers' nodes in list order, with the draw tool and the logo
 * above them.
 */
#include "platform/webmap/WebMap.h"

#include <QGuiApplication>
#include <QPainter>
#include <QQuickWindow>
#include <QSGClipNode>
#include <QSGRectangleNode>
#include <QSGTransformNode>
#include <QScreen>
#include <QStyleHints>
#include <QTouchEvent>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/webmap/DrawTool.h"
#include "platform/webmap/InfoWindow.h"
#include "platform/webmap/MapLayer.h"
#include "platform/webmap/MapNodeContext.h"
#include "platform/webmap/PictureNode.h"
#include "platform/webmap/TextureCache.h"
#include "platform/webmap/TileImageCache.h"
#include "platform/webmap/TiledMapServiceLayer.h"

namespace {
const QColor Background(0xdf, 0xe4, 0xe8);
// Pinch may overshoot the outermost levels a little before it settles.
constexpr double PinchOvershoot = 2.0;

// Levels are the description's own numbers, up to the end of int; a step
// past that end stays on it rather than wrapping to the other.
int levelAfter(int level, int steps)
{
    // The sum is made in 64 bits, so one step up from 2147483647 is 2147483648 before the clamp
    // brings it back to 2147483647.
    return int(
        std::clamp<qint64>(qint64(level) + steps, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

double distance(const QPointF &a, const QPointF &b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}
}

WebMap::WebMap(QQuickItem *parent)
    : QQuickItem(parent)
    , m_infoWindow(new InfoWindow(this))
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(true);
    // Without this flag the scene graph does not call updatePaintNode, and nothing would be drawn.
    setFlag(ItemHasContents, true);
}

WebMap::~WebMap()
{
    TileImageCache::shared().dropView(this);
    // Layers parented to the map are deleted later, by the QObject destructor, when m_layers no
    // longer exists; cut off here, their signals cannot reach a half-destroyed map.
    for (MapLayer *layer : std::as_const(m_layers))
        disconnect(layer, nullptr, this, nullptr);
}

void WebMap::fitTileCache()
{
    // Tiles count as 256 by 256 until a frame gives their real size, so this runs again when a
    // frame arrives as well as when the item is resized.
    const QSize tile = m_frame ? QSize(m_frame->tileCols, m_frame->tileRows) : QSize(256, 256);
    TileImageCache::shared().fitView(this, size(), tile);
}

// --- layers ---

QQmlListProperty<MapLayer> WebMap::layerList()
{
    return {this,
            nullptr,
            &WebMap::layerListAppend,
            &WebMap::layerListCount,
            &WebMap::layerListAt,
            &WebMap::layerListClear};
}

qsizetype WebMap::layerListCount(QQmlListProperty<MapLayer> *list)
{
    return static_cast<WebMap *>(list->object)->m_layers.size();
}

MapLayer *WebMap::layerListAt(QQmlListProperty<MapLayer> *list, qsizetype index)
{
    // An index out of range gives null.
    return static_cast<WebMap *>(list->object)->m_layers.value(index);
}

void WebMap::layerListAppend(QQmlListProperty<MapLayer> *list, MapLayer *layer)
{
    static_cast<WebMap *>(list->object)->addLayer(layer);
}

void WebMap::layerListClear(QQmlListProperty<MapLayer> *list)
{
    auto *map = static_cast<WebMap *>(list->object);
    // Works on a copy, because removeLayer takes entries out of m_layers during the loop.
    const QList<MapLayer *> layers = map->m_layers;
    for (MapLayer *layer : layers)
        map->removeLayer(layer);
}

void WebMap::addLayer(MapLayer *layer, int index)
{
    // Null and a layer already in the map are ignored, so a layer appears in the list at most
    // once.
    if (!layer || m_layers.contains(layer))
        return;
    // A layer without a parent is adopted and dies with the map; one that has a parent keeps that
    // owner.
    if (!layer->parent())
        layer->setParent(this);
    if (index < 0 || index > m_layers.size())
        index = int(m_layers.size());
    // The layer enters the list before its description is looked at, because layerLoaded accepts
    // it only if firstTiledLayer finds it there.
    m_layers.insert(index, layer);
    connect(layer, &MapLayer::repaintNeeded, this, [this]() { update(); });
    // By the time destroyed is emitted only the QObject part of the layer is left, so the pointer
    // is used to find the entry and is not dereferenced.
    connect(layer, &QObject::destroyed, this, [this, layer]() {
        m_layers.removeAll(layer);
        update();
    });
    if (auto *tiled = qobject_cast<TiledMapServiceLayer *>(layer)) {
        connect(tiled, &TiledMapServiceLayer::load, this, [this, tiled]() { layerLoaded(tiled); });
        // Such a layer has emitted load before the connection was made, so its description is
        // taken over by hand.
        if (tiled->isLoaded())
            layerLoaded(tiled);
    }
    layer->setMap(this);
    update();
}

void WebMap::removeLayer(MapLayer *layer)
{
    // A layer that is not in the map is left alone. For one that is, its parent and the map's
    // frame stay as they are, so the view does not jump when the layer that supplied the frame
    // goes.
    if (!m_layers.removeAll(layer))
        return;
    disconnect(layer, nullptr, this, nullptr);
    layer->setMap(nullptr);
    update();
}

TiledMapServiceLayer *WebMap::firstTiledLayer() const
{
    for (MapLayer *layer : m_layers)
        if (auto *tiled = qobject_cast<TiledMapServiceLayer *>(layer))
            return tiled;
    return nullptr;
}

void WebMap::layerLoaded(TiledMapServiceLayer *layer)
{
    // Only the first tiled layer in the list sets the frame; the others' descriptions do not move
    // the view.
    if (layer != firstTiledLayer() || !layer->description())
        return;
    // Only a first frame starts at the full extent; a reload keeps where
    // the user panned.
    const bool first = !m_frame.has_value();
    m_frame = layer->description();
    fitTileCache();
    int level = m_level;
    if (level < 0 && m_frame->fullExtent.isValid() && width() > 0 && height() > 0) {
        // The larger ratio is the one that fits both sides. An extent of 40000 by 20000 in an item
        // of 800 by 500 needs 50 and 40 units per pixel, so the level nearest to 50 is taken.
        const double fit = std::max(m_frame->fullExtent.width() / width(), m_frame->fullExtent.height() / height());
        level = m_frame->nearestLevel(fit);
    }
    QPointF center = m_center;
    if (first && !m_centerSet && m_frame->fullExtent.isValid())
        center = m_frame->fullExtent.center();
    // Listeners already find the new frame's level limits here, while centre and level are still
    // the old ones until applyView runs.
    emit frameChanged();
    // The level may have been set before any frame existed, or may be missing from a reloaded
    // description. The resolution is looked up for the clamped level so that the two agree.
    const int clamped = clampLevel(level);
    applyView(center, clamped, levelResolution(clamped));
    // Emitted for the first frame only; a reload leaves m_loaded set.
    if (!m_loaded) {
        m_loaded = true;
        emit loaded();
    }
}

// --- the view ---

int WebMap::minLevel() const
{
    return m_frame ? m_frame->minLevel() : 0;
}

int WebMap::maxLevel() const
{
    return m_frame ? m_frame->maxLevel() : 0;
}

int WebMap::clampLevel(int level) const
{
    if (!m_frame)
        return level;
    return std::clamp(level, m_frame->minLevel(), m_frame->maxLevel());
}

double WebMap::levelResolution(int level) const
{
    if (!m_frame)
        return 1;
    // A level the frame does not list falls back to the first entry, so a frame must hold at least
    // one.
    if (const MapServiceDescription::Lod *lod = m_frame->lod(level))
        return lod->resolution;
    return m_frame->lods.first().resolution;
}

MapViewport WebMap::viewport() const
{
    return {size(), m_center, m_resolution, m_level};
}

// The one place where a framed view changes. The layers are told even when nothing moved, since
// after a reload the same view may be cut into different tiles. A resize has to be passed in,
// because the size is not among the values compared here.
void WebMap::applyView(const QPointF &center, int level, double resolution, bool resized)
{
    const bool levelMoved = level != m_level;
    const bool moved = resized || levelMoved || center != m_center || resolution != m_resolution;
    // All three values are stored before the first signal, so a handler that reads the view never
    // sees a new level with an old resolution.
    m_center = center;
    m_level = level;
    m_resolution = resolution;
    if (levelMoved)
        emit levelChanged();
    if (moved)
        emit extentChanged();
    // Iterates over a copy, so a layer added or removed during a call does not disturb the loop.
    const QList<MapLayer *> layers = m_layers;
    for (MapLayer *layer : layers)
        layer->viewChanged();
    // During a drag or pinch settling is put off; releaseAt, cancelInteraction or endPinch does it
    // when the gesture ends.
    if (!isInteracting())
        settle();
    update();
}

void WebMap::settle()
{
    const QList<MapLayer *> layers = m_layers;
    for (MapLayer *layer : layers)
        layer->viewSettled();
}

void WebMap::setLevel(int level)
{
    if (!m_frame) {
        // Without a frame there are no limits to check against; layerLoaded clamps the stored
        // level later.
        if (level != m_level) {
            m_level = level;
            emit levelChanged();
        }
        return;
    }
    // Zooming around the item's middle leaves the centre where it is.
    zoomAround(level, QPointF(width() / 2, height() / 2));
}

void WebMap::zoomIn()
{
    setLevel(levelAfter(m_level, 1));
}

void WebMap::zoomOut()
{
    setLevel(levelAfter(m_level, -1));
}

void WebMap::zoomAround(int level, const QPointF &screenPoint)
{
    // Clamped before the comparison, so zooming in at the last level changes nothing and emits
    // nothing.
    level = clampLevel(level);
    if (!m_frame || level == m_level)
        return;
    const QPointF anchor = toMap(screenPoint);
    const double newResolution = levelResolution(level);
    // The point under the finger or cursor stays where it is.
    const QPointF center = anchor - (anchor - m_center) * (newResolution / m_resolution);
    applyView(center, level, newResolution);
}

void WebMap::centerAt(const QPointF &point)
{
    // Keeps layerLoaded from replacing this centre with the middle of the full extent when the
    // first frame arrives.
    m_centerSet = true;
    if (!m_frame) {
        m_center = point;
        emit extentChanged();
        return;
    }
    applyView(point, m_level, m_resolution);
}

void WebMap::centerAt(const QPointF &point, int level)
{
    m_centerSet = true;
    if (!m_frame) {
        m_center = point;
        // Stored unclamped for the same reason as in setLevel; the first frame brings it into
        // range.
        m_level = level;
        emit levelChanged();
        emit extentChanged();
        return;
    }
    level = clampLevel(level);
    applyView(point, level, levelResolution(level));
}

QPointF WebMap::toMap(const QPointF &screenPoint) const
{
    return viewport().toMap(screenPoint);
}

QPointF WebMap::toScreen(const QPointF &mapPoint) const
{
    return viewport().toScreen(mapPoint);
}

void WebMap::setLogoVisible(bool visible)
{
    if (m_logoVisible == visible)
        return;
    m_logoVisible = visible;
    emit logoVisibleChanged();
    update();
}

void WebMap::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A move without a resize leaves the extent as it was.
    if (newGeometry.size() == oldGeometry.size())
        return;
    fitTileCache();
    // The same centre and level span another extent at another size.
    if (m_frame)
        applyView(m_center, m_level, m_resolution, true);
    else
        emit extentChanged();
}

double WebMap::tapTolerance() const
{
    constexpr double MmPerInch = 25.4;
    // Stands in when there is no screen or it reports no density: 160 / 25.4 is about 6.3 pixels
    // per millimetre.
    constexpr double FallbackPixelsPerMm = 160 / MmPerInch;
    const QScreen *screen = window() ? window()->screen() : QGuiApplication::primaryScreen();
    double pixelsPerMm = FallbackPixelsPerMm;
    if (screen && screen->physicalDotsPerInch() > 0)
        pixelsPerMm = screen->physicalDotsPerInch() / screen->devicePixelRatio() / MmPerInch;
    return TapToleranceMm * pixelsPerMm;
}

void WebMap::setDrawTool(DrawTool *tool, DrawTool *requester)
{
    // Only the current tool can clear itself. A tool that lets go after another has taken over
    // would otherwise remove its successor.
    if (!tool && m_drawTool != requester)
        return;
    // Ends a stroke in progress, so that its remaining moves do not reach a new tool that was
    // never given a begin.
    if (m_interaction == Interaction::Draw)
        m_interaction = Interaction::None;
    m_drawTool = tool;
    update();
}

// --- drawing ---

namespace {
// The map's nodes: a clip to the item, the background, one subtree per
// layer in the map's order, the draw tool's rectangle and the logo. The
// textures live here, so they go with the nodes on the render thread.
struct MapRootNode : QSGClipNode {
    TextureCache textures;
    QSGRectangleNode *background;
    // Groups are identity transforms: the software renderer finds a changed
    // node's place and clip from its nearest recorded ancestor, and records
    // only transform, clip and opacity nodes; under a plain QSGNode, a map
    // away from the window's origin drew its layers at the origin, unclipped.
    QSGNode *layers = new QSGTransformNode;
    // Each layer's node from the last paint, in drawing order. The key is the uid, since a new
    // layer may be allocated at a deleted one's address and would then be taken for it.
    QList<QPair<quint64, QSGNode *>> layerNodes;
    QSGNode *tool = nullptr;
    PictureNode *logo = nullptr;
    // A member passed by address, so the clip node must not be given OwnsGeometry.
    QSGGeometry clipGeometry{QSGGeometry::defaultAttributes_Point2D(), 4};

    explicit MapRootNode(QQuickWindow *window)
        : textures(window)
        , background(window->createRectangleNode())
    {
        // With a rectangular clip the renderer may use clipRect in place of the geometry, so
        // setBounds keeps the two the same.
        setIsRectangular(true);
        setGeometry(&clipGeometry);
        background->setColor(Background);
        // Appended before the layers, and so drawn beneath them.
        appendChildNode(background);
        appendChildNode(layers);
    }
    ~MapRootNode() override
    {
        // The nodes first: they hand their textures back to the cache.
        while (QSGNode *child = firstChild())
            delete child;
    }
    void setBounds(const QRectF &bounds)
    {
        if (clipRect() == bounds)
            return;
        setClipRect(bounds);
        QSGGeometry::updateRectGeometry(&clipGeometry, bounds);
        // The geometry is rewritten in place, which the renderer does not notice without being
        // told.
        markDirty(DirtyGeometry);
        background->setRect(bounds);
    }
};

// The component's own mark, as map components carry one, at the screen's
// density. Syncs run one at a time (each holds the GUI thread), so the
// made pictures need no lock.
const QImage &logoPicture(double devicePixelRatio)
{
    static QHash<double, QImage> pictures;
    // One picture is made for each pixel ratio and reused. At ratio 2 it has 128 by 36 pixels,
    // while the painting below keeps to 64 by 18 units.
    QImage &picture = pictures[devicePixelRatio];
    if (picture.isNull()) {
        QImage image(QSize(64, 18) * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(devicePixelRatio);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 170));
        painter.drawRoundedRect(QRectF(0, 0, 64, 18), 4, 4);
        QFont font;
        font.setPixelSize(12);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(QColor(0x1d, 0x3f, 0x6e));
        painter.drawText(QRectF(0, 0, 64, 18), Qt::AlignCenter, QStringLiteral("Corvale"));
        painter.end();
        picture = image;
    }
    return picture;
}
}

// Runs while the GUI thread is held, which is why it may read the layers and the view directly.
// When Qt has no old root to hand in, the whole tree is built anew.
QSGNode *WebMap::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    auto *root = static_cast<MapRootNode *>(old);
    if (!root)
        root = new MapRootNode(window());
    const QRectF bounds(QPointF(0, 0), size());
    root->setBounds(bounds);

    MapNodeContext context;
    context.window = window();
    context.textures = &root->textures;
    context.viewport = viewport();
    context.devicePixelRatio = window()->effectiveDevicePixelRatio();
    context.software = window()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;

    // Each visible layer updates its own subtree; the others' go.
    QList<QPair<quint64, QSGNode *>> nodes;
    bool reordered = false;
    for (MapLayer *layer : std::as_const(m_layers)) {
        // Without a frame there is no resolution to draw at, so no layer is asked for a node.
        if (!layer->isVisible() || !m_frame)
            continue;
        QSGNode *previous = nullptr;
        for (qsizetype i = 0; i < root->layerNodes.size(); ++i)
            if (root->layerNodes[i].first == layer->uid()) {
                // Taken out of the list, so that after the loop only nodes of hidden or removed
                // layers are left in it.
                previous = root->layerNodes.takeAt(i).second;
                break;
            }
        // The layer may return the node it was given, a new one in its place, or null. Anything
        // but the same node means the children must be linked again.
        QSGNode *node = layer->updateNode(previous, context);
        if (node != previous || !node)
            reordered = true;
        if (node)
            nodes.append({layer->uid(), node});
    }
    for (const auto &gone : std::as_const(root->layerNodes)) {
        root->layers->removeChildNode(gone.second);
        delete gone.second;
        reordered = true;
    }
    // The same nodes may still be in another order, as when a layer was removed and added
    // elsewhere between two paints. Every node here is a kept child and none has gone, so the
    // children cannot run out before the entries do.
    if (!reordered) {
        QSGNode *child = root->layers->firstChild();
        for (const auto &entry : std::as_const(nodes)) {
            if (child != entry.second) {
                reordered = true;
                break;
            }
            child = child->nextSibling();
        }
    }
    if (reordered) {
        // Unlinked, not deleted: a layer that replaced its node deleted the old one.
        while (QSGNode *child = root->layers->firstChild())
            root->layers->removeChildNode(child);
        for (const auto &entry : std::as_const(nodes))
            root->layers->appendChildNode(entry.second);
    }
    root->layerNodes = nodes;

    QSGNode *tool = m_drawTool ? m_drawTool->updateNode(root->tool, context) : nullptr;
    if (!m_drawTool)
        delete root->tool; // a node leaves its parent as it goes
    // A node deleted just above also ends up here, and its stale pointer is replaced with null.
    if (tool != root->tool) {
        if (tool)
            root->appendChildNode(tool);
        root->tool = tool;
    }

    if (m_logoVisible && !root->logo) {
        root->logo = new PictureNode(context);
        // The picture is made at the screen's own density, so its pixels need no smoothing.
        root->logo->setFiltering(QSGTexture::Nearest);
        root->appendChildNode(root->logo);
    } else if (!m_logoVisible && root->logo) {
        delete root->logo;
        root->logo = nullptr;
    }
    if (root->logo) {
        root->logo->setPicture(logoPicture(context.devicePixelRatio));
        // Six units in from the left and bottom edges: in a map 600 high the logo runs from 576 to
        // 594.
        root->logo->setRect(QRectF(6, height() - 24, 64, 18));
        // The logo stays on top of whatever the tool added.
        if (root->lastChild() != root->logo) {
            root->removeChildNode(root->logo);
            root->appendChildNode(root->logo);
        }
    }

    // Comes after the layers, the tool and the logo have been updated, since they all share this
    // cache through the context. The counts are copied into the item because the cache itself
    // belongs to the nodes.
    root->textures.endFrame();
    m_tileTextures = root->textures.tileTextureCount();
    m_pictureTextures = root->textures.pictureTextureCount();
    return root;
}

void WebMap::releaseResources()
{
    // The textures go with the root node, so only the item's copies of the counts are reset here.
    m_tileTextures = 0;
    m_pictureTextures = 0;
}

// --- gestures ---

void WebMap::pressAt(const QPointF &position)
{
    // An active tool takes the whole stroke, and the map does not pan. The press position is kept
    // so that releaseAt can tell a tap from a drag.
    if (m_drawTool && m_drawTool->isActive()) {
        m_interaction = Interaction::Draw;
        m_pressPosition = position;
        m_drawTool->begin(toMap(position));
        return;
    }
    // Still undecided: it becomes a drag once the pointer has moved far enough, or else a tap on
    // release.
    m_interaction = Interaction::Press;
    m_pressPosition = position;
    m_pressCenter = m_center;
}

void WebMap::moveTo(const QPointF &position)
{
    if (m_interaction == Interaction::Draw) {
        if (m_drawTool)
            m_drawTool->extend(toMap(position));
        update();
        return;
    }
    // Once a drag has begun it remains one, even if the pointer comes back to where it was
    // pressed.
    if (m_interaction == Interaction::Press
        && distance(position, m_pressPosition) >= QGuiApplication::styleHints()->startDragDistance())
        m_interaction = Interaction::Drag;
    if (m_interaction != Interaction::Drag || !m_frame)
        return;
    // Measured from the press and not from the last event, so rounding does not add up. Map y
    // grows upwards and screen y downwards, hence the opposite signs: at resolution 10, moving 20
    // right and 5 down shifts the centre by -200 and +50.
    const QPointF delta = position - m_pressPosition;
    applyView(QPointF(m_pressCenter.x() - delta.x() * m_resolution, m_pressCenter.y() + delta.y() * m_resolution),
              m_level, m_resolution);
}

void WebMap::releaseAt(const QPointF &position)
{
    const Interaction was = m_interaction;
    // Cleared before anything is called, so that a tap handler that moves the map gets a settled
    // view at once.
    m_interaction = Interaction::None;
    if (was == Interaction::Draw) {
        const bool dragged = distance(position, m_pressPosition) >= QGuiApplication::styleHints()->startDragDistance();
        if (m_drawTool)
            m_drawTool->finish(toMap(position), dragged);
        update();
    } else if (was == Interaction::Press)
        tapAt(position);
    else if (was == Interaction::Drag)
        settle();
}

void WebMap::cancelInteraction()
{
    // A pinch may stop between two levels, so even a cancelled one has to land on a level.
    if (m_interaction == Interaction::Pinch) {
        endPinch();
        return;
    }
    const bool dragged = m_interaction == Interaction::Drag;
    m_interaction = Interaction::None;
    if (dragged)
        settle();
}

void WebMap::tapAt(const QPointF &position)
{
    // Runs from the top layer down, against the drawing order. The first visible layer to take the
    // tap keeps it, and mapClick is emitted only if none does.
    for (auto it = m_layers.crbegin(); it != m_layers.crend(); ++it)
        if ((*it)->isVisible() && (*it)->handleTap(position))
            return;
    emit mapClick(toMap(position));
}

void WebMap::beginPinch(const QPointF &a, const QPointF &b)
{
    m_interaction = Interaction::Pinch;
    // At least one pixel, because updatePinch divides by it and two touches can fall on the same
    // spot.
    m_pinchStartDistance = std::max(1.0, distance(a, b));
    m_pinchStartResolution = m_resolution;
    m_pinchMiddle = (a + b) / 2;
    m_pinchAnchor = toMap(m_pinchMiddle);
}

void WebMap::updatePinch(const QPointF &a, const QPointF &b)
{
    if (!m_frame)
        return;
    // Fingers that start 100 pixels apart and reach 200 give a scale of 2, so resolution 8 becomes
    // 4. If the finest level has resolution 1, the pinch stops at 0.5.
    const double scale = std::max(1.0, distance(a, b)) / m_pinchStartDistance;
    const double finest = levelResolution(m_frame->maxLevel()) / PinchOvershoot;
    const double coarsest = levelResolution(m_frame->minLevel()) * PinchOvershoot;
    const double resolution = std::clamp(m_pinchStartResolution / scale, finest, coarsest);
    m_pinchMiddle = (a + b) / 2;
    // The map point first under the fingers' middle follows that middle.
    const QPointF center(m_pinchAnchor.x() - (m_pinchMiddle.x() - width() / 2) * resolution,
                         m_pinchAnchor.y() + (m_pinchMiddle.y() - height() / 2) * resolution);
    // The level stays as it was while the fingers move; endPinch picks the new one.
    applyView(center, m_level, resolution);
}

void WebMap::endPinch()
{
    // Must come before applyView, which would otherwise take the gesture as still running and not
    // settle the layers.
    m_interaction = Interaction::None;
    if (!m_frame)
        return;
    const int level = m_frame->nearestLevel(m_resolution);
    const double resolution = levelResolution(level);
    const QPointF anchor = toMap(m_pinchMiddle);
    const QPointF center = anchor - (anchor - m_center) * (resolution / m_resolution);
    // Called directly, because zoomAround returns early when the level is unchanged and would
    // leave the view at the pinch's in-between resolution.
    applyView(center, level, resolution);
}

void WebMap::mousePressEvent(QMouseEvent *event)
{
    pressAt(event->position());
    event->accept();
}

void WebMap::mouseMoveEvent(QMouseEvent *event)
{
    moveTo(event->position());
    event->accept();
}

void WebMap::mouseReleaseEvent(QMouseEvent *event)
{
    releaseAt(event->position());
    event->accept();
}

void WebMap::mouseUngrabEvent()
{
    // Changes nothing after a normal release, since releaseAt has already cleared the interaction.
    cancelInteraction();
}

void WebMap::touchUngrabEvent()
{
    cancelInteraction();
}

void WebMap::touchEvent(QTouchEvent *event)
{
    // The event also lists fingers that have just been lifted; only those still on the screen
    // count towards a pinch.
    QList<QPointF> down;
    for (const QEventPoint &point : event->points())
        if (point.state() != QEventPoint::Released)
            down.append(point.position());
    const bool ended = event->type() == QEvent::TouchEnd || event->type() == QEvent::TouchCancel;

    if (m_interaction == Interaction::Pinch) {
        if (ended || down.size() < 2)
            endPinch(); // lifting one finger ends the pinch; no tap, no drag
        else
            updatePinch(down[0], down[1]);
    } else if (down.size() >= 2 && !ended) {
        beginPinch(down[0], down[1]); // a second finger turns a drag into a pinch
    } else if (event->type() == QEvent::TouchBegin && down.size() == 1) {
        pressAt(down[0]);
    } else if (!ended && down.size() == 1) {
        // The finger left over from a pinch also comes through here, but moveTo ignores it because
        // the interaction is None.
        moveTo(down[0]);
    } else if (ended && !event->points().isEmpty()) {
        if (event->type() == QEvent::TouchCancel)
            cancelInteraction();
        else if (m_interaction != Interaction::None)
            releaseAt(event->points().first().position());
    }
    event->accept();
}

void WebMap::wheelEvent(QWheelEvent *event)
{
    // Fine-grained wheels send less than a step at a time, so the rest is carried over. A turn of
    // one and a half steps zooms one level and keeps the half; division rounds towards zero, so
    // turning back works the same way.
    m_wheelRemainder += event->angleDelta().y();
    int steps = m_wheelRemainder / WheelStep;
    m_wheelRemainder -= steps * WheelStep;
    if (steps != 0)
        zoomAround(levelAfter(m_level, steps), event->position());
    event->accept();
}
