/*
 * Turns a drag reported by the map into an extent. activate() registers the tool with the map,
 * begin(), extend() and finish() follow the drag, and updateNode() draws the rectangle between
 * m_start and m_end meanwhile. m_start is set only during a drag and so serves as its flag.
 * finish() leaves a graphic in the layer, if one is set, and emits drawEnd.
 */
#include "platform/webmap/DrawTool.h"

#include "platform/webmap/GraphicNode.h"
#include "platform/webmap/GraphicsLayer.h"
#include "platform/webmap/MapGeometry.h"
#include "platform/webmap/SimpleFillSymbol.h"
#include "platform/webmap/SimpleLineSymbol.h"
#include "platform/webmap/WebMap.h"

DrawTool::DrawTool(QObject *parent)
    : QObject(parent)
    , m_defaultFill(
          new SimpleFillSymbol(QColor(0x3b, 0x60, 0x93, 70),
                               new SimpleLineSymbol(QColor(0x3b, 0x60, 0x93), 2, SimpleLineSymbol::Solid, this), this))
{
}

DrawTool::~DrawTool()
{
    // m_map turns null by itself if the map is destroyed first.
    if (m_map)
        m_map->setDrawTool(nullptr, this);
}

void DrawTool::setMap(WebMap *map)
{
    if (m_map == map)
        return;
    const bool wasActive = m_active;
    // Must run while m_map is still the old map, so that the tool is taken off it. An active tool
    // then moves to the new map; with a null map activate() does nothing and the tool stays
    // inactive.
    deactivate();
    m_map = map;
    emit mapChanged();
    if (wasActive)
        activate();
}

SimpleFillSymbol *DrawTool::fillSymbol() const
{
    return m_fill;
}

void DrawTool::setFillSymbol(SimpleFillSymbol *symbol)
{
    if (m_fill == symbol)
        return;
    m_fill = symbol;
    emit fillSymbolChanged();
}

GraphicsLayer *DrawTool::graphicsLayer() const
{
    return m_layer;
}

void DrawTool::setGraphicsLayer(GraphicsLayer *layer)
{
    if (m_layer == layer)
        return;
    m_layer = layer;
    emit graphicsLayerChanged();
}

void DrawTool::activate()
{
    if (m_active || !m_map)
        return;
    m_active = true;
    m_start.reset();
    m_map->setDrawTool(this, this);
    emit activeChanged();
}

void DrawTool::deactivate()
{
    if (!m_active)
        return;
    m_active = false;
    // Drops a drag in progress, so a later finish() returns without drawEnd.
    m_start.reset();
    if (m_map)
        m_map->setDrawTool(nullptr, this);
    emit activeChanged();
}

void DrawTool::begin(const QPointF &mapPoint)
{
    m_start = mapPoint;
    m_end = mapPoint;
}

void DrawTool::extend(const QPointF &mapPoint)
{
    m_end = mapPoint;
}

void DrawTool::finish(const QPointF &mapPoint, bool dragged)
{
    if (!m_start)
        return;
    const QPointF start = *m_start;
    // Cleared before the tap check and the signal, so the dragged rectangle goes away after a tap
    // too and a drawEnd handler finds no drag under way.
    m_start.reset();
    // A tap spans no rectangle.
    if (!dragged)
        return;
    const MapExtent extent = MapExtent::fromCorners(start, mapPoint);
    // Added before drawEnd, so its handlers run with the graphic already handed to the layer.
    // Without a fill symbol, or once it is deleted, the default fill is used.
    if (m_layer)
        m_layer->add(new Graphic(MapGeometry::extent(extent), m_fill ? m_fill.data() : m_defaultFill));
    emit drawEnd(extent);
}

QSGNode *DrawTool::updateNode(QSGNode *old, const MapNodeContext &context) const
{
    if (!m_start) {
        // The old node is this function's to delete; null tells the caller that nothing is drawn.
        delete old;
        return nullptr;
    }
    // The cast holds only if old is a node returned earlier by this function.
    auto *node = old ? static_cast<GraphicNode *>(old) : new GraphicNode;
    const SimpleFillSymbol *fill = m_fill ? m_fill.data() : m_defaultFill;
    node->update(MapGeometry::extent(MapExtent::fromCorners(*m_start, m_end)), fill, true, context);
    return node;
}
