#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <optional>

struct NetworkInterfaceInfo {
    QString name;
    bool active = false;
};

// The system's network-change events and its list of network interfaces.
class NetworkMonitor : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // In the order the system lists them; no value when no list can be had.
    virtual std::optional<QList<NetworkInterfaceInfo>> interfaces() const = 0;

signals:
    void changed();
};
