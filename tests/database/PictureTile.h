#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QtEndian>
#include <zlib.h>

// Tile bytes that make a picture: a 1x1 PNG carrying `payload` in a private
// chunk before its end, so tests can tell tiles apart and give them a size.
inline QByteArray pictureTile(const QByteArray &payload)
{
    static const QByteArray png = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }();
    QByteArray chunk(4, '\0');
    qToBigEndian(quint32(payload.size()), chunk.data());
    const QByteArray body = QByteArray("tsTd") + payload;
    chunk += body;
    QByteArray crc(4, '\0');
    qToBigEndian(quint32(crc32(0, reinterpret_cast<const Bytef *>(body.constData()), uInt(body.size()))), crc.data());
    chunk += crc;
    QByteArray out = png;
    out.insert(out.size() - 12, chunk);
    return out;
}
