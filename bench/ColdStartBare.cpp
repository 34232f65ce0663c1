// The cold-start benchmark's baseline: a bare Material ApplicationWindow with
// one Text, started as its own process like the app.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick\nimport QtQuick.Controls\n"
                    "ApplicationWindow { width: 360; height: 640; visible: true\n"
                    "  Text { anchors.centerIn: parent; text: \"Tidewise Corvale\" } }\n");
    if (engine.rootObjects().isEmpty())
        return 1;
    return app.exec();
}
