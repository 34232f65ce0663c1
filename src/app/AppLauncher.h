#pragma once

#include <QObject>
#include <QQmlApplicationEngine>
#include <QTimer>
#include <memory>

#include "app/DatabaseKeyAhead.h"
#include "app/TidewiseCorvaleFX.h"
#include "components/Alert.h"

class QQuickWindow;

// Puts the app together: registers the QML types, makes the application
// object and the window with the launch picture, and, once that picture is
// on the screen and the database key is derived, runs the start-up and shows
// the first screen. So the first frame waits for no storage.
class AppLauncher : public QObject
{
    Q_OBJECT

public:
    // A window that draws nothing (hidden, never exposed) does not hold the
    // start-up back longer than this.
    static constexpr int LaunchFrameWaitMs = 1000;

    AppLauncher();
    ~AppLauncher() override;

    // With the services installed before (AppServices); false when the
    // window cannot be made. The start-up runs later, from the event loop.
    bool start();

    TidewiseCorvaleFX *app() const { return m_app.get(); }
    QQuickWindow *window() const { return m_window; }
    // The start-up sequence has run and the first screen is shown.
    bool isStarted() const { return m_started; }
    // The launch picture has been drawn (or waiting for it has timed out).
    bool launchPictureShown() const { return m_pictureShown; }

    // The wait for the launch picture's frame has run out.
    void launchFrameTimeout();

    static void registerQmlTypes();

signals:
    void started();

private:
    void pictureShown();
    void proceed();

    std::unique_ptr<DatabaseKeyAhead> m_key;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    std::unique_ptr<TidewiseCorvaleFX> m_app;
    std::unique_ptr<Alert> m_storageAlert;
    QQuickWindow *m_window = nullptr;
    QMetaObject::Connection m_frameWatch;
    QTimer m_frameWait;
    bool m_pictureShown = false;
    bool m_started = false;
};
