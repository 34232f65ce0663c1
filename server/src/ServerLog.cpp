/*
 * Appends time-stamped UTC lines to a file or to standard error, as chosen once by open.
 */
#include "ServerLog.h"

#include <QDateTime>
#include <cstdio>

bool ServerLog::open(const QString &path)
{
    if (path == QLatin1String("-")) {
        m_enabled = false;
        return true;
    }
    if (path.isEmpty())
        return m_file.open(stderr, QIODevice::WriteOnly | QIODevice::Text);
    m_file.setFileName(path);
    return m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
}

void ServerLog::line(const QString &text)
{
    // After a failed open, lines are dropped silently.
    if (!m_enabled || !m_file.isOpen())
        return;
    m_file.write(
        (QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs) + QLatin1Char(' ') + text + QLatin1Char('\n'))
            .toUtf8());
    // Empties QFile's buffer at once, so a later crash of the process loses no finished line.
    m_file.flush();
}
