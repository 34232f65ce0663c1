/*
 * Decides whether a desktop's link is free of mobile data. The transport medium settles it when
 * known; otherwise the interface list is searched for one active interface that is neither
 * loopback nor a modem. Failure to get a list leans towards yes.
 */
#include "platform/device/NetworkMonitor.h"

namespace {
bool isMobileModem(const NetworkInterfaceInfo &i)
{
    if (i.kind == NetworkInterfaceInfo::Kind::MobileModem)
        return true;
    // Modems that the system lists without a type go by their driver's names.
    static const char *const prefixes[] = {"wwan", "rmnet", "pdp_ip", "ccmni", "ppp"};
    // Lower case lets names such as RMNET0 match the prefixes.
    const QString name = i.name.toLower();
    for (const char *p : prefixes)
        if (name.startsWith(QLatin1String(p)))
            return true;
    return false;
}
}

bool NetworkMonitor::desktopLinkIsWiFi() const
{
    switch (transportMedium()) {
    case Medium::Ethernet:
    case Medium::WiFi:
        return true;
    case Medium::Cellular:
    case Medium::Bluetooth:
        return false;
    case Medium::Unknown:
        break;
    }
    try {
        const auto list = interfaces();
        if (!list)
            return true;
        for (const NetworkInterfaceInfo &i : *list)
            if (i.active && i.kind != NetworkInterfaceInfo::Kind::Loopback && !isMobileModem(i))
                return true;
        // A list without a fitting interface, even an empty one, means no, unlike a missing list.
        return false;
    } catch (...) {
        return true;
    }
}
