#pragma once

#include <QString>

// Values supplied with the build (config/*.conf, read at configure time).
// Tests may override a value, e.g. to point a host at loopback.
class BuildConfig
{
public:
    static QString value(const QString &key);
    static int intValue(const QString &key, int fallback = 0);
    static void setValue(const QString &key, const QString &value);
    static bool has(const QString &key);
};
