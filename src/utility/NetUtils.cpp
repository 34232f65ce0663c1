/*
 * Answers by platform: Android goes by interface names in list order, iOS looks for an active en0
 * or en1, and other systems rely on the monitor's desktop link. The overload without arguments
 * passes the app's own monitor to the other one.
 */
#include "utility/NetUtils.h"

#include "platform/device/NetworkMonitor.h"
#include "platform/device/PlatformLayers.h"
#include "utility/ConstVar.h"

bool NetUtils::isConnectyByWiFI()
{
    return isConnectyByWiFI(PlatformLayers::instance().networkMonitor());
}

bool NetUtils::isConnectyByWiFI(const NetworkMonitor &network)
{
    if (ConstVar::getInstance().isAndroid) {
        // The first active Wi-Fi or mobile interface decides; listing errors reach the caller.
        const auto list = network.interfaces();
        // A missing list is read as an empty one, so the answer is then false.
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
    if (PlatformLayers::instance().productType() == QLatin1String("ios")) {
        // iOS names its Wi-Fi interfaces en0 and en1.
        try {
            const auto list = network.interfaces();
            // On iOS a missing list counts as Wi-Fi, and so does an exception while listing.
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
    return network.desktopLinkIsWiFi();
}
