/*
 * Plays one clip on channels from the platform's sound layer and owns each channel while it is
 * needed. The last channel in the vector is the current playback, the one stopSound acts on;
 * earlier ones remove themselves when they finish.
 */
#include "utility/SoundUtils.h"

#include <algorithm>

#include "platform/device/PlatformLayers.h"

QUrl SoundUtils::clip(const QString &name)
{
    return QUrl(QStringLiteral("qrc:/Corvale/resources/sounds/%1.wav").arg(name));
}

SoundUtils::SoundUtils(const QUrl &clip, QObject *parent)
    : QObject(parent)
    , m_clip(clip)
{
}

SoundUtils::~SoundUtils() = default;

void SoundUtils::playSound()
{
    // A current channel that ended was kept, so it is let go here before a new one takes the last
    // place.
    if (m_currentEnded && !m_channels.empty()) {
        m_channels.back().release()->deleteLater();
        m_channels.pop_back();
    }
    m_currentEnded = false;
    auto channel = PlatformLayers::instance().sound().play(m_clip);
    SoundChannel *raw = channel.get();
    // An ended playback is let go, but not the current one: stopSound needs it.
    connect(raw, &SoundChannel::finished, this, [this, raw] {
        if (m_channels.empty())
            return;
        if (m_channels.back().get() == raw) {
            m_currentEnded = true;
            return;
        }
        const auto it
            = std::find_if(m_channels.begin(), m_channels.end(), [raw](const auto &c) { return c.get() == raw; });
        // This runs inside the channel's own signal, so the channel is deleted later, not while it
        // is still emitting.
        if (it != m_channels.end()) {
            it->release()->deleteLater();
            m_channels.erase(it);
        }
    });
    m_channels.push_back(std::move(channel));
    m_playing = true;
}

void SoundUtils::stopSound()
{
    if (!m_channels.empty())
        m_channels.back()->stop();
}
