#include "app/AppLauncher.h"

#include <QCoreApplication>
#include <QQuickWindow>
#include <exception>

#include "app/LaunchPictureProvider.h"
#include "app/QmlModules.h"
#include "database/StorageProblems.h"
#include "utility/LocaleManager.h"
#include "views/ScreenRegistry.h"

AppLauncher::AppLauncher()
{
    m_frameWait.setSingleShot(true);
    m_frameWait.setInterval(LaunchFrameWaitMs);
    connect(&m_frameWait, &QTimer::timeout, this, &AppLauncher::launchFrameTimeout);
}

AppLauncher::~AppLauncher()
{
    // The window goes first, so no binding reads a stack that is gone; then
    // the screens' layouts, before the engine that made them.
    if (m_engine)
        qDeleteAll(m_engine->rootObjects());
    m_app.reset();
    m_engine.reset();
    m_storageAlert.reset();
    m_key.reset();
}

void AppLauncher::registerQmlTypes()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    linkQmlModules();
    registerScreens();
}

bool AppLauncher::start()
{
    // The derivation runs beside the window's making and the first frames.
    m_key = std::make_unique<DatabaseKeyAhead>();
    connect(m_key.get(), &DatabaseKeyAhead::ready, this, &AppLauncher::proceed);
    m_key->start();
    registerQmlTypes();
    m_app = std::make_unique<TidewiseCorvaleFX>();
    m_engine = std::make_unique<QQmlApplicationEngine>();
    // Stored data that could not be read or written, told over any screen;
    // queued, as the stores report while they load, before the language is set.
    m_storageAlert = std::make_unique<Alert>();
    QObject::connect(
        &StorageProblems::getInstance(), &StorageProblems::problem, m_storageAlert.get(),
        [alert = m_storageAlert.get()](const QString &key) {
            const LocaleManager &texts = LocaleManager::getInstance();
            const QString text = texts.getString(key);
            alert->show(texts.getString(LocaleManager::MAPVIEW_WARNING),
                        alert->isVisible() ? alert->Message() + QStringLiteral("\n\n") + text : text);
        },
        Qt::QueuedConnection);
    LaunchPictureProvider::install(*m_engine, m_app->splash().source());
    // The window's typed required properties, so the lint checks what it reads.
    m_engine->setInitialProperties({
        {QStringLiteral("screens"), QVariant::fromValue<QObject *>(&m_app->screens())},
        {QStringLiteral("storageAlert"), QVariant::fromValue<QObject *>(m_storageAlert.get())},
        {QStringLiteral("splashSource"), m_app->splash().shownSource()},
    });
    m_engine->load(QUrl(QStringLiteral("qrc:/qt-project.org/imports/Corvale/app/Main.qml")));
    if (m_engine->rootObjects().isEmpty())
        return false;
    m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
    if (!m_window)
        return false;
    m_app->attachWindow(m_engine.get(), m_window);
    // frameSwapped may come from the render thread: queued, it lands here
    // after the launch picture has reached the screen.
    m_frameWatch
        = connect(m_window, &QQuickWindow::frameSwapped, this, &AppLauncher::pictureShown, Qt::QueuedConnection);
    m_frameWait.start();
    return true;
}

void AppLauncher::pictureShown()
{
    disconnect(m_frameWatch);
    m_frameWait.stop();
    m_pictureShown = true;
    proceed();
}

void AppLauncher::launchFrameTimeout()
{
    if (m_pictureShown || !m_window)
        return;
    qWarning("The launch picture was not drawn within %d ms; starting without it", LaunchFrameWaitMs);
    pictureShown();
}

void AppLauncher::proceed()
{
    if (m_started || !m_pictureShown || !m_key->isReady())
        return;
    m_started = true;
    // From the event loop nothing may escape: a first screen that cannot be
    // made ends the app, as a failed window does.
    try {
        m_app->initialize();
        m_app->showFirstScreen();
    } catch (const std::exception &e) {
        qCritical("The first screen cannot be shown: %s", e.what());
        QCoreApplication::exit(1);
        return;
    }
    emit started();
}
