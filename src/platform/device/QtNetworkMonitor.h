#pragma once

#include "platform/device/NetworkMonitor.h"

// Network changes from QNetworkInformation, interfaces from QNetworkInterface.
class QtNetworkMonitor : public NetworkMonitor
{
    Q_OBJECT

public:
    explicit QtNetworkMonitor(QObject *parent = nullptr);
    std::optional<QList<NetworkInterfaceInfo>> interfaces() const override;
    Medium transportMedium() const override;
};
