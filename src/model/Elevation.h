#pragma once

#include <QMetaType>
#include <cmath>
#include <limits>

// One sample of the elevation chart: the height in metres for the position.
class Elevation
{
    Q_GADGET
    Q_PROPERTY(double elevation MEMBER elevation)
public:
    double elevation = std::numeric_limits<double>::quiet_NaN();

    // Two unset samples are the same sample, so a list of them is no change.
    friend bool operator==(const Elevation &a, const Elevation &b)
    {
        return a.elevation == b.elevation || (std::isnan(a.elevation) && std::isnan(b.elevation));
    }
};

Q_DECLARE_METATYPE(Elevation)
