#include "platform/webmap/GraphicNode.h"

#include <QSet>
#include <cmath>

#include "platform/webmap/MapGeometry.h"
#include "platform/webmap/Symbol.h"

namespace {
// Beyond this many pixels from the anchor, float coordinates lose their exactness.
constexpr double AnchorReach = 100000;

// A line or area is laid out around its first vertex; a polyline with no
// paths yet (a track before its second fix) has none.
QPointF firstVertex(const MapGeometry &geometry)
{
    for (const QList<QPointF> &part : geometry.parts())
        if (!part.isEmpty())
            return part.first();
    return {};
}
}

void GraphicNode::clear()
{
    while (QSGNode *child = firstChild())
        delete child; // a node leaves its parent as it goes
    m_keyed.clear();
}

void GraphicNode::layOut(const MapGeometry &geometry, const Symbol *symbol, MapNodeContext context)
{
    QHash<size_t, QSGNode *> reusable = std::move(m_keyed);
    m_keyed.clear();
    QSet<QSGNode *> keyed;
    for (QSGNode *node : std::as_const(reusable))
        keyed.insert(node);
    QList<QSGNode *> unkeyed;
    for (QSGNode *child = firstChild(); child; child = child->nextSibling())
        if (!keyed.contains(child))
            unkeyed.append(child);
    qDeleteAll(unkeyed);
    context.reusable = &reusable;
    context.keyed = &m_keyed;
    if (symbol && !geometry.isEmpty())
        symbol->appendNodes(this, geometry, context);
    qDeleteAll(reusable); // what the drawing no longer holds
}

void GraphicNode::update(const MapGeometry &geometry, const Symbol *symbol, bool rebuild, MapNodeContext context)
{
    const double resolution = context.viewport.resolution;
    if (!m_built || (!m_marker && resolution != m_resolution))
        rebuild = true;
    const bool marker = geometry.type() == MapGeometry::Point;
    if (rebuild && marker && m_marker && m_built && symbol == m_symbol
        && (!symbol || symbol->revision() == m_symbolRevision)) {
        m_anchor = geometry.pointValue();
        rebuild = false;
    }
    if (rebuild) {
        const QPointF anchor = marker ? geometry.pointValue() : firstVertex(geometry);
        // A drawing changed at the same resolution keeps its anchor, so the
        // parts that did not change keep their nodes.
        const bool keep = m_built && !marker && !m_marker && resolution == m_resolution
            && std::abs(anchor.x() - m_anchor.x()) / resolution < AnchorReach
            && std::abs(anchor.y() - m_anchor.y()) / resolution < AnchorReach;
        if (!keep) {
            clear();
            m_anchor = anchor;
        }
        m_built = true;
        m_marker = marker;
        m_symbol = symbol;
        m_symbolRevision = symbol ? symbol->revision() : 0;
        m_resolution = resolution;
        context.anchor = m_anchor;
        layOut(geometry, symbol, context);
    }
    QPointF at = context.viewport.toScreen(m_anchor);
    // Whole pixels keep marker pictures free of resampling.
    if (m_marker)
        at = QPointF(std::round(at.x()), std::round(at.y()));
    QMatrix4x4 placed;
    placed.translate(float(at.x()), float(at.y()));
    if (placed != matrix())
        setMatrix(placed);
}
