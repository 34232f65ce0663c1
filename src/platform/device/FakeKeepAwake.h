#pragma once

#include <stdexcept>

#include "platform/device/KeepAwake.h"

// Keep-awake for tests: records the request, or refuses it.
class FakeKeepAwake : public KeepAwake
{
public:
    void keepScreenOn(bool on) override
    {
        ++calls;
        if (refuse)
            throw std::runtime_error("keep-awake refused");
        this->on = on;
    }
    bool on = false;
    bool refuse = false;
    int calls = 0;
};
