#include "app/AppLauncher.h"

#include <QQmlContext>
#include <QQuickWindow>

#include "components/ComponentQmlTypes.h"
#include "database/StorageProblems.h"
#include "platform/webmap/WebMapQmlTypes.h"
#include "utility/LocaleManager.h"
#include "utility/StorageQmlTypes.h"
#include "views/ScreenRegistry.h"

AppLauncher::AppLauncher() = default;

AppLauncher::~AppLauncher()
{
    // The window goes first, so no binding reads a stack that is gone; then
    // the screens' layouts, before the engine that made them.
    if (m_engine)
        qDeleteAll(m_engine->rootObjects());
    m_app.reset();
    m_engine.reset();
    m_storageAlert.reset();
}

void AppLauncher::registerQmlTypes()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    registerStorageQmlTypes();
    registerComponentQmlTypes();
    registerWebMapQmlTypes();
    registerScreens();
}

bool AppLauncher::start()
{
    registerQmlTypes();
    m_app = std::make_unique<TidewiseCorvaleFX>();
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_engine->rootContext()->setContextProperty(QStringLiteral("screens"), &m_app->screens());
    m_engine->rootContext()->setContextProperty(QStringLiteral("splash"), &m_app->splash());
    // Stored data that could not be read or written, told over any screen;
    // queued, as the stores report while they load, before the language is set.
    m_storageAlert = std::make_unique<Alert>();
    m_engine->rootContext()->setContextProperty(QStringLiteral("storageAlert"), m_storageAlert.get());
    QObject::connect(&StorageProblems::getInstance(), &StorageProblems::problem, m_storageAlert.get(),
                     [alert = m_storageAlert.get()](const QString &key) {
                         const LocaleManager &texts = LocaleManager::getInstance();
                         const QString text = texts.getString(key);
                         alert->show(texts.getString(LocaleManager::MAPVIEW_WARNING),
                                     alert->isVisible() ? alert->Message() + QStringLiteral("\n\n") + text : text);
                     },
                     Qt::QueuedConnection);
    m_engine->load(QUrl(QStringLiteral("qrc:/Corvale/app/Main.qml")));
    if (m_engine->rootObjects().isEmpty())
        return false;
    m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
    if (!m_window)
        return false;
    m_app->attachWindow(m_engine.get(), m_window);
    m_app->initialize();
    m_app->showFirstScreen();
    return true;
}
