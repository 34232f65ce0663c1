/*
 * Plays nothing: each play call hands the caller a new channel and keeps a QPointer to it, so an
 * entry in the list turns null once the caller destroys its channel, while its position stays.
 */
#pragma once

#include <QList>
#include <QPointer>

#include "platform/device/SoundOutput.h"

// Records every playback; tests end or inspect its channels.
class FakeSoundChannel : public SoundChannel
{
    Q_OBJECT

public:
    explicit FakeSoundChannel(const QUrl &clip)
        : clip(clip)
    {
    }
    void stop() override { stopped = true; }
    void finish() { emit finished(); }

    QUrl clip;
    bool stopped = false;
};

class FakeSoundOutput : public SoundOutput
{
public:
    std::unique_ptr<SoundChannel> play(const QUrl &clip) override
    {
        auto channel = std::make_unique<FakeSoundChannel>(clip);
        channels.append(channel.get());
        return channel;
    }
    QList<QPointer<FakeSoundChannel>> channels;
};
