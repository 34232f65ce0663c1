#include "database/TilePicture.h"

#include <QBuffer>
#include <QImageReader>

namespace {
const QByteArray pngSignature("\x89PNG\r\n\x1a\n", 8);
// The IEND chunk: length 0, type, CRC.
const QByteArray pngEnd("\x00\x00\x00\x00IEND\xae\x42\x60\x82", 12);
const QByteArray jpegStart("\xff\xd8", 2);
const QByteArray jpegEnd("\xff\xd9", 2);
}

bool TilePicture::decodes(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return false;
    if (bytes.startsWith(pngSignature) && !bytes.endsWith(pngEnd))
        return false;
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
    return size.isValid() && !size.isEmpty() && size.width() <= maxSide && size.height() <= maxSide;
}
