#include "module/RoutePoint.h"

RoutePoint::RoutePoint(const QString &name, const QString &note, const QString &sync)
    : name(name)
    , note(note)
    , sync(sync)
{
}

void RoutePoint::addWaypoint(WayPointPtr wp)
{
    waypoints.append(std::move(wp));
}
