#pragma once

#include <QList>
#include <QObject>
#include <QUrl>
#include <memory>

class SoundChannel;

// Plays a list of clips one after another, each after the previous one ended.
class SoundUtilsRepeat : public QObject
{
    Q_OBJECT

public:
    using Queue = std::shared_ptr<QList<QUrl>>;

    explicit SoundUtilsRepeat(QObject *parent = nullptr);
    ~SoundUtilsRepeat() override;

    // Cuts the clip sounding now and plays the list through. The list is the
    // caller's own: played entries are taken off it.
    void start(Queue clips);
    void stopSound();
    bool isPlaying() const { return m_playing; }

private:
    void playNext();

    Queue m_queue;
    std::unique_ptr<SoundChannel> m_channel;
    bool m_playing = false;
};
