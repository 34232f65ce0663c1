#include <gtest/gtest.h>

#include "platform/device/FakeNetworkMonitor.h"
#include "utility/ConstVar.h"
#include "utility/NetUtils.h"

namespace {
struct Case {
    const char *what;
    bool android;
    std::optional<QList<NetworkInterfaceInfo>> list;
    bool expected;
};
}

TEST(NetUtils, WiFiIsJudgedByTheInterfaceList)
{
    const QList<Case> cases = {
        {"android: first active match decides", true, QList<NetworkInterfaceInfo>{{"mobile", true}, {"wifi", true}}, false},
        {"android: inactive wifi, active mobile", true, QList<NetworkInterfaceInfo>{{"wifi", false}, {"mobile", true}}, false},
        {"android: name compared in lower case", true, QList<NetworkInterfaceInfo>{{"WIFI", true}}, true},
        {"android: nothing active", true, QList<NetworkInterfaceInfo>{{"wifi", false}}, false},
        {"desktop: active en0", false, QList<NetworkInterfaceInfo>{{"lo", true}, {"en0", true}}, true},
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
    network.failListing = true;
    EXPECT_TRUE(NetUtils::isConnectyByWiFI(network));
    ConstVar::getInstance().isAndroid = true;
    EXPECT_THROW(NetUtils::isConnectyByWiFI(network), std::runtime_error);
    ConstVar::getInstance().isAndroid = false;
}
