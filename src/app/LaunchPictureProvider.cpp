/*
 * Serves a single picture file to QML, whatever image id is asked for, scaled to the requested
 * size when both sides are given.
 */
#include "app/LaunchPictureProvider.h"

#include <QImageReader>
#include <QQmlEngine>
#include <QQmlFile>

LaunchPictureProvider::LaunchPictureProvider(const QString &path)
    : QQuickImageProvider(QQuickImageProvider::Image)
    , m_path(path)
{
}

void LaunchPictureProvider::install(QQmlEngine &engine, const QUrl &picture)
{
    // The engine takes ownership of the provider.
    engine.addImageProvider(name, new LaunchPictureProvider(QQmlFile::urlToLocalFileOrQrc(picture)));
}

QImage LaunchPictureProvider::requestImage(const QString &, QSize *size, const QSize &requestedSize)
{
    QImageReader reader(m_path);
    // Stretched, as the launch picture is shown; the decoder scales as it reads.
    if (requestedSize.width() > 0 && requestedSize.height() > 0)
        reader.setScaledSize(requestedSize);
    const QImage image = reader.read();
    if (image.isNull())
        qWarning("The launch picture cannot be read: %s", qPrintable(reader.errorString()));
    // Reports the size after scaling; an unreadable picture gives 0 by 0.
    if (size)
        *size = image.size();
    return image;
}
