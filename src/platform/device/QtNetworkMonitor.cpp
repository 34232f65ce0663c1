/*
 * Feeds the network monitor from two Qt sources: QNetworkInformation gives change events and the
 * transport medium, and QNetworkInterface gives the interface list. The medium depends on a
 * backend that may be missing; the list does not, so it still serves when the medium is Unknown.
 */
#include "platform/device/QtNetworkMonitor.h"

#include <QNetworkInformation>
#include <QNetworkInterface>

namespace {
NetworkInterfaceInfo::Kind kindOf(QNetworkInterface::InterfaceType type)
{
    switch (type) {
    case QNetworkInterface::Loopback:
        return NetworkInterfaceInfo::Kind::Loopback;
    case QNetworkInterface::Ethernet:
        return NetworkInterfaceInfo::Kind::Ethernet;
    case QNetworkInterface::Wifi:
        return NetworkInterfaceInfo::Kind::WiFi;
    // Point-to-point, Phonet and WiMAX links count as mobile modems, so they never qualify as a
    // link free of mobile data.
    case QNetworkInterface::Ppp:
    case QNetworkInterface::Phonet:
    case QNetworkInterface::Ieee80216:
        return NetworkInterfaceInfo::Kind::MobileModem;
    default:
        return NetworkInterfaceInfo::Kind::Other;
    }
}
}

QtNetworkMonitor::QtNetworkMonitor(QObject *parent)
    : NetworkMonitor(parent)
{
    // The backend must be loaded before instance() returns an object; on failure there is nothing
    // to connect to and changed is not emitted from here.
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
    // An empty result means the system gave no list. Returning no value matters: desktopLinkIsWiFi
    // answers true for that but false for an empty list.
    if (all.isEmpty())
        return std::nullopt;
    QList<NetworkInterfaceInfo> out;
    for (const QNetworkInterface &i : all) {
        // Up alone is not enough: an enabled Ethernet port with its cable unplugged can be up
        // without running.
        const bool active
            = i.flags().testFlag(QNetworkInterface::IsUp) && i.flags().testFlag(QNetworkInterface::IsRunning);
        out.append({i.name(), active, kindOf(i.type())});
    }
    return out;
}

NetworkMonitor::Medium QtNetworkMonitor::transportMedium() const
{
    const QNetworkInformation *info = QNetworkInformation::instance();
    // Unknown sends desktopLinkIsWiFi on to the interface list.
    if (!info || !info->supports(QNetworkInformation::Feature::TransportMedium))
        return Medium::Unknown;
    switch (info->transportMedium()) {
    case QNetworkInformation::TransportMedium::Ethernet:
        return Medium::Ethernet;
    case QNetworkInformation::TransportMedium::WiFi:
        return Medium::WiFi;
    case QNetworkInformation::TransportMedium::Cellular:
        return Medium::Cellular;
    case QNetworkInformation::TransportMedium::Bluetooth:
        return Medium::Bluetooth;
    default:
        return Medium::Unknown;
    }
}
