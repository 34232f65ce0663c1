#include "platform/webmap/GraphicNode.h"

#include <cmath>

#include "platform/webmap/MapGeometry.h"
#include "platform/webmap/Symbol.h"

void GraphicNode::clear()
{
    while (QSGNode *child = firstChild()) {
        removeChildNode(child);
        delete child;
    }
}

void GraphicNode::update(const MapGeometry &geometry, const Symbol *symbol, bool rebuild, MapNodeContext context)
{
    const double resolution = context.viewport.resolution;
    if (!m_built || (!m_marker && resolution != m_resolution))
        rebuild = true;
    if (rebuild) {
        clear();
        m_built = true;
        m_marker = geometry.type() == MapGeometry::Point;
        m_resolution = resolution;
        m_anchor = m_marker ? geometry.pointValue()
                            : (geometry.isEmpty() ? QPointF() : geometry.parts().first().value(0));
        context.anchor = m_anchor;
        if (symbol && !geometry.isEmpty())
            symbol->appendNodes(this, geometry, context);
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
