#pragma once

#include <QObject>

// Display frames: the enter-frame and render phases, the frame rate, a
// millisecond clock, and the pointer and key input seen between frames.
class FrameSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual int frameRate() const = 0;
    virtual qint64 clockMs() const = 0;
    // Users of frames hold the source while they need ticks, so an idle app
    // ticks only while someone waits for a frame.
    virtual void acquire() = 0;
    virtual void release() = 0;

    qint64 pointerInputs() const { return m_pointerInputs; }
    qint64 keyInputs() const { return m_keyInputs; }

signals:
    void enterFrame();
    void render();
    void pointerMoved();
    void keyPressed();

protected:
    void notePointer()
    {
        ++m_pointerInputs;
        emit pointerMoved();
    }
    void noteKey()
    {
        ++m_keyInputs;
        emit keyPressed();
    }

private:
    qint64 m_pointerInputs = 0;
    qint64 m_keyInputs = 0;
};
