#pragma once

#include "platform/device/FrameSource.h"

// Frames stepped by hand. Each reading of the clock advances it by
// msPerRead, so work done inside a frame uses up its budget.
class FakeFrameSource : public FrameSource
{
    Q_OBJECT

public:
    using FrameSource::FrameSource;

    int frameRate() const override { return rate; }
    qint64 clockMs() const override
    {
        const qint64 now = clock;
        clock += msPerRead;
        return now;
    }
    void acquire() override { ++holders; }
    void release() override { --holders; }

    void step()
    {
        emit enterFrame();
        emit render();
    }
    void movePointer() { notePointer(); }
    void pressKey() { noteKey(); }

    int rate = 60;
    mutable qint64 clock = 0;
    qint64 msPerRead = 1;
    int holders = 0;
};
