#include "database/TilePicture.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>
#include <zlib.h>

namespace {
const QByteArray pngSignature("\x89PNG\r\n\x1a\n", 8);
// The IEND chunk: length 0, type, CRC.
const QByteArray pngEnd("\x00\x00\x00\x00IEND\xae\x42\x60\x82", 12);
const QByteArray jpegStart("\xff\xd8", 2);
const QByteArray jpegEnd("\xff\xd9", 2);

bool sideFits(qint64 side)
{
    return side > 0 && side <= TilePicture::maxSide;
}

// A PNG's sides are in its first chunk; reading them here spares the image
// reader's plug-in lookup, which costs more than the rest of a tile's check.
bool pngHeaderFits(const QByteArray &bytes)
{
    // Signature, then the IHDR chunk: length 13, type, 13 bytes, CRC.
    constexpr qsizetype headerEnd = 8 + 4 + 4 + 13 + 4;
    if (bytes.size() < headerEnd)
        return false;
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    if (qFromBigEndian<quint32>(data + 8) != 13 || bytes.mid(12, 4) != "IHDR")
        return false;
    if (qFromBigEndian<quint32>(data + 29) != quint32(crc32(0, data + 12, 4 + 13)))
        return false;
    return sideFits(qFromBigEndian<quint32>(data + 16)) && sideFits(qFromBigEndian<quint32>(data + 20));
}
}

bool TilePicture::decodes(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return false;
    if (bytes.startsWith(pngSignature))
        return bytes.endsWith(pngEnd) && pngHeaderFits(bytes);
    // Some encoders pad after the end marker; a cut stream has none at all.
    if (bytes.startsWith(jpegStart) && bytes.lastIndexOf(jpegEnd) < 2)
        return false;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!reader.canRead())
        return false;
    const QSize size = reader.size();
    return size.isValid() && sideFits(size.width()) && sideFits(size.height());
}
