#pragma once

#include "platform/device/LocationSource.h"

// Location for tests: they set its state and send fixes by hand.
class FakeLocationSource : public LocationSource
{
    Q_OBJECT

public:
    using LocationSource::LocationSource;

    bool isSupported() const override { return supported; }
    bool isMuted() const override { return muted; }
    void startUpdates(int intervalMs) override
    {
        requestedInterval = intervalMs;
        ++starts;
    }
    void send(const LocationUpdate &update) { emit updated(update); }

    bool supported = true;
    bool muted = false;
    int requestedInterval = -1;
    int starts = 0;
};
