/*
 * Turns the state of a handed-over file into a later signal. Ready and failed files answer through
 * a zero timer, a pending one through its own signals, so callers may connect before or right
 * after load. Both ways to a picture meet in decode, and the shared pointer keeps the file alive
 * until then.
 */
#include "components/PictureLoader.h"

#include <QImageReader>
#include <QTimer>

#include "platform/device/PictureFile.h"

PictureLoader::PictureLoader(QObject *parent)
    : QObject(parent)
{
}

void PictureLoader::load(std::shared_ptr<PictureFile> file)
{
    m_file = std::move(file);
    if (!m_file) {
        QTimer::singleShot(0, this, [this] { emit imageLoadFailed(); });
        return;
    }
    switch (m_file->state()) {
    case PictureFile::State::Ready:
        // Answers later, as a platform loader does.
        QTimer::singleShot(0, this, [this] { decode(); });
        break;
    case PictureFile::State::Failed:
        QTimer::singleShot(0, this, [this] { emit imageLoadFailed(); });
        break;
    case PictureFile::State::Pending:
        connect(m_file.get(), &PictureFile::delivered, this, &PictureLoader::decode);
        connect(m_file.get(), &PictureFile::failed, this, &PictureLoader::imageLoadFailed);
        break;
    }
}

void PictureLoader::decode()
{
    const QImage image = read(m_file->path());
    if (image.isNull())
        emit imageLoadFailed();
    else
        emit imageLoaded(image);
}

QImage PictureLoader::read(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    // The size is checked before the pixels are read, and a picture that cannot tell its size is
    // refused. Both limits are needed: 10000 x 10000 passes maxSide, but its 100 million pixels
    // exceed maxPixels.
    if (!size.isValid() || size.width() > maxSide || size.height() > maxSide
        || qint64(size.width()) * size.height() > maxPixels)
        return {};
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    return image.convertToFormat(QImage::Format_ARGB32);
}
