#include "platform/device/NetworkAccess.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QPointer>

QNetworkAccessManager *NetworkAccess::manager()
{
    // Parented to the application so it goes before the event loop does; made
    // again should an application object come and go (tests).
    static QPointer<QNetworkAccessManager> nam;
    if (!nam)
        nam = new QNetworkAccessManager(QCoreApplication::instance());
    return nam;
}
