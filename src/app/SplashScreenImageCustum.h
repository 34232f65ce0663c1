#pragma once

#include <QObject>
#include <QUrl>

// The launch picture: one JPEG built into the app, stretched to fill the
// window until the first screen is ready.
class SplashScreenImageCustum : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QUrl source READ source CONSTANT)
    Q_PROPERTY(QString scaleMode READ scaleMode CONSTANT)

public:
    using QObject::QObject;
    QUrl source() const { return QUrl(QStringLiteral("qrc:/Corvale/resources/images/splash.jpg")); }
    QString scaleMode() const { return QStringLiteral("stretch"); }
};
