#pragma once

class NetworkMonitor;

// Whether the active connection is Wi-Fi, so downloads keep off mobile data.
class NetUtils
{
public:
    // Through the app's network monitor.
    static bool isConnectyByWiFI();
    static bool isConnectyByWiFI(const NetworkMonitor &network);
};
