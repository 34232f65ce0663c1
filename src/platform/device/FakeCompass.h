#pragma once

#include "platform/device/Compass.h"

// A compass for tests: readings sent by hand.
class FakeCompass : public Compass
{
    Q_OBJECT

public:
    using Compass::Compass;

    bool start(int intervalMs) override
    {
        requestedInterval = intervalMs;
        return available;
    }
    void send(double degrees) { emit azimuth(degrees); }

    bool available = true;
    int requestedInterval = -1;
};
