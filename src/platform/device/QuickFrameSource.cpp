/*
 * Emits enterFrame and then render for each frame the window draws, and from a timer while the
 * window draws none. Holders counted by acquire and release keep that timer running; window frames
 * pass with or without a holder. Pointer and key events are noted on their way to the window.
 */
#include "platform/device/QuickFrameSource.h"

#include <QEvent>

QuickFrameSource::QuickFrameSource(QQuickWindow *window, QObject *parent)
    : FrameSource(parent)
    , m_window(window)
{
    m_clock.start();
    m_idle.setInterval(IdleTickMs);
    connect(&m_idle, &QTimer::timeout, this, &QuickFrameSource::idleTick);
    if (window) {
        // afterAnimating runs on the GUI thread once per drawn frame.
        connect(window, &QQuickWindow::afterAnimating, this, &QuickFrameSource::windowFrame);
        window->installEventFilter(this);
    }
}

void QuickFrameSource::acquire()
{
    if (m_holders++ == 0)
        m_idle.start();
}

// A release without a holder is ignored, so the count stays at zero or above.
void QuickFrameSource::release()
{
    if (m_holders > 0 && --m_holders == 0)
        m_idle.stop();
}

void QuickFrameSource::windowFrame()
{
    m_lastFrame = clockMs();
    frame();
}

void QuickFrameSource::idleTick()
{
    // With a 16 ms tick, a window frame 10 ms ago suppresses this one and a frame 16 ms ago does
    // not. A negative m_lastFrame means the window has not drawn yet.
    if (m_lastFrame >= 0 && clockMs() - m_lastFrame < IdleTickMs)
        return;
    frame();
}

void QuickFrameSource::frame()
{
    emit enterFrame();
    emit render();
}

bool QuickFrameSource::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::HoverMove:
    case QEvent::Wheel:
        notePointer();
        break;
    case QEvent::KeyPress:
        noteKey();
        break;
    default:
        break;
    }
    return FrameSource::eventFilter(watched, event);
}
