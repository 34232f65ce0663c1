/*
 * Describes a text marker by its string, colour, font size, weight and offset, settable from QML
 * with one shared changed signal. The drawn image is held between frames for appendMarker(), while
 * markerBounds() measures the text afresh and needs no image.
 */
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "platform/webmap/MarkerSymbol.h"

// A text centred on the point, moved by an offset in screen pixels
// (xoffset to the right, yoffset upward).
class TextSymbol : public MarkerSymbol
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(double fontSize READ fontSize WRITE setFontSize NOTIFY changed)
    Q_PROPERTY(bool bold READ bold WRITE setBold NOTIFY changed)
    Q_PROPERTY(double xoffset READ xoffset WRITE setXoffset NOTIFY changed)
    Q_PROPERTY(double yoffset READ yoffset WRITE setYoffset NOTIFY changed)
public:
    explicit TextSymbol(QObject *parent = nullptr);
    TextSymbol(const QString &text, const QColor &color, double fontSize, QObject *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    double fontSize() const { return m_fontSize; }
    void setFontSize(double size);
    bool bold() const { return m_bold; }
    void setBold(bool bold);
    double xoffset() const { return m_xoffset; }
    void setXoffset(double offset);
    double yoffset() const { return m_yoffset; }
    void setYoffset(double offset);

    void appendMarker(QSGNode *parent, const QPointF &localPoint, const MapNodeContext &context) const override;
    QRectF markerBounds() const override;

private:
    // Built anew from size and weight on each call, so no font has to be kept in step with the
    // setters.
    QFont font() const;
    // The text drawn once per look, so every frame reuses its texture.
    const QImage &picture(double devicePixelRatio) const;

    // Mutable because const drawing fills it; null until the first drawing after a change.
    mutable QImage m_picture;
    QString m_text;
    QColor m_color = Qt::black;
    // Height in pixels, not points; font() cuts it to a whole number of at least 1.
    double m_fontSize = 12;
    bool m_bold = false;
    double m_xoffset = 0;
    double m_yoffset = 0;
};
