#pragma once

#include <QObject>
#include <QUrl>

#include "app/LaunchPictureProvider.h"

// The launch picture: one JPEG built into the app, stretched to fill the
// window until the first screen is ready.
class SplashScreenImageCustum : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QUrl source READ source CONSTANT)
    Q_PROPERTY(QString scaleMode READ scaleMode CONSTANT)
    Q_PROPERTY(QUrl shownSource READ shownSource CONSTANT)

public:
    using QObject::QObject;
    QUrl source() const { return QUrl(QStringLiteral("qrc:/Corvale/resources/images/splash.jpg")); }
    // The picture as the window draws it, through LaunchPictureProvider.
    QUrl shownSource() const { return QUrl(QStringLiteral("image://%1/picture").arg(LaunchPictureProvider::name)); }
    QString scaleMode() const { return QStringLiteral("stretch"); }
};
