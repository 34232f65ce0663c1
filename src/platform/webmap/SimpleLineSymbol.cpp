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

namespace {
// A chunk of paths ends after a path whose content hash is 0 modulo this,
// so on average every ChunkEnd paths, and after MaxChunk paths at the latest.
constexpr size_t ChunkEnd = 16;
constexpr qsizetype MaxChunk = 64;

// Paths that continue one another (a track's two-point paths) drawn as one line.
QList<QPolygonF> joined(const QList<QPolygonF> &paths)
{
    QList<QPolygonF> lines;
    for (const QPolygonF &path : paths) {
        if (!lines.isEmpty() && lines.last().last() == path.first())
            lines.last().append(path.mid(1));
        else
            lines.append(path);
    }
    return lines;
}
}

void SimpleLineSymbol::appendNodes(QSGNode *parent, const MapGeometry &geometry, const MapNodeContext &context) const
{
    if (geometry.type() == MapGeometry::Point || geometry.type() == MapGeometry::Empty)
        return;
    constexpr double MinStep = 1;
    // Paths go to nodes in chunks whose ends the paths' own content decides,
    // not their count: a track that drops its oldest path and adds a newest
    // changes only its first and last chunks, and a full repaint strokes a
    // chunk as one line, not every path on its own.
    QList<QPolygonF> chunk;
    size_t chunkKey = qHashMulti(0, m_color.rgba(), m_width, int(m_style));
    auto flush = [&] {
        if (chunk.isEmpty())
            return;
        const size_t key = chunkKey;
        const QList<QPolygonF> lines = joined(chunk);
        chunk.clear();
        chunkKey = qHashMulti(0, m_color.rgba(), m_width, int(m_style));
        if (context.reusable)
            if (QSGNode *same = context.reusable->take(key)) {
                context.keyed->insert(key, same); // stays linked where it was
                return;
            }
        QSGNode *node = VectorNode::polylines(context, lines, pen());
        if (!node)
            return;
        parent->appendChildNode(node);
        if (context.keyed && !context.keyed->contains(key))
            context.keyed->insert(key, node);
    };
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
        const size_t lineKey = qHashBits(line.constData(), line.size() * sizeof(QPointF));
        chunk.append(line);
        chunkKey = qHashMulti(chunkKey, lineKey);
        if (lineKey % ChunkEnd == 0 || chunk.size() >= MaxChunk)
            flush();
    }
    flush();
}
