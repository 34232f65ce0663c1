/*
 * Reads both target texts as numbers, so an empty text counts as 0 degrees, and turns a NaN
 * distance into 0.
 */
#include "utility/NearestFirst.h"

#include "utility/DistanceConverter.h"
#include "utility/NumberText.h"

double NearestFirst::miles(double lat, double lon, const QString &toLatitude, const QString &toLongitude)
{
    const double miles = DistanceConverter::getInstance().distanceFromPointMiles(
        lat, lon, NumberText::fromText(toLatitude), NumberText::fromText(toLongitude));
    return std::isnan(miles) ? 0 : miles;
}
