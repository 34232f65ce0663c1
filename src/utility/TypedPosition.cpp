/*
 * Converts both texts to degrees and flags each result out of range; the refused number stays in
 * its field, so ok() has to be checked before use.
 */
#include "utility/TypedPosition.h"

#include <cmath>

#include "utility/DistanceConverter.h"

TypedPosition TypedPosition::read(const QString &latitude, const QString &longitude)
{
    const DistanceConverter &converter = DistanceConverter::getInstance();
    TypedPosition p;
    p.latitude = converter.coordinateToDeg(latitude);
    p.longitude = converter.coordinateToDeg(longitude);
    // Not-a-number fails both comparisons.
    p.latitudeBad = !(std::abs(p.latitude) <= 90);
    p.longitudeBad = !(std::abs(p.longitude) <= 180);
    return p;
}
