#include "utility/SoundUtilsRepeat.h"

#include "platform/device/PlatformLayers.h"

SoundUtilsRepeat::SoundUtilsRepeat(QObject *parent)
    : QObject(parent)
{
}

SoundUtilsRepeat::~SoundUtilsRepeat() = default;

void SoundUtilsRepeat::stopSound()
{
    if (m_channel)
        m_channel->stop();
}

void SoundUtilsRepeat::start(Queue clips)
{
    stopSound();
    m_queue = std::move(clips);
    playNext();
}

void SoundUtilsRepeat::playNext()
{
    if (!m_queue || m_queue->isEmpty()) {
        stopSound();
        return;
    }
    m_playing = false;
    const QUrl next = m_queue->first();
    // An entry that is no clip halts the sequence and stays queued.
    if (!next.isValid() || next.isEmpty())
        return;
    // The ended channel may be the one reporting: let it go once it returns.
    if (m_channel) {
        m_channel->disconnect(this);
        m_channel.release()->deleteLater();
    }
    m_channel = PlatformLayers::instance().sound().play(next);
    m_playing = true;
    m_queue->removeFirst();
    connect(m_channel.get(), &SoundChannel::finished, this, &SoundUtilsRepeat::playNext);
}
