/*
 * Checks when a connection counts as WiFi, using a scripted network monitor in place of the
 * system's. The isAndroid flag selects a strict rule by interface name; elsewhere the rule is
 * wider and accepts wired links too. A known transport medium overrides the list, and iOS has
 * names of its own. The steps share one monitor and one global flag, so each builds on what the
 * step before left, and the flag is set back to false at the end.
 */
#include <gtest/gtest.h>

#include "fixtures/FakeServices.h"
#include "utility/ConstVar.h"
#include "utility/NetUtils.h"

namespace {
using Kind = NetworkInterfaceInfo::Kind;
struct Case {
    const char *what;
    bool android;
    // Without a value there is no list to judge, which off Android counts as WiFi; that differs
    // from a list with nothing active.
    std::optional<QList<NetworkInterfaceInfo>> list;
    bool expected;
};
}

TEST(NetUtils, WiFiIsJudgedByTheInterfaceList)
{
    // On Android the first active mobile or wifi entry settles the answer, so an active mobile
    // listed before an active wifi gives false. On the desktop one active link that is neither
    // loopback nor cellular is enough; wwan0 and pdp_ip0 are ruled out by name, ppp0 by its kind.
    const QList<Case> cases = {
        {"android: first active match decides", true, QList<NetworkInterfaceInfo>{{"mobile", true}, {"wifi", true}},
         false},
        {"android: inactive wifi, active mobile", true, QList<NetworkInterfaceInfo>{{"wifi", false}, {"mobile", true}},
         false},
        {"android: name compared in lower case", true, QList<NetworkInterfaceInfo>{{"WIFI", true}}, true},
        {"android: nothing active", true, QList<NetworkInterfaceInfo>{{"wifi", false}}, false},
        {"desktop: active ethernet", false,
         QList<NetworkInterfaceInfo>{{"lo", true, Kind::Loopback}, {"enp3s0", true, Kind::Ethernet}}, true},
        {"desktop: active wlan", false, QList<NetworkInterfaceInfo>{{"wlp2s0", true, Kind::WiFi}}, true},
        {"desktop: untyped link", false, QList<NetworkInterfaceInfo>{{"eth0", true}}, true},
        {"desktop: loopback only", false, QList<NetworkInterfaceInfo>{{"lo", true, Kind::Loopback}, {"eth0", false}},
         false},
        {"desktop: only a modem", false,
         QList<NetworkInterfaceInfo>{{"wwan0", true}, {"ppp0", true, Kind::MobileModem}}, false},
        {"desktop: only cellular", false, QList<NetworkInterfaceInfo>{{"pdp_ip0", true}}, false},
        {"desktop: no list counts as wifi", false, std::nullopt, true},
    };
    FakeNetworkMonitor network;
    for (const Case &c : cases) {
        ConstVar::getInstance().isAndroid = c.android;
        network.list = c.list;
        EXPECT_EQ(NetUtils::isConnectyByWiFI(network), c.expected) << c.what;
    }
    ConstVar::getInstance().isAndroid = false;
    // The system's transport medium, where known, decides over the list.
    network.list = QList<NetworkInterfaceInfo>{{"wwan0", true}};
    // The list alone would give false here, and in the next pair true, so both results can come
    // just from the medium.
    network.medium = NetworkMonitor::Medium::Ethernet;
    EXPECT_TRUE(NetUtils::isConnectyByWiFI(network));
    network.list = QList<NetworkInterfaceInfo>{{"eth0", true, Kind::Ethernet}};
    network.medium = NetworkMonitor::Medium::Cellular;
    EXPECT_FALSE(NetUtils::isConnectyByWiFI(network));
    // Back to Unknown, otherwise Cellular would go on deciding and the lists below would not be
    // looked at.
    network.medium = NetworkMonitor::Medium::Unknown;
    {
        // iOS keeps its own interface names.
        FakeServices ios(QStringLiteral("ios"));
        network.list = QList<NetworkInterfaceInfo>{{"en0", true}};
        EXPECT_TRUE(NetUtils::isConnectyByWiFI(network));
        // The same entry counts as WiFi on the desktop, but on iOS eth0 is not accepted even with
        // the kind Ethernet.
        network.list = QList<NetworkInterfaceInfo>{{"eth0", true, Kind::Ethernet}};
        EXPECT_FALSE(NetUtils::isConnectyByWiFI(network));
    }
    // When listing fails, the answer off Android is true, while on Android the error reaches the
    // caller.
    network.failListing = true;
    EXPECT_TRUE(NetUtils::isConnectyByWiFI(network));
    ConstVar::getInstance().isAndroid = true;
    EXPECT_THROW(NetUtils::isConnectyByWiFI(network), std::runtime_error);
    ConstVar::getInstance().isAndroid = false;
}
