#pragma once

#include <QString>

// A latitude and a longitude typed in any of the three notations, read as
// decimal degrees. Each is refused when it reads as no number or lies
// beyond its range (±90, ±180); an empty text reads as 0.
struct TypedPosition {
    double latitude = 0;
    double longitude = 0;
    bool latitudeBad = false;
    bool longitudeBad = false;

    bool ok() const { return !latitudeBad && !longitudeBad; }
    static TypedPosition read(const QString &latitude, const QString &longitude);
};
