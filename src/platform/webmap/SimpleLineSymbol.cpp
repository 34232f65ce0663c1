#include "platform/webmap/SimpleLineSymbol.h"

#include <QPainter>
#include <QPolygonF>

SimpleLineSymbol::SimpleLineSymbol(QObject *parent) : Symbol(parent) {}

SimpleLineSymbol::SimpleLineSymbol(const QColor &color, double width, Style style, QObject *parent)
    : Symbol(parent), m_color(color), m_width(width), m_style(style)
{
}

void SimpleLineSymbol::setColor(const QColor &color) { assign(m_color, color); }
void SimpleLineSymbol::setWidth(double width) { assign(m_width, width); }
void SimpleLineSymbol::setStyle(Style style) { assign(m_style, style); }

QPen SimpleLineSymbol::pen() const
{
    static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine};
    QPen pen(m_color, m_width, styles[m_style]);
    pen.setCapStyle(Qt::RoundCap);
    // Round joins cost a third of a long track's drawing and differ from
    // bevelled ones by less than a pixel at map line widths.
    pen.setJoinStyle(Qt::BevelJoin);
    return pen;
}

void SimpleLineSymbol::draw(QPainter *painter, const MapGeometry &geometry, const MapViewport &viewport) const
{
    if (geometry.type() == MapGeometry::Point || geometry.type() == MapGeometry::Empty)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(pen());
    painter->setBrush(Qt::NoBrush);
    // A long line strokes markedly faster in short runs than in one piece;
    // neighbouring runs share a vertex, so the line stays closed.
    constexpr qsizetype Run = 16;
    constexpr double MinStep = 1;
    QPolygonF line;
    for (const QList<QPointF> &path : geometry.parts()) {
        line.clear();
        line.reserve(path.size());
        for (const QPointF &p : path) {
            // Vertices within a pixel of the last one drawn add nothing visible.
            const QPointF s = viewport.toScreen(p);
            if (line.isEmpty() || std::abs(s.x() - line.last().x()) + std::abs(s.y() - line.last().y()) >= MinStep)
                line.append(s);
        }
        if (!path.isEmpty() && line.size() == 1)
            line.append(viewport.toScreen(path.last()));
        else if (!path.isEmpty())
            line.last() = viewport.toScreen(path.last());
        for (qsizetype start = 0; start + 1 < line.size(); start += Run)
            painter->drawPolyline(line.constData() + start, int(std::min(Run + 1, line.size() - start)));
    }
}
