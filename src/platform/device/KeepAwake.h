#pragma once

// Keeps the screen on while the app is in front.
class KeepAwake
{
public:
    virtual ~KeepAwake() = default;
    virtual void keepScreenOn(bool on) = 0;
};
