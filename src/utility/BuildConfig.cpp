/*
 * Serves the build's values as text from one table, which is filled on the first call of any
 * method here. Overrides go into that same table, so every later read in the process sees them.
 */
#include "utility/BuildConfig.h"

#include <QHash>
#include <QtDebug>

#include "BuildValues.h"

namespace {
QHash<QString, QString> &values()
{
    static QHash<QString, QString> table = [] {
        QHash<QString, QString> t;
        for (const auto &v : corvale_generated::kBuildValues)
            t.insert(QString::fromUtf8(v.key), QString::fromUtf8(v.value));
        // The run command points the app at a server of the user's choice (or the stand-in).
        const QString server = qEnvironmentVariable("CORVALE_SERVER_BASE");
        // Inserted after the build values so that it replaces their SERVER_BASE; an unset or empty
        // variable leaves that one in place.
        if (!server.isEmpty())
            t.insert(QStringLiteral("SERVER_BASE"), server);
        return t;
    }();
    return table;
}
}

QString BuildConfig::value(const QString &key)
{
    auto it = values().constFind(key);
    if (it == values().constEnd()) {
        qWarning("BuildConfig: no value named %s", qPrintable(key));
        return {};
    }
    return *it;
}

int BuildConfig::intValue(const QString &key, int fallback)
{
    bool ok = false;
    const int v = value(key).toInt(&ok);
    // A missing, empty or non-numeric value leaves ok false and so gives the fallback.
    return ok ? v : fallback;
}

void BuildConfig::setValue(const QString &key, const QString &value)
{
    values().insert(key, value);
}

bool BuildConfig::has(const QString &key)
{
    return values().contains(key);
}
