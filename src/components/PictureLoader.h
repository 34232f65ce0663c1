#pragma once

#include <QImage>
#include <QObject>
#include <memory>

class PictureFile;

// Loads one picture file that a chooser or the camera handed over, once the
// file is there, and answers later with the pixels as the file stores them
// (no recorded orientation applied). Pictures beyond a bounded size are
// refused before any pixels are allocated.
class PictureLoader : public QObject
{
    Q_OBJECT

public:
    static constexpr int maxSide = 16384;
    static constexpr qint64 maxPixels = 48LL * 1000 * 1000;

    explicit PictureLoader(QObject *parent = nullptr);

    void load(std::shared_ptr<PictureFile> file);
    // The decoding itself: a 32-bit picture with alpha, or none.
    static QImage read(const QString &path);

signals:
    void imageLoaded(const QImage &image);
    void imageLoadFailed();

private:
    void decode();

    std::shared_ptr<PictureFile> m_file;
};
