#pragma once

#include <QObject>
#include <QPointer>

#include "utility/Singleton.h"

#include "platform/device/ReachabilityMonitor.h"

// Probes whether a public web site can be reached and tells every listener
// with MyConnected or MyNotConnected.
class NetworkChangeController : public QObject, public Singleton<NetworkChangeController>
{
    Q_OBJECT

public:
    NetworkChangeController();

    // Starts a probe unless one is still waiting for its answer.
    Q_INVOKABLE void initialized();

    bool isTryConnect = false;
    ReachabilityMonitor *monitor() const { return m_monitor; }

signals:
    void MyConnected();
    void MyNotConnected();

private:
    void report(ReachabilityMonitor *from);

    QPointer<ReachabilityMonitor> m_monitor;
};
