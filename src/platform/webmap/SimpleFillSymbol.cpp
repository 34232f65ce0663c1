/*
 * Draws a polygon or extent as one area node holding all its rings, filled with the colour and
 * stroked with the outline's pen, if there is one. The outline's changes are passed on as this
 * symbol's own.
 */
#include "platform/webmap/SimpleFillSymbol.h"

#include <QPolygonF>
#include <QSGNode>

#include "platform/webmap/VectorNode.h"

#include "platform/webmap/SimpleLineSymbol.h"

SimpleFillSymbol::SimpleFillSymbol(QObject *parent)
    : Symbol(parent)
{
}

SimpleFillSymbol::SimpleFillSymbol(const QColor &color, SimpleLineSymbol *outline, QObject *parent)
    : Symbol(parent)
    , m_color(color)
{
    // Goes through the setter so that the outline's changed signal gets connected.
    setOutline(outline);
}

void SimpleFillSymbol::setColor(const QColor &color)
{
    assign(m_color, color);
}

void SimpleFillSymbol::setOutline(SimpleLineSymbol *outline)
{
    if (m_outline == outline)
        return;
    // Without this the old outline would go on triggering changes here after being replaced.
    if (m_outline)
        disconnect(m_outline, nullptr, this, nullptr);
    m_outline = outline;
    if (outline)
        connect(outline, &Symbol::changed, this, &Symbol::changed);
    emit changed();
}

void SimpleFillSymbol::appendNodes(QSGNode *parent, const MapGeometry &geometry, const MapNodeContext &context) const
{
    if (geometry.type() != MapGeometry::Polygon && geometry.type() != MapGeometry::Extent)
        return;
    QList<QPolygonF> rings;
    for (const QList<QPointF> &ring : geometry.parts()) {
        QPolygonF polygon;
        for (const QPointF &p : ring)
            polygon.append(context.local(p));
        rings.append(polygon);
    }
    // The node may be null, and then nothing is added.
    if (QSGNode *node = VectorNode::area(context, rings, m_color, m_outline ? m_outline->pen() : QPen(Qt::NoPen)))
        parent->appendChildNode(node);
}

double SimpleFillSymbol::halfStroke() const
{
    return m_outline ? m_outline->halfStroke() : 0;
}
