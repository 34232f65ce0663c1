/*
 * Declares a fill symbol whose colour and outline report through the one changed signal, including
 * changes made inside the outline.
 */
#pragma once

#include <QColor>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "platform/webmap/Symbol.h"

class SimpleLineSymbol;

// The inside of a polygon or extent, with an optional outline.
class SimpleFillSymbol : public Symbol
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("platform/webmap/SimpleLineSymbol.h")
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(SimpleLineSymbol *outline READ outline WRITE setOutline NOTIFY changed)
public:
    explicit SimpleFillSymbol(QObject *parent = nullptr);
    SimpleFillSymbol(const QColor &color, SimpleLineSymbol *outline, QObject *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    SimpleLineSymbol *outline() const { return m_outline; }
    void setOutline(SimpleLineSymbol *outline);

    void appendNodes(QSGNode *parent, const MapGeometry &geometry, const MapNodeContext &context) const override;
    double halfStroke() const override;

private:
    // The alpha of 80 out of 255 lets the map show through the fill.
    QColor m_color = QColor(0x3b, 0x60, 0x93, 80);
    // Not owned: the pointer turns null when the line symbol is destroyed, and the area is then
    // drawn without a stroke.
    QPointer<SimpleLineSymbol> m_outline;
};
