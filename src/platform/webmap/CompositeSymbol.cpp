/*
 * Makes several symbols act as one: nodes are appended in list order, marker bounds are united and
 * the widest stroke counts. A change in a child is passed on as a change of the whole. append()
 * takes no ownership, and children deleted elsewhere are skipped through symbols().
 */
#include "platform/webmap/CompositeSymbol.h"

CompositeSymbol::CompositeSymbol(QObject *parent)
    : Symbol(parent)
{
}

CompositeSymbol::CompositeSymbol(const QList<Symbol *> &symbols, QObject *parent)
    : Symbol(parent)
{
    for (Symbol *symbol : symbols)
        append(symbol);
}

void CompositeSymbol::append(Symbol *symbol)
{
    if (!symbol)
        return;
    m_symbols.append(symbol);
    connect(symbol, &Symbol::changed, this, &Symbol::changed);
    emit changed();
}

QList<Symbol *> CompositeSymbol::symbols() const
{
    QList<Symbol *> list;
    for (const QPointer<Symbol> &symbol : m_symbols)
        if (symbol)
            list.append(symbol);
    return list;
}

QQmlListProperty<Symbol> CompositeSymbol::symbolList()
{
    // Offers append, count and at but no clear function, so QML can add to the list and read it,
    // not empty it.
    return {this,
            nullptr,
            [](QQmlListProperty<Symbol> *list, Symbol *symbol) {
                static_cast<CompositeSymbol *>(list->object)->append(symbol);
            },
            [](QQmlListProperty<Symbol> *list) -> qsizetype {
                return static_cast<CompositeSymbol *>(list->object)->m_symbols.size();
            },
            [](QQmlListProperty<Symbol> *list, qsizetype i) -> Symbol * {
                // Count and index include entries whose symbol was deleted, so positions do not
                // shift; such an entry, like an index out of range, gives null.
                return static_cast<CompositeSymbol *>(list->object)->m_symbols.value(i);
            },
            nullptr};
}

void CompositeSymbol::appendNodes(QSGNode *parent, const MapGeometry &geometry, const MapNodeContext &context) const
{
    for (Symbol *symbol : symbols())
        symbol->appendNodes(parent, geometry, context);
}

QRectF CompositeSymbol::markerBounds() const
{
    // Uniting with a null rectangle returns the other one unchanged, so the empty start does not
    // pull the bounds towards the origin.
    QRectF bounds;
    for (Symbol *symbol : symbols())
        bounds = bounds.united(symbol->markerBounds());
    return bounds;
}

double CompositeSymbol::halfStroke() const
{
    double stroke = 0;
    // Half strokes of 1 and 2.5 give 2.5; with no symbols the result is 0.
    for (Symbol *symbol : symbols())
        stroke = std::max(stroke, symbol->halfStroke());
    return stroke;
}
