#pragma once

#include <QQmlApplicationEngine>
#include <memory>

#include "app/TidewiseCorvaleFX.h"
#include "components/Alert.h"

class QQuickWindow;

// Puts the app together: registers the QML types, makes the application
// object, loads the window and runs the start-up.
class AppLauncher
{
public:
    AppLauncher();
    ~AppLauncher();

    // With the services installed before (AppServices); false when the
    // window cannot be made.
    bool start();

    TidewiseCorvaleFX *app() const { return m_app.get(); }
    QQuickWindow *window() const { return m_window; }

    static void registerQmlTypes();

private:
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    std::unique_ptr<TidewiseCorvaleFX> m_app;
    std::unique_ptr<Alert> m_storageAlert;
    QQuickWindow *m_window = nullptr;
};
