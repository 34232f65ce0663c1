#pragma once

#include <QFile>
#include <QString>

// One line per call: time, service.operation, outcome, milliseconds. No
// argument is ever written, so no password or picture reaches the log.
class ServerLog
{
public:
    // "" logs to standard error; "-" logs nothing.
    bool open(const QString &path);
    void line(const QString &text);

private:
    QFile m_file;
    bool m_enabled = true;
};
