#pragma once

#include <QString>

#include "utility/Singleton.h"

// The app's geodesy and coordinate notations, fixed in one place so that a
// position typed or shown in one screen reads the same in every other.
//
// Notations of one coordinate: decimal degrees ("12.51"), degrees and
// minutes D,M.FFF with FFF the thousandths of a minute ("12,30.600"), and
// degrees, minutes and seconds D,M,S ("12,30,36"). A negative coordinate
// carries the minus on every non-zero part ("-12,-30.-600"); a minus typed on
// the degrees alone makes the whole coordinate negative.
class DistanceConverter : public Singleton<DistanceConverter>
{
public:
    // Map type codes whose charts stop at coarser levels (see googleZoom).
    static constexpr int OceanMapType = 0;
    static constexpr int NoaaMapType = 2;

    DistanceConverter() = default;

    // Great-circle distance in statute miles (spherical law of cosines).
    double distanceFromPointMiles(double lat1, double lon1, double lat2, double lon2) const;
    // The same in "Km", "Nmi" or (any other name) statute miles, three decimals.
    QString distanceFromPoint(double lat1, double lon1, double lat2, double lon2, const QString &unit) const;
    double KmToMiles(double km) const;
    double KmToMilesNautic(double km) const;
    // Rhumb-line course from position 1 to 2, degrees in [0, 360).
    double direzioneInGradiNew(double lat1, double lon1, double lat2, double lon2) const;
    // Map level that shows a distance in statute miles on the given map type.
    double googleZoom(double miles, int typeMap) const;
    // Web Mercator tile column and row (row 0 at the top).
    double xtile(double longitude, double zoom) const;
    double ytile(double latitude, double zoom) const;

    double coordinateToDeg(const QString &text) const;
    QString coordinateToDegMin(const QString &text) const;
    QString coordinateToDMS(const QString &text) const;

    QString DegToDegMin(double degrees) const;
    QString DegToDMS(double degrees) const;
    // F is in thousandths of a minute.
    QString DegMinToDeg(double d, double m, double f) const;
    QString DMSToDeg(double d, double m, double s) const;
    QString DegMinToDMS(double d, double m, double f) const;
    QString DMSToDegMin(double d, double m, double s) const;

    // Degrees from three typed fields; the sign comes from the degrees alone.
    double DegToNumberGPSLAT(double d, double m, double s) const;
    double DegToNumberGPSLON(double d, double m, double s) const;
};
