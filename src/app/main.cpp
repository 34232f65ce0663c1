#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>

#include "app/ScreenRegistry.h"
#include "app/ScreenStack.h"

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("TidewiseCorvale"));
    QGuiApplication::setOrganizationName(QStringLiteral("TidewiseCorvale"));
    QQuickStyle::setStyle(QStringLiteral("Material"));

    registerScreens();
    QQmlApplicationEngine engine;
    ScreenStack screens;
    engine.rootContext()->setContextProperty(QStringLiteral("screens"), &screens);
    engine.load(QUrl(QStringLiteral("qrc:/Corvale/app/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    screens.setQmlHost(&engine, window->findChild<QQuickItem *>(QStringLiteral("screenHost")));
    screens.watchBackKey(window, false);
    screens.push(QStringLiteral("EulaView"));
    return app.exec();
}
