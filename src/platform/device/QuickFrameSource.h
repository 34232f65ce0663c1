#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QQuickWindow>
#include <QTimer>

#include "platform/device/FrameSource.h"

// Frames of the app's Qt Quick window. Qt Quick draws only on demand, so
// while the window is idle and someone holds the source, a timer at the
// frame rate stands in for the frames that are not drawn.
class QuickFrameSource : public FrameSource
{
    Q_OBJECT

public:
    static constexpr int FrameRate = 60;
    static constexpr int IdleTickMs = 1000 / FrameRate;

    explicit QuickFrameSource(QQuickWindow *window, QObject *parent = nullptr);

    int frameRate() const override { return FrameRate; }
    qint64 clockMs() const override { return m_clock.elapsed(); }
    void acquire() override;
    void release() override;

    void idleTick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void windowFrame();
    void frame();

    QPointer<QQuickWindow> m_window;
    QElapsedTimer m_clock;
    QTimer m_idle;
    int m_holders = 0;
    qint64 m_lastFrame = -1;
};
