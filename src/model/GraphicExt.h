#pragma once

#include <QString>

#include "platform/webmap/Graphic.h"

// A map graphic that marks the first or last point of a route, tagged with
// the route's name so that a tap finds the route.
class GraphicExt : public Graphic
{
    Q_OBJECT
    Q_PROPERTY(QString routeName READ routeName WRITE setRouteName NOTIFY changed)
public:
    explicit GraphicExt(const MapGeometry &geometry = {}, Symbol *symbol = nullptr, const QVariantMap &attributes = {},
                        QObject *parent = nullptr);

    QString routeName() const { return m_routeName; }
    void setRouteName(const QString &name);

private:
    QString m_routeName;
};
