#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <optional>

struct NetworkInterfaceInfo {
    enum class Kind { Other, Loopback, Ethernet, WiFi, MobileModem };
    QString name;
    bool active = false;
    Kind kind = Kind::Other;
};

// The system's network-change events, its transport medium and its list of
// network interfaces.
class NetworkMonitor : public QObject
{
    Q_OBJECT

public:
    enum class Medium { Unknown, Ethernet, WiFi, Cellular, Bluetooth };

    using QObject::QObject;

    // In the order the system lists them; no value when no list can be had.
    virtual std::optional<QList<NetworkInterfaceInfo>> interfaces() const = 0;
    virtual Medium transportMedium() const { return Medium::Unknown; }

    // Off the phones, whether the link is one that costs no mobile data: an
    // Ethernet or Wi-Fi medium where the system knows it, otherwise any active
    // interface that is neither loopback nor a mobile modem. No list at all,
    // or one that cannot be had, counts as such a link.
    bool desktopLinkIsWiFi() const;

signals:
    void changed();
};
