#include "platform/webmap/SimpleFillSymbol.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "platform/webmap/SimpleLineSymbol.h"

SimpleFillSymbol::SimpleFillSymbol(QObject *parent) : Symbol(parent) {}

SimpleFillSymbol::SimpleFillSymbol(const QColor &color, SimpleLineSymbol *outline, QObject *parent)
    : Symbol(parent), m_color(color)
{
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
    if (m_outline)
        disconnect(m_outline, nullptr, this, nullptr);
    m_outline = outline;
    if (outline)
        connect(outline, &Symbol::changed, this, &Symbol::changed);
    emit changed();
}

void SimpleFillSymbol::draw(QPainter *painter, const MapGeometry &geometry, const MapViewport &viewport) const
{
    if (geometry.type() != MapGeometry::Polygon && geometry.type() != MapGeometry::Extent)
        return;
    QPainterPath area;
    area.setFillRule(Qt::OddEvenFill);
    for (const QList<QPointF> &ring : geometry.parts()) {
        QPolygonF polygon;
        for (const QPointF &p : ring)
            polygon.append(viewport.toScreen(p));
        area.addPolygon(polygon);
        area.closeSubpath();
    }
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(area, m_color);
    if (m_outline) {
        painter->setPen(m_outline->pen());
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(area);
    }
}

double SimpleFillSymbol::halfStroke() const
{
    return m_outline ? m_outline->halfStroke() : 0;
}
