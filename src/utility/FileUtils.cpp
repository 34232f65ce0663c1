#include "utility/FileUtils.h"

#include <stdexcept>

#include "utility/NumberText.h"

namespace {

FileUtils *s_instance = nullptr;

const char *const kUnits[] = {"bytes", "Kb", "MB", "GB", "TB", "PB", "EB", "ZB", "YB"};
constexpr int kLastUnit = sizeof(kUnits) / sizeof(kUnits[0]) - 1;

} // namespace

FileUtils *FileUtils::getInstance()
{
    // Lives as long as the process; an instance made directly counts too.
    if (!s_instance)
        new FileUtils();
    return s_instance;
}

FileUtils::FileUtils()
{
    if (s_instance)
        throw std::runtime_error("Singleton error");
    s_instance = this;
}

FileUtils::~FileUtils()
{
    if (s_instance == this)
        s_instance = nullptr;
}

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
