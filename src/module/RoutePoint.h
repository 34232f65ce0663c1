#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "module/WayPointList.h"

// One route: a named, ordered list of points that belong to it alone. An
// identity object, handed on by reference as waypoints are.
class RoutePoint : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString note MEMBER note)
    Q_PROPERTY(QString view MEMBER view)
    Q_PROPERTY(QString sync MEMBER sync)
    Q_PROPERTY(double distanza MEMBER distanza)
    Q_PROPERTY(WayPointList *waypoints READ waypointList CONSTANT)

public:
    RoutePoint(const QString &name = {}, const QString &note = {}, const QString &sync = QStringLiteral("false"));

    QString name;
    QString note;
    QString view;
    QString sync;
    double distanza = 0; // statute miles to the first point, set by list screens

    // The route's points in travel order.
    WayPointList waypoints;

    void addWaypoint(WayPointPtr wp);

private:
    WayPointList *waypointList() { return &waypoints; }
};

using RoutePointPtr = std::shared_ptr<RoutePoint>;
