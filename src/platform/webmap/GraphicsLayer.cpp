/*
 * Keeps a list of graphics and mirrors it into a scene graph group with one child node per
 * graphic. Adding, changing or removing a graphic only records it in m_changed or m_dropped and
 * asks for a repaint. updateNode later works off both records and empties them, so a sync requests
 * a rebuild only for graphics that were touched, while a moved view places the others again. Taps
 * are offered from the topmost graphic down and stop at the first one hit.
 */
#include "platform/webmap/GraphicsLayer.h"

#include <QMetaMethod>
#include <QSGTransformNode>

#include "platform/webmap/GraphicNode.h"
#include "platform/webmap/MapNodeContext.h"
#include "platform/webmap/WebMap.h"

namespace {
// A group as an identity transform, as the map's groups are (WebMap.cpp).
struct GraphicsLayerNode : QSGTransformNode {
    // The graphic pointers serve as lookup keys only. A key may outlive its graphic until the next
    // updateNode takes it out, so it must not be dereferenced.
    QHash<const Graphic *, GraphicNode *> nodes;
    MapViewport placedFor;
};

bool sameView(const MapViewport &a, const MapViewport &b)
{
    return a.size == b.size && a.center == b.center && a.resolution == b.resolution;
}
}

GraphicsLayer::GraphicsLayer(QObject *parent)
    : MapLayer(parent)
{
}

void GraphicsLayer::add(Graphic *graphic)
{
    if (!graphic || m_graphics.contains(graphic))
        return;
    // Only a graphic without a parent is adopted; release later uses the parent to tell whether
    // the layer may delete it.
    if (!graphic->parent())
        graphic->setParent(this);
    m_graphics.append(graphic);
    m_changed.insert(graphic);
    connect(graphic, &Graphic::changed, this, [this, graphic]() { changedGraphic(graphic); });
    // QPointers to the graphic are already null when destroyed is emitted, so the list is purged
    // of null entries, while the captured address still finds the node to drop.
    connect(graphic, &QObject::destroyed, this, [this, graphic]() {
        dropNode(graphic);
        m_graphics.removeAll(nullptr);
        emit countChanged();
        emit repaintNeeded();
    });
    emit countChanged();
    emit repaintNeeded();
}

void GraphicsLayer::changedGraphic(Graphic *graphic)
{
    m_changed.insert(graphic);
    emit repaintNeeded();
}

void GraphicsLayer::dropNode(Graphic *graphic)
{
    m_changed.remove(graphic);
    m_dropped.append(graphic);
}

void GraphicsLayer::release(Graphic *graphic)
{
    dropNode(graphic);
    // Cut before the deletion, else the destroyed handler would drop the node and announce the
    // count a second time.
    disconnect(graphic, nullptr, this, nullptr);
    if (graphic->parent() == this)
        graphic->deleteLater();
}

void GraphicsLayer::remove(Graphic *graphic)
{
    if (!graphic || !m_graphics.removeAll(graphic))
        return;
    release(graphic);
    emit countChanged();
    emit repaintNeeded();
}

void GraphicsLayer::clear()
{
    // The list is emptied before the graphics are released one by one, and the count is announced
    // once at the end rather than per graphic.
    const QList<QPointer<Graphic>> graphics = m_graphics;
    m_graphics.clear();
    for (const QPointer<Graphic> &graphic : graphics)
        if (graphic)
            release(graphic);
    emit countChanged();
    emit repaintNeeded();
}

void GraphicsLayer::refresh()
{
    // Marks the graphics for rebuilding even if none reported a change; a marker whose symbol and
    // revision are the same is still only moved by its node.
    for (const QPointer<Graphic> &graphic : std::as_const(m_graphics))
        if (graphic)
            m_changed.insert(graphic);
    emit repaintNeeded();
}

QList<Graphic *> GraphicsLayer::graphics() const
{
    QList<Graphic *> list;
    for (const QPointer<Graphic> &graphic : m_graphics)
        if (graphic)
            list.append(graphic);
    return list;
}

QQmlListProperty<Graphic> GraphicsLayer::graphicList()
{
    // Appending from QML goes through add, so null and duplicate entries are ignored there too,
    // and an index out of range reads as null.
    return {this,
            nullptr,
            [](QQmlListProperty<Graphic> *list, Graphic *graphic) {
                static_cast<GraphicsLayer *>(list->object)->add(graphic);
            },
            [](QQmlListProperty<Graphic> *list) -> qsizetype {
                return static_cast<GraphicsLayer *>(list->object)->m_graphics.size();
            },
            [](QQmlListProperty<Graphic> *list, qsizetype i) -> Graphic * {
                return static_cast<GraphicsLayer *>(list->object)->m_graphics.value(i);
            },
            [](QQmlListProperty<Graphic> *list) { static_cast<GraphicsLayer *>(list->object)->clear(); }};
}

QSGNode *GraphicsLayer::updateNode(QSGNode *old, const MapNodeContext &context)
{
    auto *node = old ? static_cast<GraphicsLayerNode *>(old) : new GraphicsLayerNode;
    // Drops first: a new graphic may live where a dropped one did.
    for (Graphic *graphic : std::as_const(m_dropped))
        if (GraphicNode *gone = node->nodes.take(graphic)) {
            node->removeChildNode(gone);
            delete gone;
        }
    m_dropped.clear();
    const bool moved = !old || !sameView(node->placedFor, context.viewport);
    node->placedFor = context.viewport;
    for (const QPointer<Graphic> &graphic : std::as_const(m_graphics)) {
        if (!graphic)
            continue;
        // A missing key is inserted as null, which is how a graphic without a node is recognised;
        // the reference then stores the new node in the hash.
        GraphicNode *&graphicNode = node->nodes[graphic];
        const bool created = !graphicNode;
        if (created) {
            // Graphics only ever join at the top, so appending keeps the order.
            graphicNode = new GraphicNode;
            node->appendChildNode(graphicNode);
        }
        const bool changed = created || m_changed.contains(graphic);
        // A hidden graphic is passed without a symbol: its node is emptied but stays among the
        // children, so the drawing order holds when it is shown again.
        if (changed || moved)
            graphicNode->update(graphic->geometry(), graphic->isVisible() ? graphic->symbol() : nullptr, changed,
                                context);
    }
    m_changed.clear();
    return node;
}

bool GraphicsLayer::handleTap(const QPointF &screenPoint)
{
    if (!map())
        return false;
    static const QMetaMethod layerSignal = QMetaMethod::fromSignal(&GraphicsLayer::graphicClick);
    const bool layerListens = isSignalConnected(layerSignal);
    const MapViewport viewport = map()->viewport();
    const double tolerance = map()->tapTolerance();
    // A click handler may add or remove graphics, so the walk uses a copy of the list. A graphic
    // removed by its handler goes through deleteLater and still exists for the second signal.
    const QList<QPointer<Graphic>> graphics = m_graphics;
    for (auto it = graphics.crbegin(); it != graphics.crend(); ++it) {
        Graphic *graphic = *it;
        // Only graphics someone listens to take taps; others let the map have them.
        if (!graphic || !(layerListens || graphic->isTappable()))
            continue;
        if (graphic->hitTest(viewport, screenPoint, tolerance)) {
            emit graphic->click(graphic);
            emit graphicClick(graphic);
            return true;
        }
    }
    return false;
}
