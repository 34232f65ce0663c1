/*
 * Answers network queries from public fields that a test sets; changing a field emits nothing, so
 * call change() afterwards to announce it.
 */
#pragma once

#include <stdexcept>

#include "platform/device/NetworkMonitor.h"

// Network state for tests: a scripted interface list and changes by hand.
class FakeNetworkMonitor : public NetworkMonitor
{
    Q_OBJECT

public:
    using NetworkMonitor::NetworkMonitor;

    std::optional<QList<NetworkInterfaceInfo>> interfaces() const override
    {
        // Takes precedence over any list that was set.
        if (failListing)
            throw std::runtime_error("interface list failed");
        return list;
    }
    Medium transportMedium() const override { return medium; }
    void change() { emit changed(); }

    // Starts without a value, which differs from an empty list.
    std::optional<QList<NetworkInterfaceInfo>> list;
    Medium medium = Medium::Unknown;
    bool failListing = false;
};
