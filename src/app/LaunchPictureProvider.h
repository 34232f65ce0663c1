#pragma once

#include <QQuickImageProvider>
#include <QString>
#include <QUrl>

class QQmlEngine;

// Decodes the launch picture for the first frame: read by its file's type,
// which loads the one image plugin it needs (a picture read from a device
// makes Qt try every plugin in turn), and decoded straight at the size asked.
class LaunchPictureProvider : public QQuickImageProvider
{
public:
    // Gives the engine the launch picture of that file (a path or a qrc: URL).
    static void install(QQmlEngine &engine, const QUrl &picture);

    static inline const QString name = QStringLiteral("launch");

    // The picture file: a path or a ":/" resource.
    explicit LaunchPictureProvider(const QString &path);

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

private:
    QString m_path;
};
