/*
 * Paints a simple shape into an image and hands that image to the inherited appendPicture() when a
 * point is drawn. The setters go through assign(), whose changed signal empties the held image,
 * and the next picture() call paints it again. Asking for another device pixel ratio repaints it
 * too.
 */
#include "platform/webmap/SimpleMarkerSymbol.h"

#include <QPainter>
#include <QPolygonF>
#include <cmath>

SimpleMarkerSymbol::SimpleMarkerSymbol(QObject *parent)
    : MarkerSymbol(parent)
{
    // Connected during construction, ahead of outside receivers, so a receiver that redraws at
    // once already finds the old image gone.
    connect(this, &Symbol::changed, this, [this]() { m_picture = QImage(); });
}

SimpleMarkerSymbol::SimpleMarkerSymbol(Style style, double size, const QColor &color, QObject *parent)
    : SimpleMarkerSymbol(parent)
{
    // Written without assign(): nothing is drawn yet and nobody can be listening for changed.
    m_style = style;
    m_size = size;
    m_color = color;
}

void SimpleMarkerSymbol::setStyle(Style style)
{
    assign(m_style, style);
}
void SimpleMarkerSymbol::setSize(double size)
{
    assign(m_size, size);
}
void SimpleMarkerSymbol::setColor(const QColor &color)
{
    assign(m_color, color);
}
void SimpleMarkerSymbol::setOutlineColor(const QColor &color)
{
    assign(m_outlineColor, color);
}
void SimpleMarkerSymbol::setOutlineWidth(double width)
{
    assign(m_outlineWidth, width);
}

void SimpleMarkerSymbol::appendMarker(QSGNode *parent, const QPointF &localPoint, const MapNodeContext &context) const
{
    appendPicture(parent, picture(context.devicePixelRatio), localPoint, context);
}

const QImage &SimpleMarkerSymbol::picture(double devicePixelRatio) const
{
    // The test !(m_size > 0) turns away NaN as well as zero and negative sizes.
    if ((!m_picture.isNull() && m_picture.devicePixelRatio() == devicePixelRatio) || !(m_size > 0) || m_size > 1024)
        return m_picture;
    // Even sides keep the centre on a pixel corner, as the point is.
    const int side = 2 * int(std::ceil((m_size + std::max(0.0, m_outlineWidth) * 2) / 2 + 1));
    // With size 15 and outline 1, side is 2 * ceil(17 / 2 + 1) = 20, which at ratio 1.5 takes 30
    // device pixels.
    const int deviceSide = int(std::ceil(side * devicePixelRatio));
    m_picture = QImage(deviceSide, deviceSide, QImage::Format_ARGB32_Premultiplied);
    // Set before the painter opens, so that the shape is drawn in logical units whatever the pixel
    // ratio.
    m_picture.setDevicePixelRatio(devicePixelRatio);
    m_picture.fill(Qt::transparent);
    QPainter canvas(&m_picture);
    QPainter *painter = &canvas;
    const QPointF p(side / 2.0, side / 2.0);
    const double r = m_size / 2;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(m_outlineWidth > 0 ? QPen(m_outlineColor, m_outlineWidth) : QPen(Qt::NoPen));
    painter->setBrush(m_color);
    switch (m_style) {
    case Circle:
        painter->drawEllipse(p, r, r);
        break;
    case Square:
        painter->drawRect(QRectF(p.x() - r, p.y() - r, m_size, m_size));
        break;
    case Diamond:
        painter->drawPolygon(
            QPolygonF({{p.x(), p.y() - r}, {p.x() + r, p.y()}, {p.x(), p.y() + r}, {p.x() - r, p.y()}}));
        break;
    case Triangle:
        painter->drawPolygon(QPolygonF({{p.x(), p.y() - r}, {p.x() + r, p.y() + r}, {p.x() - r, p.y() + r}}));
        break;
    case Cross:
        // Lines have no fill, so the fill colour goes to the pen, at twice the outline width but
        // no thinner than 1.
        painter->setPen(QPen(m_color, std::max(1.0, m_outlineWidth * 2)));
        painter->drawLine(QPointF(p.x() - r, p.y()), QPointF(p.x() + r, p.y()));
        painter->drawLine(QPointF(p.x(), p.y() - r), QPointF(p.x(), p.y() + r));
        break;
    case X:
        painter->setPen(QPen(m_color, std::max(1.0, m_outlineWidth * 2)));
        painter->drawLine(QPointF(p.x() - r, p.y() - r), QPointF(p.x() + r, p.y() + r));
        painter->drawLine(QPointF(p.x() - r, p.y() + r), QPointF(p.x() + r, p.y() - r));
        break;
    }
    return m_picture;
}

QRectF SimpleMarkerSymbol::markerBounds() const
{
    // Centred on the point and measured without the outline.
    return {-m_size / 2, -m_size / 2, m_size, m_size};
}
