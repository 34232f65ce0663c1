#include "utility/FileUtils.h"

#include "utility/NumberText.h"

namespace {

const char *const kUnits[] = {"bytes", "Kb", "MB", "GB", "TB", "PB", "EB", "ZB", "YB"};
constexpr int kLastUnit = sizeof(kUnits) / sizeof(kUnits[0]) - 1;

} // namespace

QString FileUtils::bytesToString(double bytes) const
{
    // Counted by comparison, not by logarithms, whose rounding can put an
    // exact power of 1024 one unit too low.
    int unit = 0;
    double scale = 1;
    while (unit < kLastUnit && bytes >= scale * 1024) {
        scale *= 1024;
        ++unit;
    }
    return NumberText::toFixed(bytes / scale, 2) + QLatin1String(kUnits[unit]);
}
