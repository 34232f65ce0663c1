/*
 * Turns map paths and rings into scene-graph nodes by one of two routes, chosen by
 * context.software. The software route keeps the polygons in a single render node and paints them
 * with QPainter whenever that node is rendered. The other route expands them once into triangles
 * held by flat-coloured geometry nodes. With nothing to draw, the triangle route gives null for
 * lines but still returns a group node for an area.
 */
#include "platform/webmap/VectorNode.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSGFlatColorMaterial>
#include <QSGGeometryNode>
#include <QSGRenderNode>
#include <QSGRendererInterface>
#include <cmath>

namespace {

// Paints the shapes with the software renderer's own painter.
class PaintedShapes : public QSGRenderNode
{
public:
    PaintedShapes(QQuickWindow *window, QList<QPolygonF> parts, bool closed, const QBrush &fill, const QPen &pen)
        : m_window(window)
        , m_parts(std::move(parts))
        , m_closed(closed)
        , m_fill(fill)
        , m_pen(pen)
    {
        for (const QPolygonF &part : std::as_const(m_parts))
            m_bounds = m_bounds.united(part.boundingRect());
        // Half the pen's width plus one for the antialiased edge: a pen 4 wide grows the bounds by
        // 3 on each side. rect() reports these bounds, and flags() declares that painting stays
        // inside them.
        const double reach = pen.style() == Qt::NoPen ? 1 : pen.widthF() / 2 + 1;
        m_bounds.adjust(-reach, -reach, reach, reach);
    }

    void render(const RenderState *state) override
    {
        auto *painter = static_cast<QPainter *>(
            m_window->rendererInterface()->getResource(m_window, QSGRendererInterface::PainterResource));
        if (!painter)
            return;
        painter->save();
        // The clip goes on before the node's matrix, because QPainter reads a clip region through
        // the transform in force at that moment; set afterwards, it would be moved and scaled
        // along with the shapes.
        if (const QRegion *clip = state->clipRegion(); clip && !clip->isEmpty())
            painter->setClipRegion(*clip, Qt::ReplaceClip);
        painter->setTransform(matrix()->toTransform());
        painter->setOpacity(inheritedOpacity());
        painter->setRenderHint(QPainter::Antialiasing);
        if (m_closed) {
            // All rings go into one path so that the odd-even rule sees them together: a point
            // inside two nested rings counts as outside, which makes the inner ring a hole.
            QPainterPath area;
            area.setFillRule(Qt::OddEvenFill);
            for (const QPolygonF &ring : std::as_const(m_parts)) {
                area.addPolygon(ring);
                area.closeSubpath();
            }
            painter->fillPath(area, m_fill);
            if (m_pen.style() != Qt::NoPen)
                painter->strokePath(area, m_pen);
        } else {
            painter->setPen(m_pen);
            painter->setBrush(Qt::NoBrush);
            // A long line strokes markedly faster in short runs than in one
            // piece; neighbouring runs share a vertex, so the line stays closed.
            constexpr qsizetype Run = 16;
            // A line of 40 points is drawn as runs of 17, 17 and 8, sharing vertices 16 and 32. A
            // line of a single point draws nothing.
            for (const QPolygonF &line : std::as_const(m_parts))
                for (qsizetype start = 0; start + 1 < line.size(); start += Run)
                    painter->drawPolyline(line.constData() + start, int(std::min(Run + 1, line.size() - start)));
        }
        painter->restore();
    }
    RenderingFlags flags() const override { return BoundedRectRendering; }
    QRectF rect() const override { return m_bounds; }

private:
    QQuickWindow *m_window;
    QList<QPolygonF> m_parts;
    bool m_closed;
    QBrush m_fill;
    QPen m_pen;
    QRectF m_bounds;
};

QSGGeometryNode *triangles(const QList<QPointF> &points, const QColor &color)
{
    // Each three points in a row make one triangle, so callers pass a multiple of three.
    auto *geometry = new QSGGeometry(QSGGeometry::defaultAttributes_Point2D(), int(points.size()));
    geometry->setDrawingMode(QSGGeometry::DrawTriangles);
    QSGGeometry::Point2D *v = geometry->vertexDataAsPoint2D();
    for (qsizetype i = 0; i < points.size(); ++i)
        v[i].set(float(points[i].x()), float(points[i].y()));
    auto *material = new QSGFlatColorMaterial;
    material->setColor(color);
    auto *node = new QSGGeometryNode;
    node->setGeometry(geometry);
    node->setMaterial(material);
    // Deleting the node frees the geometry and material with it; nothing else keeps hold of them.
    node->setFlags(QSGNode::OwnsGeometry | QSGNode::OwnsMaterial);
    return node;
}

// Each segment as a quad of the pen's width; joins are left to the overlap
// of neighbouring quads, which at map line widths differs by under a pixel.
QSGNode *strokes(const QList<QPolygonF> &paths, bool closed, const QPen &pen)
{
    const double half = std::max(0.5, pen.widthF() / 2);
    QList<QPointF> points;
    for (const QPolygonF &path : paths) {
        const qsizetype n = path.size();
        // A closed path has one segment more, from the last point back to the first: four points
        // give four segments closed and three open. An empty path gives none, so the modulo never
        // divides by zero.
        for (qsizetype i = 0; i + 1 < n + (closed ? 1 : 0); ++i) {
            const QPointF a = path[i];
            const QPointF b = path[(i + 1) % n];
            const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
            // Repeated points have no direction and would divide by zero below. A ring that
            // repeats its first point at the end loses its closing segment here.
            if (length <= 0)
                continue;
            // From (0,0) to (10,0) with half 2, along is (2,0) and across is (0,2), so the quad
            // spans x from -2 to 12 and y from -2 to 2.
            const QPointF along = (b - a) * (half / length);
            const QPointF across(-along.y(), along.x());
            // Square ends reach half the width past each vertex, as round caps would.
            const QPointF a0 = a - along + across, a1 = a - along - across;
            const QPointF b0 = b + along + across, b1 = b + along - across;
            points << a0 << a1 << b0 << b0 << a1 << b1;
        }
    }
    return points.isEmpty() ? nullptr : triangles(points, pen.color());
}

// A fan per ring: right for the convex rings (extents) that maps fill.
QSGNode *fill(const QList<QPolygonF> &rings, const QColor &color)
{
    QList<QPointF> points;
    // A ring of n points gives n - 2 triangles, all starting at its first point; fewer than three
    // points give none.
    for (const QPolygonF &ring : rings)
        for (qsizetype i = 1; i + 1 < ring.size(); ++i)
            points << ring[0] << ring[i] << ring[i + 1];
    return points.isEmpty() ? nullptr : triangles(points, color);
}

} // namespace

namespace VectorNode {

QSGNode *polylines(const MapNodeContext &context, const QList<QPolygonF> &paths, const QPen &pen)
{
    if (context.software)
        return new PaintedShapes(context.window, paths, false, Qt::NoBrush, pen);
    return strokes(paths, false, pen);
}

QSGNode *area(const MapNodeContext &context, const QList<QPolygonF> &rings, const QBrush &brush, const QPen &outline)
{
    if (context.software)
        return new PaintedShapes(context.window, rings, true, brush, outline);
    auto *group = new QSGNode;
    // The inside is appended first, so the outline is drawn over it.
    if (QSGNode *inside = fill(rings, brush.color()))
        group->appendChildNode(inside);
    if (outline.style() != Qt::NoPen)
        if (QSGNode *edge = strokes(rings, true, outline))
            group->appendChildNode(edge);
    return group;
}

} // namespace VectorNode
