#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("TidewiseCorvale"));
    QGuiApplication::setOrganizationName(QStringLiteral("TidewiseCorvale"));
    QQuickStyle::setStyle(QStringLiteral("Material"));

    QQmlApplicationEngine engine;
    engine.load(QUrl(QStringLiteral("qrc:/Corvale/app/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    return app.exec();
}
