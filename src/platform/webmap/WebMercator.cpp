/*
 * Converts points between degrees and Mercator metres with closed formulas; the two functions undo
 * each other, rounding aside, except for latitudes beyond the clamp.
 */
#include "platform/webmap/WebMercator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

QPointF WebMercator::geographicToWebMercator(const QPointF &lonLat)
{
    const double lat = std::clamp(lonLat.y(), -MaxLatitude, MaxLatitude);
    const double rad = std::numbers::pi / 180.0;
    // Longitude is not wrapped: 180 gives about 20037508 m, and 190 lies beyond that.
    const double x = EarthRadius * lonLat.x() * rad;
    const double y = EarthRadius * std::log(std::tan(std::numbers::pi / 4 + lat * rad / 2));
    return {x, y};
}

QPointF WebMercator::webMercatorToGeographic(const QPointF &mercator)
{
    const double deg = 180.0 / std::numbers::pi;
    const double lon = mercator.x() / EarthRadius * deg;
    const double lat = (2 * std::atan(std::exp(mercator.y() / EarthRadius)) - std::numbers::pi / 2) * deg;
    return {lon, lat};
}
