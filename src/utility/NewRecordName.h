#pragma once

#include <QPointF>
#include <QString>
#include <functional>

#include "module/WayPoint.h"

// Names for new waypoints and routes: a caption followed by a drawn number
// from 1.00 to 100.00 with two decimals. A name its store already holds is
// drawn again, so a new record never takes the name of a stored one.
class NewRecordName
{
public:
    // Uniform in [0, 1).
    using Source = std::function<double()>;

    // The caption of ADDPOINTVIEW_CONVERTER_POINT_ID in the current language
    // and the number; free in the waypoint store, its placeholder included.
    static QString forWayPoint();
    // The same with the caption of MAPVIEW_POINT_MAP and ": ", for points taken on the chart.
    static QString forMapPoint();
    // "ROUTE: " and the number; free in the route store.
    static QString forRoute();
    // A route point made on the map at (longitude, latitude): the caption of
    // MAPVIEW_POINT_MAP, ": " and routePointNumber of a draw, never compared
    // with other names (the point lives inside its route); the position with
    // eight decimals, the note "test", not synced.
    static WayPointPtr routePointAt(const QPointF &lonLat);
    // The number of a route point's name from one draw: 1 + 999 × draw, two decimals.
    static QString routePointNumber(double draw);

    // The number drawn from one value of the source: 1 + 99 × draw, two decimals.
    static QString number(double draw);

    // Tests set the draws; an empty source is the system's generator.
    static void setSource(Source source);
    // One draw of that source, uniform in [0, 1).
    static double drawValue();

    // Random draws before the numbers are tried in turn: a store this full is
    // not met in use, and the turn finds a free name while one is left.
    static constexpr int maxDraws = 100;

private:
    static QString freeWayPointName(const QString &caption);
    static QString draw(const QString &caption, const std::function<bool(const QString &)> &taken);
    static Source &source();
};
