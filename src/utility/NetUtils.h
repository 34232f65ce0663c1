#pragma once

class NetworkMonitor;

// Whether the active connection is Wi-Fi, so downloads keep off mobile data.
class NetUtils
{
public:
    static bool isConnectyByWiFI();
    static bool isConnectyByWiFI(const NetworkMonitor &network);
    // The system's network layer, chosen at start-up.
    static void setNetworkMonitor(NetworkMonitor *network);
};
