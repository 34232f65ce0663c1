#include "platform/webmap/NetworkAccess.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>

QNetworkAccessManager *NetworkAccess::manager()
{
    // Parented to the application so it goes before the event loop does.
    static QNetworkAccessManager *nam = new QNetworkAccessManager(QCoreApplication::instance());
    return nam;
}
