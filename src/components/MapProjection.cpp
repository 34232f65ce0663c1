/*
 * Converts points between degrees and metres for both projections, with one flag choosing sphere
 * or ellipsoid. The easting is the same in both, so the flag changes only the northing. Going to
 * the map is a closed formula either way; coming back from the ellipsoid has none and runs through
 * the iteration in pj_phi2.
 */
#include "components/MapProjection.h"

#include <cmath>
#include <numbers>

namespace {
constexpr double degree = std::numbers::pi / 180.0;
constexpr double halfPi = std::numbers::pi / 2;
}

double MapProjection::eccentricity()
{
    // Worked out on the first call and kept: about 0.0818 for these axes.
    static const double e = std::sqrt(1 - (SemiMinorAxis / SemiMajorAxis) * (SemiMinorAxis / SemiMajorAxis));
    return e;
}

bool MapProjection::isMapWGS84(double code)
{
    return code == 3 || code == 4 || code == 9 || code == 25;
}

std::optional<QPointF> MapProjection::toMap(const QPointF &lonLat, bool ellipsoidal)
{
    const double lon = lonLat.x();
    const double lat = lonLat.y();
    // The poles are refused before the logarithms below can run off to infinity. Longitude is not
    // wrapped: 180 gives an easting of about 20037508 and 190 lies beyond it.
    if (!std::isfinite(lon) || !std::isfinite(lat) || std::abs(lat) >= 90)
        return std::nullopt;
    const double lambda = lon * degree;
    const double phi = lat * degree;
    const double x = SemiMajorAxis * lambda;
    double y;
    if (ellipsoidal) {
        const double e = eccentricity();
        const double c = e * std::sin(phi);
        const double ts = std::tan(0.5 * (halfPi - phi)) / std::pow((1 - c) / (1 + c), e / 2);
        y = -SemiMajorAxis * std::log(ts);
    } else {
        y = SemiMajorAxis * std::log(std::tan(std::numbers::pi / 4 + phi / 2));
    }
    if (!std::isfinite(x) || !std::isfinite(y))
        return std::nullopt;
    return QPointF(x, y);
}

std::optional<QPointF> MapProjection::toGeographic(const QPointF &mapPoint, bool ellipsoidal)
{
    const double x = mapPoint.x();
    const double y = mapPoint.y();
    if (!std::isfinite(x) || !std::isfinite(y))
        return std::nullopt;
    const double lon = x / SemiMajorAxis / degree;
    // exp(-y / SemiMajorAxis) undoes the logarithm in toMap and gives ts back; y = 0 gives ts = 1
    // and latitude 0.
    const double phi = ellipsoidal ? pj_phi2(std::exp(-y / SemiMajorAxis), eccentricity())
                                   : 2 * std::atan(std::exp(y / SemiMajorAxis)) - halfPi;
    return QPointF(lon, phi / degree);
}

double MapProjection::pj_phi2(double ts, double e, int *iterations)
{
    const double eccnth = 0.5 * e;
    // The first guess is the spherical latitude, exact when e is 0; each step then redoes the
    // eccentricity term with the latest phi.
    double phi = halfPi - 2 * std::atan(ts);
    int i = 0;
    while (i < Phi2MaxIterations) {
        ++i;
        const double c = e * std::sin(phi);
        const double delta = halfPi - 2 * std::atan(ts * std::pow((1 - c) / (1 + c), eccnth)) - phi;
        phi += delta;
        if (std::abs(delta) <= Phi2Tolerance)
            break;
    }
    if (iterations)
        *iterations = i;
    return phi;
}
