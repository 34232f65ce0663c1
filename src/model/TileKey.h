#pragma once

#include <QString>

// The key of a tile in the tile tables: "l", level, "r", row, "c", column,
// rows counted from the top, numbers in the app's number texts.
class TileKey
{
public:
    static QString make(double level, double row, double col);
};
