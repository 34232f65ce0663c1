#pragma once

#include "platform/device/SoundOutput.h"

class QSoundEffect;

// A channel is a QSoundEffect of its own, so playbacks can overlap.
class QtSoundChannel : public SoundChannel
{
    Q_OBJECT

public:
    explicit QtSoundChannel(const QUrl &clip);
    void stop() override;

private:
    QSoundEffect *m_effect;
    bool m_started = false;
    bool m_stopped = false;
};

class QtSoundOutput : public SoundOutput
{
public:
    std::unique_ptr<SoundChannel> play(const QUrl &clip) override;
};
