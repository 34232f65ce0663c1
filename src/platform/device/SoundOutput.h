#pragma once

#include <QObject>
#include <QUrl>
#include <memory>

// One playback of a clip. It reports when the clip has played to its end;
// a stopped channel reports nothing.
class SoundChannel : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    virtual void stop() = 0;

signals:
    void finished();
};

// Plays built-in clips; the app's services hold the one output.
class SoundOutput
{
public:
    virtual ~SoundOutput() = default;
    // A new channel playing the clip from its start, owned by the caller.
    virtual std::unique_ptr<SoundChannel> play(const QUrl &clip) = 0;
};
