#pragma once

#include <QPointF>
#include <optional>

// The two projections the charts are drawn in: spherical Web Mercator for
// every tiled chart, and World Mercator on the WGS 84 ellipsoid for the
// direct NOAA chart, whose pictures are asked for in that reference.
// Geographic points are (longitude, latitude) in degrees, map points
// (easting, northing) in metres.
class MapProjection
{
public:
    static constexpr double SemiMajorAxis = 6378137.0;
    static constexpr double SemiMinorAxis = 6356752.314245179;
    // The spatial reference of the ellipsoidal projection.
    static constexpr int WorldMercatorWkid = 3395;
    static constexpr double Phi2Tolerance = 1e-10;
    static constexpr int Phi2MaxIterations = 15;

    // The first eccentricity of the ellipsoid.
    static double eccentricity();
    // Whether a map code is drawn in the ellipsoidal projection: 3, 4, 9 and 25.
    static bool isMapWGS84(double code);

    // None for a point that is no number, or a latitude beyond the poles
    // (the poles themselves lie at infinity).
    static std::optional<QPointF> toMap(const QPointF &lonLat, bool ellipsoidal);
    static std::optional<QPointF> toGeographic(const QPointF &mapPoint, bool ellipsoidal);

    // Latitude in radians from the isometric term ts, by iteration: stops at
    // a step of at most the tolerance or after the iteration bound, and
    // answers the last value either way. iterations, when given, counts the steps.
    static double pj_phi2(double ts, double e, int *iterations = nullptr);
};
