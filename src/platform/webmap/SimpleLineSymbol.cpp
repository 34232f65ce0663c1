#include "platform/webmap/SimpleLineSymbol.h"

#include <QPainter>
#include <QPolygonF>

SimpleLineSymbol::SimpleLineSymbol(QObject *parent) : Symbol(parent) {}

SimpleLineSymbol::SimpleLineSymbol(const QColor &color, double width, Style style, QObject *parent)
    : Symbol(parent), m_color(color), m_width(width), m_style(style)
{
}

void SimpleLineSymbol::setColor(const QColor &color)
{
    if (m_color != color) {
        m_color = color;
        emit changed();
    }
}

void SimpleLineSymbol::setWidth(double width)
{
    if (m_width != width) {
        m_width = width;
        emit changed();
    }
}

void SimpleLineSymbol::setStyle(Style style)
{
    if (m_style != style) {
        m_style = style;
        emit changed();
    }
}

QPen SimpleLineSymbol::pen() const
{
    static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine};
    QPen pen(m_color, m_width, styles[m_style]);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

void SimpleLineSymbol::draw(QPainter *painter, const MapGeometry &geometry, const MapViewport &viewport) const
{
    if (geometry.type() == MapGeometry::Point || geometry.type() == MapGeometry::Empty)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(pen());
    painter->setBrush(Qt::NoBrush);
    QPolygonF line;
    for (const QList<QPointF> &path : geometry.parts()) {
        line.clear();
        line.reserve(path.size());
        for (const QPointF &p : path)
            line.append(viewport.toScreen(p));
        painter->drawPolyline(line);
    }
}
