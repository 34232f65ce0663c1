#pragma once

#include "platform/device/KeepAwake.h"

// Desktops have no screen lock of the app's to hold, so this does nothing
// there; an Android build sets the window's keep-screen-on flag here.
class QtKeepAwake : public KeepAwake
{
public:
    void keepScreenOn(bool on) override { m_on = on; }
    bool isOn() const { return m_on; }

private:
    bool m_on = false;
};
