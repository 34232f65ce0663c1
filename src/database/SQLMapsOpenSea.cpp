/*
 * Builds keys with column before row: row 3, column 5 passes 5, then 3.
 */
#include "database/SQLMapsOpenSea.h"

#include "model/TileKey.h"

QString SQLMapsOpenSea::keyFor(double level, double row, double col) const
{
    return TileKey::make(level, col, row);
}
