/*
 * Holds what a graphic draws and decides whether a screen point touches it. Setters report through
 * the one changed signal, and the symbol's own changes are relayed into it, so a listener needs a
 * single connection. hitTest projects the geometry through the given viewport first, so distances
 * and tolerance are compared in pixels.
 */
#include "platform/webmap/Graphic.h"

#include <QMetaMethod>
#include <QPolygonF>
#include <cmath>

namespace {
// The projection of p is clamped to the segment, so past an end the distance is to that end. For a
// (0,0), b (10,0) and p (13,4), t is 1.3 cut to 1 and the result is 5. Coinciding ends take t = 0
// and avoid a division by zero.
double segmentDistance(const QPointF &p, const QPointF &a, const QPointF &b)
{
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0) : 0.0;
    const QPointF nearest = a + t * ab;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}
}

Graphic::Graphic(const MapGeometry &geometry, Symbol *symbol, const QVariantMap &attributes, QObject *parent)
    : QObject(parent)
    , m_geometry(geometry)
    , m_attributes(attributes)
{
    setSymbol(symbol);
}

void Graphic::setGeometry(const MapGeometry &geometry)
{
    m_geometry = geometry;
    emit changed();
}

void Graphic::setSymbol(Symbol *symbol)
{
    if (m_symbol == symbol)
        return;
    // Without this a replaced symbol, perhaps still used by other graphics, would go on triggering
    // redraws here.
    if (m_symbol)
        disconnect(m_symbol, nullptr, this, nullptr);
    m_symbol = symbol;
    if (symbol)
        connect(symbol, &Symbol::changed, this, &Graphic::changed);
    emit changed();
}

void Graphic::setAttributes(const QVariantMap &attributes)
{
    m_attributes = attributes;
    emit changed();
}

void Graphic::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    emit changed();
}

void Graphic::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    emit changed();
}

void Graphic::refresh()
{
    emit changed();
}

bool Graphic::isTappable() const
{
    static const QMetaMethod clickSignal = QMetaMethod::fromSignal(&Graphic::click);
    return isSignalConnected(clickSignal);
}

bool Graphic::hitTest(const MapViewport &viewport, const QPointF &screenPoint, double tolerance) const
{
    if (!m_visible || !m_symbol || m_geometry.isEmpty())
        return false;
    const double reach = tolerance + m_symbol->halfStroke();
    switch (m_geometry.type()) {
    case MapGeometry::Point: {
        const QRectF box = m_symbol->markerBounds().translated(viewport.toScreen(m_geometry.pointValue()));
        return box.adjusted(-tolerance, -tolerance, tolerance, tolerance).contains(screenPoint);
    }
    case MapGeometry::Polygon:
    case MapGeometry::Extent: {
        bool inside = false;
        for (const QList<QPointF> &ring : m_geometry.parts()) {
            QPolygonF polygon;
            for (const QPointF &p : ring)
                polygon.append(viewport.toScreen(p));
            // Toggling per ring makes holes: a point in the outer ring and in a hole flips twice
            // and ends outside.
            inside ^= polygon.containsPoint(screenPoint, Qt::OddEvenFill);
        }
        if (inside)
            return true;
        // A point outside the fill may still lie within reach of the outline, so the rings are
        // tested as lines too.
        [[fallthrough]];
    }
    case MapGeometry::Polyline:
        for (const QList<QPointF> &path : m_geometry.parts()) {
            for (qsizetype i = 0; i < path.size(); ++i) {
                const QPointF a = viewport.toScreen(path[i]);
                // The last vertex pairs with itself, so a path of one vertex can still be hit.
                const QPointF b = i + 1 < path.size() ? viewport.toScreen(path[i + 1]) : a;
                if (segmentDistance(screenPoint, a, b) <= reach)
                    return true;
            }
        }
        return false;
    case MapGeometry::Empty:
        break;
    }
    return false;
}
