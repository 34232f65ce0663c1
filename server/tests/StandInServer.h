#pragma once

#include <QProcess>
#include <QSet>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "platform/remoting/AmfFault.h"
#include "platform/remoting/AmfValue.h"

class AsyncToken;

// The stand-in server as its own process on a free loopback port, with its
// data and log in a fresh folder; the app's proxies are pointed at it.
class StandInServer
{
public:
    struct Outcome {
        bool answered = false;
        bool isFault = false;
        AmfValue value;
        AmfFault fault;
    };

    StandInServer();
    ~StandInServer();

    // Data from an earlier run may be given; by default a fresh file.
    bool start(const QString &dataFile = {});
    void stop();
    // Ends the process at once, as a crash would: no shutdown, no last checkpoint.
    void kill();
    quint16 port() const { return m_port; }
    QString baseUrl() const;
    QString dataFile() const { return m_dataFile; }
    QString logFile() const { return m_dir.filePath(QStringLiteral("server.log")); }

    // Waits for the call's answer; the operation counts as covered.
    Outcome wait(const QString &service, const std::shared_ptr<AsyncToken> &token);
    // The result of a call that must not fault.
    AmfValue result(const QString &service, const std::shared_ptr<AsyncToken> &token);
    const QSet<QString> &covered() const { return m_covered; }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QProcess> m_process;
    QString m_dataFile;
    quint16 m_port = 0;
    QSet<QString> m_covered;
};
