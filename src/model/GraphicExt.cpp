/*
 * Extends Graphic with a route name and emits changed only when a different name is set.
 */
#include "model/GraphicExt.h"

GraphicExt::GraphicExt(const MapGeometry &geometry, Symbol *symbol, const QVariantMap &attributes, QObject *parent)
    : Graphic(geometry, symbol, attributes, parent)
{
}

void GraphicExt::setRouteName(const QString &name)
{
    if (m_routeName == name)
        return;
    m_routeName = name;
    emit changed();
}
