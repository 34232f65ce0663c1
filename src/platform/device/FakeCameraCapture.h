#pragma once

#include "platform/device/CameraCapture.h"

// A camera for tests: it counts the launches; the test answers by hand.
class FakeCameraCapture : public CameraCapture
{
    Q_OBJECT

public:
    using CameraCapture::CameraCapture;

    bool isSupported() const override { return supported; }
    void launch() override { ++launched; }
    void take(std::shared_ptr<PictureFile> file) { emit complete(std::move(file)); }
    void cancel() { emit canceled(); }

    bool supported = true;
    int launched = 0;
};
