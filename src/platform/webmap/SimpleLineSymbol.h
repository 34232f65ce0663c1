/*
 * Holds the colour, width and dash style of a stroke and offers them to QML as properties that
 * share the inherited changed signal. The header's halfStroke() follows the width, so hit-testing
 * can reach as far from the path as the stroke does.
 */
#pragma once

#include <QColor>
#include <QPen>
#include <QtQml/qqmlregistration.h>

#include "platform/webmap/Symbol.h"

// The paths of a polyline, or the outline of a polygon or extent.
class SimpleLineSymbol : public Symbol
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY changed)
    Q_PROPERTY(Style style READ style WRITE setStyle NOTIFY changed)
public:
    enum Style { Solid, Dash, Dot, DashDot };
    Q_ENUM(Style)

    explicit SimpleLineSymbol(QObject *parent = nullptr);
    SimpleLineSymbol(const QColor &color, double width, Style style = Solid, QObject *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    double width() const { return m_width; }
    void setWidth(double width);
    Style style() const { return m_style; }
    void setStyle(Style style);
    QPen pen() const;

    void appendNodes(QSGNode *parent, const MapGeometry &geometry, const MapNodeContext &context) const override;
    // A stroke lies half on either side of its path, so the default width of 2 reaches 1 from it.
    double halfStroke() const override { return m_width / 2; }

private:
    QColor m_color = QColor(0xff, 0x00, 0x00);
    double m_width = 2;
    Style m_style = Solid;
};
