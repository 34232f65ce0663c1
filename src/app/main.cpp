#include <QGuiApplication>
#include <QQuickStyle>

#include "app/AppLauncher.h"

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("TidewiseCorvale"));
    QGuiApplication::setOrganizationName(QStringLiteral("TidewiseCorvale"));
    QQuickStyle::setStyle(QStringLiteral("Material"));

    AppLauncher launcher;
    if (!launcher.start(TidewiseCorvaleFX::Platform::qt()))
        return 1;
    return app.exec();
}
