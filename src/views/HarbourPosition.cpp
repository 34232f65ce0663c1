/*
 * Turns two server fields into a checked position and measures distances from it. Both factories
 * end in read, which sets valid for the pair as a whole, and milesFrom relies on that flag.
 */
#include "views/HarbourPosition.h"

#include <cmath>

#include "services/records/PortRecord.h"
#include "utility/DistanceConverter.h"
#include "utility/NumberText.h"

namespace {
double degrees(const AmfValue &v)
{
    if (v.isNumber())
        return v.toDouble();
    // A blank text is no position, though the number reading makes it 0.
    if (v.isString() && !v.toString().trimmed().isEmpty())
        return NumberText::fromText(v.toString());
    // NaN rather than 0, because 0 is a real coordinate and would pass the range test in read.
    return std::nan("");
}
}

HarbourPosition HarbourPosition::of(const PortRecord &harbour)
{
    return read(harbour.LATITUDE(), harbour.LONGITUDE());
}

HarbourPosition HarbourPosition::read(const AmfValue &latitude, const AmfValue &longitude)
{
    HarbourPosition p;
    p.latitude = degrees(latitude);
    p.longitude = degrees(longitude);
    // NaN fails both comparisons, so an unreadable field needs no test of its own; exactly 90 and
    // 180 still pass.
    p.valid = std::abs(p.latitude) <= 90 && std::abs(p.longitude) <= 180;
    return p;
}

double HarbourPosition::milesFrom(double lat, double lon) const
{
    if (!valid)
        return 0;
    const double miles = DistanceConverter::getInstance().distanceFromPointMiles(lat, lon, latitude, longitude);
    return std::isnan(miles) ? 0 : miles;
}
