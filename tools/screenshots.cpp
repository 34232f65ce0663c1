// Renders the terms screen and the main menu in the app's window, offscreen,
// to PNG files for the README: screenshots <folder> <locale>...
// Run through scripts/screenshots.sh.
#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTextStream>

#include "app/ScreenRegistry.h"
#include "app/ScreenStack.h"
#include "components/ComponentQmlTypes.h"
#include "platform/device/StoragePaths.h"
#include "utility/ConstVar.h"
#include "utility/LocaleManager.h"
#include "utility/StorageQmlTypes.h"
#include "views/EulaView.h"

namespace {

constexpr int Width = 360;
constexpr int Height = 640;

// Lets the window lay out, load its pictures and draw before it is grabbed.
void settle()
{
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool save(QQuickWindow *window, const QString &path)
{
    settle();
    const bool ok = window->grabWindow().save(path);
    QTextStream(stderr) << (ok ? "wrote " : "could not write ") << path << '\n';
    return ok;
}

bool shoot(const QString &folder, const QString &locale)
{
    LocaleManager::getInstance().setLanguage(locale);
    const QString tag = locale.left(2);
    // Declared before the stack: the screens' layouts go before their engine.
    QQmlApplicationEngine engine;
    ScreenStack screens;
    engine.rootContext()->setContextProperty(QStringLiteral("screens"), &screens);
    engine.load(QUrl(QStringLiteral("qrc:/Corvale/app/Main.qml")));
    auto *window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window)
        return false;
    window->resize(Width, Height);
    screens.setQmlHost(&engine, window->findChild<QQuickItem *>(QStringLiteral("screenHost")));
    window->show();

    screens.push(QStringLiteral("EulaView"));
    bool ok = save(window, folder + QStringLiteral("/terms-%1.png").arg(tag));
    auto *terms = qobject_cast<EulaView *>(screens.current());
    if (!terms)
        return false;
    terms->goOn();
    ok = save(window, folder + QStringLiteral("/menu-%1.png").arg(tag)) && ok;
    delete window;
    return ok;
}

}

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    if (argc < 3) {
        QTextStream(stderr) << "usage: screenshots <folder> <locale>...\n";
        return 2;
    }
    // A first run on a fresh storage, with a position fix so the menu shows
    // its tiles without the GPS reminder.
    QTemporaryDir storage;
    StoragePaths::setRoots(storage.filePath(QStringLiteral("app")), storage.filePath(QStringLiteral("documents")));
    ConstVar::getInstance().setMyLatitudine(43.55);
    ConstVar::getInstance().setMyLongitudine(10.31);
    registerStorageQmlTypes();
    registerComponentQmlTypes();
    registerScreens();

    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    bool ok = true;
    for (int i = 2; i < argc; ++i)
        ok = shoot(folder, QString::fromLocal8Bit(argv[i])) && ok;
    return ok ? 0 : 1;
}
