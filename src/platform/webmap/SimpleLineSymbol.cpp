#include "platform/webmap/SimpleLineSymbol.h"

#include <QPolygonF>
#include <QSGNode>
#include <cmath>

#include "platform/webmap/VectorNode.h"

SimpleLineSymbol::SimpleLineSymbol(QObject *parent)
    : Symbol(parent)
{
}

SimpleLineSymbol::SimpleLineSymbol(const QColor &color, double width, Style style, QObject *parent)
    : Symbol(parent)
    , m_color(color)
    , m_width(width)
    , m_style(style)
{
}

void SimpleLineSymbol::setColor(const QColor &color)
{
    assign(m_color, color);
}
void SimpleLineSymbol::setWidth(double width)
{
    assign(m_width, width);
}
void SimpleLineSymbol::setStyle(Style style)
{
    assign(m_style, style);
}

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

void SimpleLineSymbol::appendNodes(QSGNode *parent, const MapGeometry &geometry, const MapNodeContext &context) const
{
    if (geometry.type() == MapGeometry::Point || geometry.type() == MapGeometry::Empty)
        return;
    constexpr double MinStep = 1;
    // One node per path: a track of two-point paths changes only at its ends.
    for (const QList<QPointF> &path : geometry.parts()) {
        QPolygonF line;
        line.reserve(path.size());
        for (const QPointF &p : path) {
            // Vertices within a pixel of the last one drawn add nothing visible.
            const QPointF s = context.local(p);
            if (line.isEmpty() || std::abs(s.x() - line.last().x()) + std::abs(s.y() - line.last().y()) >= MinStep)
                line.append(s);
        }
        if (!path.isEmpty() && line.size() == 1)
            line.append(context.local(path.last()));
        else if (!path.isEmpty())
            line.last() = context.local(path.last());
        if (line.size() < 2)
            continue;
        const size_t key = qHashMulti(qHashBits(line.constData(), line.size() * sizeof(QPointF)), m_color.rgba(),
                                      m_width, int(m_style));
        if (context.reusable)
            if (QSGNode *same = context.reusable->take(key)) {
                context.keyed->insert(key, same); // stays linked where it was
                continue;
            }
        QSGNode *node = VectorNode::polylines(context, {line}, pen());
        if (!node)
            continue;
        parent->appendChildNode(node);
        if (context.keyed && !context.keyed->contains(key))
            context.keyed->insert(key, node);
    }
}
