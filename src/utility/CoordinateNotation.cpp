/*
 * Picks the DistanceConverter call for a format code. Under DMS and DegMin, text already written
 * with commas is accepted too, and is converted or kept as needed.
 */
#include "utility/CoordinateNotation.h"

#include "utility/ConstVar.h"
#include "utility/DistanceConverter.h"

QString CoordinateNotation::shown(const QString &decimal, int code)
{
    const DistanceConverter &converter = DistanceConverter::getInstance();
    if (code == ConstVar::Deg)
        return decimal;
    if (code == ConstVar::DMS)
        return converter.coordinateToDMS(decimal);
    if (code == ConstVar::DegMin)
        return converter.coordinateToDegMin(decimal);
    return QStringLiteral("0");
}
