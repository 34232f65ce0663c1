#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickWindow>
#include <atomic>

// Times each frame of a window from the start of its sync to the swap, on
// the render loop of the software renderer, the only one the build machine has.
class FrameClock
{
public:
    // Before the application is made: offscreen, the software renderer on its
    // own render loop, and frames asked at once, not after the idle delay.
    static void useSoftwareRenderLoop()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
            qputenv("QT_QUICK_BACKEND", "software");
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    }

    explicit FrameClock(QQuickWindow &window)
        : m_window(window)
    {
        QObject::connect(
            &window, &QQuickWindow::beforeSynchronizing, &window, [this]() { m_timer.start(); }, Qt::DirectConnection);
        QObject::connect(
            &window, &QQuickWindow::frameSwapped, &window,
            [this]() {
                m_lastNs = m_timer.nsecsElapsed();
                m_done = true;
            },
            Qt::DirectConnection);
    }
    // Asks for a frame and waits for it; its time in milliseconds.
    double frame()
    {
        m_done = false;
        m_window.update();
        while (!m_done)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        return double(m_lastNs.load()) / 1e6;
    }

private:
    QQuickWindow &m_window;
    QElapsedTimer m_timer;
    std::atomic<qint64> m_lastNs{0};
    std::atomic<bool> m_done{false};
};
