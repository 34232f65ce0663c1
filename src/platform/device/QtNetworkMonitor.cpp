#include "platform/device/QtNetworkMonitor.h"

#include <QNetworkInformation>
#include <QNetworkInterface>

QtNetworkMonitor::QtNetworkMonitor(QObject *parent)
    : NetworkMonitor(parent)
{
    if (!QNetworkInformation::loadDefaultBackend()) {
        qWarning("No network information backend: network changes are not followed");
        return;
    }
    QNetworkInformation *info = QNetworkInformation::instance();
    connect(info, &QNetworkInformation::reachabilityChanged, this, &NetworkMonitor::changed);
    connect(info, &QNetworkInformation::transportMediumChanged, this, &NetworkMonitor::changed);
}

std::optional<QList<NetworkInterfaceInfo>> QtNetworkMonitor::interfaces() const
{
    const QList<QNetworkInterface> all = QNetworkInterface::allInterfaces();
    if (all.isEmpty())
        return std::nullopt;
    QList<NetworkInterfaceInfo> out;
    for (const QNetworkInterface &i : all) {
        const bool active = i.flags().testFlag(QNetworkInterface::IsUp) && i.flags().testFlag(QNetworkInterface::IsRunning);
        out.append({i.name(), active});
    }
    return out;
}
