/*
 * Describes a marker by shape, size, fill and outline, settable from QML with one shared changed
 * signal. The look is painted lazily: appendMarker() asks picture() for the image, which is kept
 * until the look or the pixel ratio changes.
 */
#pragma once

#include <QColor>
#include <QImage>
#include <QtQml/qqmlregistration.h>

#include "platform/webmap/MarkerSymbol.h"

// A drawn shape at the point.
class SimpleMarkerSymbol : public MarkerSymbol
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Style style READ style WRITE setStyle NOTIFY changed)
    Q_PROPERTY(double size READ size WRITE setSize NOTIFY changed)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(QColor outlineColor READ outlineColor WRITE setOutlineColor NOTIFY changed)
    Q_PROPERTY(double outlineWidth READ outlineWidth WRITE setOutlineWidth NOTIFY changed)
public:
    // Cross and X are bare strokes in color; outlineColor has no part in them, while outlineWidth
    // sets their thickness.
    enum Style { Circle, Square, Diamond, Triangle, Cross, X };
    Q_ENUM(Style)

    explicit SimpleMarkerSymbol(QObject *parent = nullptr);
    SimpleMarkerSymbol(Style style, double size, const QColor &color, QObject *parent = nullptr);

    Style style() const { return m_style; }
    void setStyle(Style style);
    double size() const { return m_size; }
    void setSize(double size);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    QColor outlineColor() const { return m_outlineColor; }
    void setOutlineColor(const QColor &color);
    double outlineWidth() const { return m_outlineWidth; }
    void setOutlineWidth(double width);

    void appendMarker(QSGNode *parent, const QPointF &localPoint, const MapNodeContext &context) const override;
    QRectF markerBounds() const override;

private:
    // The shape drawn once per look, so every frame reuses its texture.
    const QImage &picture(double devicePixelRatio) const;

    // Mutable because the const drawing path fills it; null means the present look has not been
    // drawn.
    mutable QImage m_picture;
    Style m_style = Circle;
    // Side of the shape's box in logical pixels; nothing is painted for 0 or less, or above 1024.
    double m_size = 15;
    QColor m_color = QColor(0x3b, 0x60, 0x93);
    QColor m_outlineColor = Qt::white;
    double m_outlineWidth = 1;
};
