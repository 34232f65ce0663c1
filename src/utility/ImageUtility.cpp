/*
 * Turns pictures into Base64 text of zlib-compressed ARGB bytes and back, and draws thumbnails.
 * Writing goes from encodeBitmapData() through zlib to Base64; reading runs the same steps
 * backwards in decodeImageString(), which the text readers share, and ends in imageFromPixels(),
 * which the raw-byte readers call directly. No state is kept between calls, and a failing step
 * ends the chain with a null result.
 */
#include "utility/ImageUtility.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <QPainter>
#include <zlib.h>

#include "utility/NumberText.h"

namespace {

constexpr qsizetype kBytesPerPixel = 4;

// A side given as text; 0 when it is no whole number in 1..MAX_DECODED_SIDE.
int sideFromText(const QString &text)
{
    const double side = NumberText::fromText(text);
    // The range test is negated as a whole so that a NaN, for which both comparisons are false,
    // also gives 0. "35" gives 35, while "35.5", "0" and "2049" give 0, which the decoders take as
    // no picture.
    if (!(side >= 1 && side <= ImageUtility::MAX_DECODED_SIDE) || side != std::floor(side))
        return 0;
    return static_cast<int>(side);
}

// Inflates a zlib stream but stops after limit bytes, so a small text cannot
// expand into an unbounded allocation. None when the data is no zlib stream.
std::optional<QByteArray> inflateAtMost(const QByteArray &compressed, qsizetype limit)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return std::nullopt;
    // The full limit is allocated before inflating, so the callers must bound it: the largest is
    // 2048 x 2048 x 4 = 16777216 bytes.
    QByteArray out(limit, Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(compressed.constData()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = static_cast<uInt>(limit);
    int rc = Z_OK;
    // A stream cut short uses up its input, after which inflate() can make no progress and returns
    // an error code, so the loop ends.
    while (rc == Z_OK && stream.avail_out > 0)
        rc = inflate(&stream, Z_NO_FLUSH);
    // A full buffer counts as success even if the stream has more to give; the surplus is dropped.
    // A stream that ends early also passes here, and imageFromPixels() then rejects it for its
    // length.
    const bool complete = rc == Z_STREAM_END || (rc == Z_OK && stream.avail_out == 0);
    out.truncate(limit - static_cast<qsizetype>(stream.avail_out));
    inflateEnd(&stream);
    if (!complete)
        return std::nullopt;
    return out;
}

QImage imageFromPixels(const QByteArray &pixels, int width, int height)
{
    // Widened before multiplying so the product is not computed in int. A 35 x 35 picture needs
    // 4900 bytes; longer data is accepted and its tail ignored.
    if (width <= 0 || height <= 0 || pixels.size() < qsizetype(width) * height * kBytesPerPixel)
        return {};
    QImage image(width, height, QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    const auto *p = reinterpret_cast<const uchar *>(pixels.constData());
    for (int y = 0; y < height; ++y) {
        // Rows are fetched through scanLine() because QImage lays them out itself, while the
        // source pointer simply runs on from row to row.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x, p += kBytesPerPixel)
            line[x] = qRgba(p[1], p[2], p[3], p[0]);
    }
    return image;
}

QImage decodeImageString(const QString &imageString, int width, int height, ImageUtility::Decoding *outcome = nullptr)
{
    const auto report = [outcome](ImageUtility::Decoding seen) {
        if (outcome)
            *outcome = seen;
    };
    // Set first, so the early return below and a too short pixel buffer at the end both leave
    // Empty standing; the other outcomes overwrite it.
    report(ImageUtility::Decoding::Empty);
    if (imageString.isEmpty() || width <= 0 || height <= 0)
        return {};
    QByteArray base64;
    base64.reserve(imageString.size());
    for (const QChar c : imageString) {
        // Line breaks and blanks are removed because the strict decoding below would reject them.
        // A character outside Latin-1 becomes a zero byte, which that decoding refuses.
        if (!c.isSpace())
            base64.append(c.toLatin1());
    }
    const auto decoded
        = QByteArray::fromBase64Encoding(base64, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        report(ImageUtility::Decoding::Undecodable);
        return {};
    }
    const auto pixels = inflateAtMost(*decoded, qsizetype(width) * height * kBytesPerPixel);
    if (!pixels) {
        report(ImageUtility::Decoding::Undecodable);
        return {};
    }
    QImage image = imageFromPixels(*pixels, width, height);
    if (!image.isNull())
        report(ImageUtility::Decoding::Picture);
    return image;
}

} // namespace

QImage ImageUtility::generateAvatar(const QImage &source, int side) const
{
    if (source.isNull() || side <= 0)
        return {};
    QImage avatar(side, side, QImage::Format_ARGB32_Premultiplied);
    if (avatar.isNull())
        return {};
    avatar.fill(Qt::transparent);
    const int w = source.width();
    const int h = source.height();
    QImage drawn = source;
    if (w > side || h > side) {
        // The smaller ratio makes both sides fit: 4000 x 3000 into 100 gives 0.025 and so 100 x
        // 75. A 4000 x 10 strip would round to a height of 0, which the lower bound of 1 prevents.
        const double scale = std::min(double(side) / w, double(side) / h);
        // An area-averaging scale first: drawing a camera photo straight down
        // to a thumbnail with bilinear sampling aliases badly.
        drawn = source.scaled(std::max(1, qRound(w * scale)), std::max(1, qRound(h * scale)), Qt::IgnoreAspectRatio,
                              Qt::SmoothTransformation);
    }
    QPainter painter(&avatar);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(0, 0, drawn);
    painter.end();
    return avatar.convertToFormat(QImage::Format_ARGB32);
}

QString ImageUtility::convertImageToString(const QImage &image) const
{
    if (image.isNull())
        return {};
    const QByteArray pixels = encodeBitmapData(image);
    // The worst-case size goes in and compress2() writes back the real one, to which the buffer is
    // then cut.
    uLongf size = compressBound(static_cast<uLong>(pixels.size()));
    QByteArray compressed(static_cast<qsizetype>(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef *>(compressed.data()), &size,
                  reinterpret_cast<const Bytef *>(pixels.constData()), static_cast<uLong>(pixels.size()),
                  Z_DEFAULT_COMPRESSION)
        != Z_OK)
        return {};
    compressed.truncate(static_cast<qsizetype>(size));
    return QString::fromLatin1(compressed.toBase64());
}

QByteArray ImageUtility::encodeBitmapData(const QImage &image) const
{
    if (image.isNull())
        return {};
    // Format_ARGB32 lies in memory as B,G,R,A on little-endian machines; the
    // wire order is A,R,G,B whatever the machine.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QByteArray out(qsizetype(argb.width()) * argb.height() * kBytesPerPixel, Qt::Uninitialized);
    auto *p = reinterpret_cast<uchar *>(out.data());
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb px = line[x];
            *p++ = static_cast<uchar>(qAlpha(px));
            *p++ = static_cast<uchar>(qRed(px));
            *p++ = static_cast<uchar>(qGreen(px));
            *p++ = static_cast<uchar>(qBlue(px));
        }
    }
    return out;
}

QImage ImageUtility::convertStringtoAvatar(const QString &imageString) const
{
    return decodeImageString(imageString, IMG_SIZE, IMG_SIZE);
}

QImage ImageUtility::convertStringtoAvatarWH(const QString &imageString, const QString &width,
                                             const QString &height) const
{
    return decodeImageString(imageString, sideFromText(width), sideFromText(height));
}

QImage ImageUtility::convertStringtoAvatarWH(const QString &imageString, const QString &width, const QString &height,
                                             Decoding &outcome) const
{
    return decodeImageString(imageString, sideFromText(width), sideFromText(height), &outcome);
}

QImage ImageUtility::decodeBitmapData(const QByteArray &pixels) const
{
    return imageFromPixels(pixels, IMG_SIZE, IMG_SIZE);
}

QImage ImageUtility::decodeBitmapDataWH(const QByteArray &pixels, const QString &width, const QString &height) const
{
    return imageFromPixels(pixels, sideFromText(width), sideFromText(height));
}
