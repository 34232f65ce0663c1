#include <QApplication>
#include <QQuickStyle>

#include "app/AppLauncher.h"
#include "platform/device/StoragePaths.h"
#include "views/AppServices.h"

int main(int argc, char *argv[])
{
    // The widgets application: the desktop gallery is a file dialog.
    QApplication app(argc, argv);
    StoragePaths::nameApplication();
    QQuickStyle::setStyle(QStringLiteral("Material"));

    AppServices::install(AppServices::Layers::qt());
    AppLauncher launcher;
    if (!launcher.start())
        return 1;
    return app.exec();
}
