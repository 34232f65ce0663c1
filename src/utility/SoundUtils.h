#pragma once

#include <QList>
#include <QObject>
#include <QUrl>
#include <memory>
#include <vector>

class SoundChannel;

// Plays one built-in clip, chosen when the player is made.
class SoundUtils : public QObject
{
    Q_OBJECT

public:
    static inline const QString chatNotice = QStringLiteral("chat_notice");
    static inline const QString anchorAlarm = QStringLiteral("anchor_alarm");
    // A clip under resources/sounds/, named without ".wav" ("morse/A").
    static QUrl clip(const QString &name);

    explicit SoundUtils(const QUrl &clip, QObject *parent = nullptr);
    ~SoundUtils() override;

    // Each call is a new playback; an earlier one still sounding goes on.
    Q_INVOKABLE void playSound();
    // Stops the playback started last.
    Q_INVOKABLE void stopSound();
    bool isPlaying() const { return m_playing; }

private:
    QUrl m_clip;
    std::vector<std::unique_ptr<SoundChannel>> m_channels;
    bool m_playing = false;
    bool m_currentEnded = false;
};
