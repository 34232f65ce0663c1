#include "platform/webmap/TileDecoder.h"

#include <QBuffer>
#include <QImageReader>
#include <QMutex>
#include <QThreadPool>

// The worker posts back only while the decoder lives; the destructor clears
// the receiver under the same lock, so a post never races the deletion.
struct TileDecoder::Guard {
    QMutex mutex;
    QObject *receiver = nullptr;
};

TileDecoder::TileDecoder(QObject *parent)
    : QObject(parent)
    , m_guard(std::make_shared<Guard>())
{
    m_guard->receiver = this;
}

TileDecoder::~TileDecoder()
{
    QMutexLocker lock(&m_guard->mutex);
    m_guard->receiver = nullptr;
}

QImage TileDecoder::decodeNow(const QByteArray &bytes, int maxSide)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    maxSide = std::min(maxSide, int(MaxSide));
    if (!size.isValid() || size.width() > maxSide || size.height() > maxSide)
        return {};
    QImage image;
    if (!reader.read(&image))
        return {};
    // Premultiplied pixels are what the raster painter blends fastest.
    return image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                   : image.convertToFormat(QImage::Format_RGB32);
}

void TileDecoder::decode(const QByteArray &bytes, int maxSide, Done done)
{
    std::shared_ptr<Guard> guard = m_guard;
    QThreadPool::globalInstance()->start([guard, bytes, maxSide, done = std::move(done)]() {
        QImage image = decodeNow(bytes, maxSide);
        QMutexLocker lock(&guard->mutex);
        if (guard->receiver)
            QMetaObject::invokeMethod(
                guard->receiver, [done, image]() { done(image); }, Qt::QueuedConnection);
    });
}
