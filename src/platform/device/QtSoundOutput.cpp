/*
 * Plays clips through Qt's sound effects: each play call builds a channel that starts at once and
 * signals its end unless it was stopped.
 */
#include "platform/device/QtSoundOutput.h"

#include <QSoundEffect>

QtSoundChannel::QtSoundChannel(const QUrl &clip)
    : m_effect(new QSoundEffect(this))
{
    // Not playing counts as the end only once playback has been seen to start.
    connect(m_effect, &QSoundEffect::playingChanged, this, [this] {
        if (m_effect->isPlaying())
            m_started = true;
        else if (m_started && !m_stopped)
            emit finished();
    });
    // A clip that cannot be played ends at once, so a sequence goes on.
    connect(m_effect, &QSoundEffect::statusChanged, this, [this] {
        if (m_effect->status() == QSoundEffect::Error && !m_stopped)
            emit finished();
    });
    m_effect->setSource(clip);
    m_effect->play();
}

void QtSoundChannel::stop()
{
    // Set before the effect stops, so that the resulting playingChanged does not emit finished.
    m_stopped = true;
    m_effect->stop();
}

std::unique_ptr<SoundChannel> QtSoundOutput::play(const QUrl &clip)
{
    return std::make_unique<QtSoundChannel>(clip);
}
