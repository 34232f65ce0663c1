/*
 * Joins letters and numbers without separators: level 3, row 4, column 5 give l3r4c5.
 */
#include "model/TileKey.h"

#include "utility/NumberText.h"

QString TileKey::make(double level, double row, double col)
{
    return QStringLiteral("l") + NumberText::toText(level) + QStringLiteral("r") + NumberText::toText(row)
        + QStringLiteral("c") + NumberText::toText(col);
}
