/*
 * Compares a name with the waypoint store and then the route store, passing over the edited record
 * by its address, so a record may keep its own name.
 */
#include "utility/NameClash.h"

#include "utility/RoutePointsOBJ.h"
#include "utility/WayPointsOBJ.h"

bool NameClash::heldByOther(const QObject *record, const QString &name)
{
    if (name == WayPointsOBJ::placeholderName)
        return true;
    for (const WayPointPtr &wp : WayPointsOBJ::getInstance().waypoints)
        if (wp.get() != record && wp->name() == name)
            return true;
    for (const RoutePointPtr &route : RoutePointsOBJ::getInstance().route)
        if (route.get() != record && route->name() == name)
            return true;
    return false;
}
