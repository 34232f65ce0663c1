/*
 * Declares a symbol built from others, filled in C++ through the constructor or append() and in
 * QML by nesting symbols, as the list is the default property.
 */
#pragma once

#include <QList>
#include <QPointer>
#include <QQmlListProperty>
#include <QtQml/qqmlregistration.h>

#include "platform/webmap/Symbol.h"

// Several symbols drawn in order for one graphic, such as a marker with its label.
class CompositeSymbol : public Symbol
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlListProperty<Symbol> symbols READ symbolList NOTIFY changed)
    Q_CLASSINFO("DefaultProperty", "symbols")
public:
    explicit CompositeSymbol(QObject *parent = nullptr);
    explicit CompositeSymbol(const QList<Symbol *> &symbols, QObject *parent = nullptr);

    void append(Symbol *symbol);
    QList<Symbol *> symbols() const;

    void appendNodes(QSGNode *parent, const MapGeometry &geometry, const MapNodeContext &context) const override;
    QRectF markerBounds() const override;
    double halfStroke() const override;

private:
    QQmlListProperty<Symbol> symbolList();

    // Weak pointers: an entry turns null when its symbol is deleted, so this list can be longer
    // than symbols().
    QList<QPointer<Symbol>> m_symbols;
};
