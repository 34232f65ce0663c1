/*
 * Computes distances, courses, zoom levels and tile numbers from decimal degrees, and converts
 * coordinate text between the notations. Text without a comma is read as decimal degrees. Text
 * with commas goes through splitCoordinate, which gives numeric parts with their signs aligned,
 * and these go to the converter for the wanted pair of notations. Results are written by
 * degMinText and dmsText, which carry an overflowing lowest part upwards first. No method changes
 * any state, so calls may come in any order.
 */
#include "utility/DistanceConverter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QStringList>

#include "utility/ConstVar.h"
#include "utility/NumberText.h"

namespace {

constexpr double kRad = std::numbers::pi / 180.0;
constexpr double kMilesPerArcMinute = 1.1515;
constexpr double kKmPerMile = 1.609344;
constexpr double kNmiPerMile = 0.8684;
constexpr double kMilesPerKm = 0.621371192;
constexpr double kNmiPerKm = 0.54;
constexpr double kThousandthsPerMinute = 1000.0;
constexpr double kSecondsPerMinute = 60.0;
constexpr double kMinutesPerDegree = 60.0;

double roundTo(double value, int decimals)
{
    // Shifts the wanted decimals before the point, rounds and shifts back: 1.2346 to three
    // decimals goes through 1234.6 and 1235 to 1.235.
    const double scale = std::pow(10.0, decimals);
    return NumberText::roundHalfUp(value * scale) / scale;
}

// Rounding can lift the lowest part to a whole unit ("30.1000", "59,60") and
// a typed one may exceed it; carry it up so the written text means its value.
void carry(double &d, double &m, double &low, double unit)
{
    // The negated test also returns for NaN, which a plain "less than" would let through into the
    // carrying below.
    if (!(std::fabs(low) >= unit))
        return;
    // Truncation keeps the sign, so negative parts carry away from zero. With unit 1000, the parts
    // -12, -59, -1000 give k = -1, then minutes of -60, then j = -1, and end as -13, 0, 0.
    const double k = std::trunc(low / unit);
    low -= k * unit;
    m += k;
    if (std::fabs(m) >= kMinutesPerDegree) {
        const double j = std::trunc(m / kMinutesPerDegree);
        m -= j * kMinutesPerDegree;
        d += j;
    }
}

// Thousandths of a minute as exactly three digits, so "30.005" and "30.500"
// read back as the decimal minutes they show.
QString thousandthsText(double f)
{
    // A value that is not finite has no digits to pad.
    if (!std::isfinite(f))
        return NumberText::toText(f);
    // The sign is taken off before padding, since "-5" would otherwise become "0-5" and not
    // "-005".
    const QString digits = NumberText::toText(std::fabs(f)).rightJustified(3, QLatin1Char('0'));
    return f < 0 ? QLatin1Char('-') + digits : digits;
}

QString degMinText(double d, double m, double f)
{
    carry(d, m, f, kThousandthsPerMinute);
    return NumberText::toText(d) + QLatin1Char(',') + NumberText::toText(m) + QLatin1Char('.') + thousandthsText(f);
}

QString dmsText(double d, double m, double s)
{
    carry(d, m, s, kSecondsPerMinute);
    return NumberText::toText(d) + QLatin1Char(',') + NumberText::toText(m) + QLatin1Char(',') + NumberText::toText(s);
}

// The digits after the minutes' point as thousandths of a minute: "6" is
// 600, "005" is 5, "6789" is 678.9. A sign of its own ("30.-600") is kept.
double fractionToThousandths(const QString &piece, bool minutesNegative)
{
    QString digits = piece.trimmed();
    // The fraction takes the sign of the minutes unless it has one of its own.
    bool negative = minutesNegative;
    if (digits.startsWith(QLatin1Char('-')) || digits.startsWith(QLatin1Char('+'))) {
        negative = digits.startsWith(QLatin1Char('-'));
        digits.remove(0, 1);
    }
    // A point with nothing after it, as in "30.", counts as no fraction.
    if (digits.isEmpty())
        return 0;
    for (const QChar c : digits) {
        // NaN keeps a mistyped fraction from being taken for a real value.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nan("");
    }
    QString scaled = digits.left(3).leftJustified(3, QLatin1Char('0'));
    if (digits.size() > 3)
        scaled += QLatin1Char('.') + digits.mid(3);
    const double f = NumberText::fromText(scaled);
    return negative ? -f : f;
}

bool hasMinus(const QString &part)
{
    return part.trimmed().startsWith(QLatin1Char('-'));
}

// A coordinate text split into its parts: count 2 gives degrees, minutes
// and thousandths of a minute; count 3 degrees, minutes and seconds.
struct CoordinateParts {
    qsizetype count = 1;
    double d = 0;
    double m = 0;
    double low = 0;
};

CoordinateParts splitCoordinate(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    CoordinateParts p;
    // With any count other than 2 or 3 the numbers stay 0, and the callers return their own zero
    // result.
    p.count = parts.size();
    if (p.count == 2) {
        p.d = NumberText::fromText(parts[0]);
        const QStringList minutes = parts[1].split(QLatin1Char('.'));
        if (minutes.size() == 1) {
            p.m = NumberText::fromText(minutes[0]);
        } else if (minutes.size() == 2) {
            p.m = NumberText::fromText(minutes[0]);
            // The minus is read from the text because a number made from "-0" does not compare as
            // below 0. So "-0.500" still gives -500 thousandths.
            p.low = fractionToThousandths(minutes[1], hasMinus(minutes[0]));
        }
    } else if (p.count == 3) {
        p.d = NumberText::fromText(parts[0]);
        p.m = NumberText::fromText(parts[1]);
        p.low = NumberText::fromText(parts[2]);
    }
    // A minus typed on the degrees alone still means a southern or western
    // coordinate, not degrees minus minutes.
    if (p.count <= 3 && hasMinus(parts[0])) {
        // Taking the absolute value first leaves parts that are already negative as they are:
        // "-12,30.600" and "-12,-30.-600" both give -12, -30 and -600.
        p.m = -std::fabs(p.m);
        p.low = -std::fabs(p.low);
    }
    return p;
}

} // namespace

double DistanceConverter::distanceFromPointMiles(double lat1, double lon1, double lat2, double lon2) const
{
    // The formula needs radians; c is the cosine of the angle between the two points as seen from
    // the earth's centre.
    const double a = lat1 * kRad;
    const double b = lat2 * kRad;
    const double d = (lon1 - lon2) * kRad;
    double c = std::sin(a) * std::sin(b) + std::cos(a) * std::cos(b) * std::cos(d);
    // Rounding can carry the cosine of equal points past 1.
    if (!std::isnan(c))
        c = std::clamp(c, -1.0, 1.0);
    // The angle goes from radians to degrees to minutes of arc, and then to miles. Points one
    // degree apart give 60 * 1.1515 = 69.09 miles.
    return std::acos(c) * 180.0 / std::numbers::pi * 60.0 * kMilesPerArcMinute;
}

QString DistanceConverter::distanceFromPoint(double lat1, double lon1, double lat2, double lon2,
                                             const QString &unit) const
{
    double distance = distanceFromPointMiles(lat1, lon1, lat2, lon2);
    // The factors start from statute miles, so 69.09 becomes "111.190" in Km. An unknown unit
    // leaves the miles as they are.
    if (unit == ConstVar::KM)
        distance *= kKmPerMile;
    else if (unit == ConstVar::NMI)
        distance *= kNmiPerMile;
    if (std::isnan(distance))
        return QStringLiteral("NaN");
    return NumberText::toFixed(roundTo(distance, 3), 3);
}

double DistanceConverter::KmToMiles(double km) const
{
    return km * kMilesPerKm;
}

double DistanceConverter::KmToMilesNautic(double km) const
{
    return km * kNmiPerKm;
}

double DistanceConverter::direzioneInGradiNew(double lat1, double lon1, double lat2, double lon2) const
{
    const double phi1 = lat1 * kRad;
    const double phi2 = lat2 * kRad;
    double dLambda = (lon2 - lon1) * kRad;
    // Takes the shorter way across the 180 degree meridian: from longitude 170 to -170 the
    // difference of -340 degrees becomes 20, so the course points east.
    if (std::fabs(dLambda) > std::numbers::pi)
        dLambda = dLambda > 0 ? dLambda - 2 * std::numbers::pi : dLambda + 2 * std::numbers::pi;
    const double quarter = std::numbers::pi / 4;
    // This is the north-south distance on a Mercator map, where a line of constant course is
    // straight. On equal latitudes it is 0, and the course comes out as 90 or 270.
    const double dPsi = std::log(std::tan(phi2 / 2 + quarter) / std::tan(phi1 / 2 + quarter));
    // atan2 gives -180 to 180 degrees. Adding 360 and taking the remainder turns -90 into 270 and
    // keeps due north at 0.
    return std::fmod(std::atan2(dLambda, dPsi) * 180.0 / std::numbers::pi + 360.0, 360.0);
}

double DistanceConverter::googleZoom(double miles, int typeMap) const
{
    struct Row {
        double below;
        double coarse;
        double other;
    };
    // The ocean and NOAA charts have no detail beyond level 10.
    static constexpr Row rows[] = {
        {1, 10, 14}, {3, 10, 14}, {5, 10, 13}, {7, 10, 12}, {15, 10, 11}, {20, 10, 10}, {50, 9, 9}, {60, 8, 8},
    };
    const bool coarse = typeMap == OceanMapType || typeMap == NoaaMapType;
    // The first row whose bound exceeds the distance wins, so the rows must stay in ascending
    // order. A bound belongs to the next row: exactly 5 miles gives level 12 on a detailed map.
    for (const Row &row : rows) {
        if (miles < row.below)
            return coarse ? row.coarse : row.other;
    }
    return 16;
}

double DistanceConverter::xtile(double longitude, double zoom) const
{
    // Longitudes from -180 up to, but not including, 180 give columns 0 to 2^zoom - 1. Longitude
    // 12 at zoom 3 is 192 / 360 * 8 = 4.27, so column 4.
    return std::floor((longitude + 180.0) / 360.0 * std::pow(2.0, zoom));
}

double DistanceConverter::ytile(double latitude, double zoom) const
{
    const double phi = latitude * kRad;
    // The equator gives one half, so row 4 at zoom 3. Latitudes beyond about 85.05 degrees lie
    // outside the square Mercator map and give rows outside the tile range.
    return std::floor((1.0 - std::log(std::tan(phi) + 1.0 / std::cos(phi)) / std::numbers::pi) / 2.0
                      * std::pow(2.0, zoom));
}

double DistanceConverter::coordinateToDeg(const QString &text) const
{
    if (!text.contains(QLatin1Char(',')))
        return NumberText::fromText(text);
    const CoordinateParts p = splitCoordinate(text);
    // Going through the rounded text makes the number equal to the one DegMinToDeg writes:
    // "12,30.600" gives 12.51.
    if (p.count == 2)
        return NumberText::fromText(DegMinToDeg(p.d, p.m, p.low));
    if (p.count == 3)
        return NumberText::fromText(DMSToDeg(p.d, p.m, p.low));
    return 0;
}

QString DistanceConverter::coordinateToDegMin(const QString &text) const
{
    if (!text.contains(QLatin1Char(',')))
        return DegToDegMin(NumberText::fromText(text));
    const CoordinateParts p = splitCoordinate(text);
    // Text already in this notation is returned as typed, without rounding or carrying.
    if (p.count == 2)
        return text;
    if (p.count == 3)
        return DMSToDegMin(p.d, p.m, p.low);
    return QStringLiteral("0,0.000");
}

QString DistanceConverter::coordinateToDMS(const QString &text) const
{
    if (!text.contains(QLatin1Char(',')))
        return DegToDMS(NumberText::fromText(text));
    const CoordinateParts p = splitCoordinate(text);
    if (p.count == 2)
        return DegMinToDMS(p.d, p.m, p.low);
    if (p.count == 3)
        return text;
    return QStringLiteral("0,0,0");
}

QString DistanceConverter::DegToDegMin(double degrees) const
{
    // fmod keeps the sign, so every part of a negative coordinate is negative: -12.51 leaves
    // -0.51, then -30.6 minutes, and is written "-12,-30.-600".
    const double fraction = std::fmod(degrees, 1.0);
    const double minutes = fraction * kMinutesPerDegree;
    const double minuteFraction = std::fmod(minutes, 1.0);
    return degMinText(degrees - fraction, minutes - minuteFraction,
                      NumberText::roundHalfUp(minuteFraction * kThousandthsPerMinute));
}

QString DistanceConverter::DegToDMS(double degrees) const
{
    // Splits as DegToDegMin does, but the rest of the minute becomes seconds: 12.51 leaves 0.6 of
    // a minute, which is 36 seconds.
    const double fraction = std::fmod(degrees, 1.0);
    const double minutes = fraction * kMinutesPerDegree;
    const double minuteFraction = std::fmod(minutes, 1.0);
    const double seconds
        = roundTo(minuteFraction * kThousandthsPerMinute / kThousandthsPerMinute * kSecondsPerMinute, 4);
    return dmsText(degrees - fraction, minutes - minuteFraction, seconds);
}

QString DistanceConverter::DegMinToDeg(double d, double m, double f) const
{
    // The parts are added as signed numbers, so the minutes and thousandths must carry the minus
    // too: -12 with +30 minutes would give -11.5.
    return NumberText::toText(roundTo((m + f / kThousandthsPerMinute) / kMinutesPerDegree + d, 5));
}

QString DistanceConverter::DMSToDeg(double d, double m, double s) const
{
    // Seconds pass through thousandths of a minute: 36 gives 600, which is 0.6 of a minute. The
    // signs must agree here as well.
    const double thousandths = s * kThousandthsPerMinute / kSecondsPerMinute;
    return NumberText::toText(roundTo((m + thousandths / kThousandthsPerMinute) / kMinutesPerDegree + d, 6));
}

QString DistanceConverter::DegMinToDMS(double d, double m, double f) const
{
    return dmsText(d, m, roundTo(f / kThousandthsPerMinute * kSecondsPerMinute, 2));
}

QString DistanceConverter::DMSToDegMin(double d, double m, double s) const
{
    // Rounding can fill a whole minute: 59.99 seconds give 999.83, rounded to 1000, and degMinText
    // carries it, so 12, 30, 59.99 is written "12,31.000".
    return degMinText(d, m, NumberText::roundHalfUp(s * kThousandthsPerMinute / kSecondsPerMinute));
}

double DistanceConverter::DegToNumberGPSLAT(double d, double m, double s) const
{
    constexpr double micro = 1000000.0;
    const double sign = d < 0 ? -1.0 : 1.0;
    // Works on magnitudes in millionths, dropping the signs of minutes and seconds, and applies
    // the sign of the degrees at the end. For -12, 30, 36 the sum is 12000000 + 500000 + 10000 =
    // 12510000, which gives -12.51.
    const double dd = std::fabs(NumberText::roundHalfUp(d * micro));
    const double mm = std::fabs(NumberText::roundHalfUp(std::fabs(roundTo(m, 6)) * micro));
    const double ss = std::fabs(NumberText::roundHalfUp(std::fabs(roundTo(s, 6)) * micro));
    return NumberText::roundHalfUp(dd + mm / 60.0 + ss / 3600.0) * sign / micro;
}

double DistanceConverter::DegToNumberGPSLON(double d, double m, double s) const
{
    return DegToNumberGPSLAT(d, m, s);
}
