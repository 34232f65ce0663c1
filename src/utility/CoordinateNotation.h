#pragma once

#include <QString>

// A coordinate's text for the forms, in the notation of a coordinate-format
// code of the settings (ConstVar::Deg, DegMin, DMS).
class CoordinateNotation
{
public:
    // Decimal degrees keep the text as given; the degrees-and-seconds code is
    // tested before the degrees-and-minutes one; any code the settings do
    // not know gives "0".
    static QString shown(const QString &decimal, int code);
};
