#include "utility/NetUtils.h"

#include "platform/device/QtNetworkMonitor.h"
#include "utility/ConstVar.h"

namespace {
NetworkMonitor *&monitorSlot()
{
    static NetworkMonitor *monitor = nullptr;
    return monitor;
}
}

void NetUtils::setNetworkMonitor(NetworkMonitor *network)
{
    monitorSlot() = network;
}

bool NetUtils::isConnectyByWiFI()
{
    if (!monitorSlot())
        monitorSlot() = new QtNetworkMonitor();
    return isConnectyByWiFI(*monitorSlot());
}

bool NetUtils::isConnectyByWiFI(const NetworkMonitor &network)
{
    if (ConstVar::getInstance().isAndroid) {
        // The first active Wi-Fi or mobile interface decides; listing errors reach the caller.
        const auto list = network.interfaces();
        for (const NetworkInterfaceInfo &i : list.value_or(QList<NetworkInterfaceInfo>{})) {
            if (!i.active)
                continue;
            const QString name = i.name.toLower();
            if (name == QLatin1String("wifi"))
                return true;
            if (name == QLatin1String("mobile"))
                return false;
        }
        return false;
    }
    try {
        const auto list = network.interfaces();
        if (!list)
            return true;
        for (const NetworkInterfaceInfo &i : *list)
            if (i.active && (i.name == QLatin1String("en0") || i.name == QLatin1String("en1")))
                return true;
        return false;
    } catch (...) {
        return true;
    }
}
