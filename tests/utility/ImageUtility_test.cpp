/*
 * Pins the text form of a picture: ARGB bytes row by row, packed as a zlib stream and written in
 * Base64, and the way back with a given or a fixed size. Generated pictures go through the
 * encoder, and the readers must return the same pixels or a null image. The packed bytes are also
 * unpacked with zlib directly, so an error shared by the class's own encoder and reader would
 * still show. The last test covers fitting a picture into a square avatar.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include <QPainter>
#include <zlib.h>

#include "utility/ImageUtility.h"

namespace {

const ImageUtility &iu()
{
    return ImageUtility::getInstance();
}

QImage filled(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Every pixel different, so a shifted or reordered read shows.
QImage gradient(int side)
{
    QImage image(side, side, QImage::Format_ARGB32);
    // Red holds x and green holds y, so a colour identifies its pixel as long as the side is at
    // most 256.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.setPixel(x, y, qRgba(x, y, (x * 7 + y) & 0xff, 255));
    return image;
}

// expected is the exact size of the unpacked data and sets the buffer. A broken stream, or one
// that unpacks to more, gives an empty array, which then fails the caller's comparison.
QByteArray inflateAll(const QByteArray &compressed, uLongf expected)
{
    QByteArray out(static_cast<qsizetype>(expected), '\0');
    if (uncompress(reinterpret_cast<Bytef *>(out.data()), &expected,
                   reinterpret_cast<const Bytef *>(compressed.constData()), static_cast<uLong>(compressed.size()))
        != Z_OK)
        return {};
    return out;
}

TEST(ImageUtilityTest, IsASingleton)
{
    EXPECT_EQ(&ImageUtility::getInstance(), &ImageUtility::getInstance());
    EXPECT_THROW(ImageUtility(), std::runtime_error);
}

TEST(ImageUtilityTest, ImageStringIsArgbBytesInAZlibStreamInBase64)
{
    QImage picture(3, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(255, 0, 0, 255));
    picture.setPixel(1, 0, qRgba(0, 0, 255, 255));
    picture.setPixel(2, 0, qRgba(10, 20, 30, 128)); // not premultiplied on the wire

    // Four bytes a pixel in the order alpha, red, green, blue. The length 12 has to be given
    // because the data holds zero bytes, at which a plain C string would end.
    const QByteArray expected("\xff\xff\x00\x00"
                              "\xff\x00\x00\xff"
                              "\x80\x0a\x14\x1e",
                              12);
    EXPECT_EQ(iu().encodeBitmapData(picture), expected);

    const QString text = iu().convertImageToString(picture);
    // A bare zlib stream, without the length header some wrappers put in front.
    EXPECT_EQ(inflateAll(QByteArray::fromBase64(text.toLatin1()), 12), expected);

    const QImage back = iu().convertStringtoAvatarWH(text, "3", "1");
    ASSERT_EQ(back.size(), QSize(3, 1));
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(back.pixel(x, 0), picture.pixel(x, 0)) << x;
}

TEST(ImageUtilityTest, ReadsTextsWithLineBreaks)
{
    const QImage picture = gradient(50);
    QString text = iu().convertImageToString(picture);
    // Breaks the text after every 76 characters. The step is 77 because each inserted newline
    // pushes the rest along by one: the first goes to index 76, the second to 153.
    for (qsizetype i = 76; i < text.size(); i += 77)
        text.insert(i, QLatin1Char('\n'));
    text.prepend(QLatin1String(" \r\n"));
    EXPECT_EQ(iu().convertStringtoAvatarWH(text, "50", "50"), picture);
}

TEST(ImageUtilityTest, FixedSizeReaderTakesTheFirstBytesRowByRow)
{
    // The source is larger than the 35 x 35 the reader assumes: it holds 10000 bytes and the
    // reader uses the first 4900. The surplus is no error, but the rows no longer line up with the
    // source.
    const QImage source = gradient(50);
    const QImage avatar = iu().convertStringtoAvatar(iu().convertImageToString(source));
    ASSERT_EQ(avatar.size(), QSize(35, 35));
    for (const QPoint p : {QPoint(0, 0), QPoint(34, 0), QPoint(0, 1), QPoint(20, 30)}) {
        // Position in the byte stream, counted in pixels. For (20, 30) it is 30 * 35 + 20 = 1070,
        // which in rows of 50 is the source pixel (20, 21).
        const int index = p.y() * 35 + p.x();
        EXPECT_EQ(avatar.pixel(p), source.pixel(index % 50, index / 50)) << p.x() << "," << p.y();
    }
}

TEST(ImageUtilityTest, UndecodableTextsGiveNone)
{
    const QString small = iu().convertImageToString(gradient(35));
    const QByteArray compressed = QByteArray::fromBase64(small.toLatin1());
    // The cut is made in the compressed bytes, which are then encoded again, so the Base64 stays
    // valid and just the zlib stream is incomplete.
    const QString truncated = QString::fromLatin1(compressed.left(compressed.size() / 2).toBase64());
    // Undecodable is the outcome for text that cannot be turned into pixel bytes. A bad size, or
    // too few bytes for it, counts as Empty: small unpacks to 35 * 35 * 4 = 4900 bytes, while 50 x
    // 50 needs 10000.
    const struct {
        QString text;
        const char *width;
        const char *height;
        const char *why;
        ImageUtility::Decoding outcome;
    } cases[] = {
        {QString(), "35", "35", "no text", ImageUtility::Decoding::Empty},
        {QStringLiteral(""), "35", "35", "empty text", ImageUtility::Decoding::Empty},
        {QStringLiteral("@@@@"), "35", "35", "not Base64", ImageUtility::Decoding::Undecodable},
        {QStringLiteral("aGVsbG8gd29ybGQ="), "35", "35", "not a zlib stream", ImageUtility::Decoding::Undecodable},
        {truncated, "35", "35", "truncated stream", ImageUtility::Decoding::Undecodable},
        {small, "50", "50", "too few pixel bytes", ImageUtility::Decoding::Empty},
        {small, "0", "35", "zero width", ImageUtility::Decoding::Empty},
        {small, "-35", "35", "negative width", ImageUtility::Decoding::Empty},
        {small, "35", "3.5", "fractional height", ImageUtility::Decoding::Empty},
        {small, "35", "abc", "height no number", ImageUtility::Decoding::Empty},
        {small, "2049", "1", "side above the bound", ImageUtility::Decoding::Empty},
        {small, "1", "1e9", "huge side", ImageUtility::Decoding::Empty},
    };
    for (const auto &c : cases) {
        EXPECT_TRUE(iu().convertStringtoAvatarWH(c.text, c.width, c.height).isNull()) << c.why;
        // Starts at a value that none of the cases expects, so a call that leaves the outcome
        // unset fails.
        auto outcome = ImageUtility::Decoding::Picture;
        EXPECT_TRUE(iu().convertStringtoAvatarWH(c.text, c.width, c.height, outcome).isNull()) << c.why;
        EXPECT_EQ(outcome, c.outcome) << c.why;
    }
    auto outcome = ImageUtility::Decoding::Empty;
    EXPECT_FALSE(iu().convertStringtoAvatarWH(small, "35", "35", outcome).isNull());
    EXPECT_EQ(outcome, ImageUtility::Decoding::Picture);
    EXPECT_TRUE(iu().convertStringtoAvatar(QStringLiteral("@@@@")).isNull());
    // The bound itself is a valid side (46 x 46 x 4 bytes cover 2048 x 1 pixels).
    const QString enough = iu().convertImageToString(gradient(46));
    EXPECT_EQ(iu().convertStringtoAvatarWH(enough, "2048", "1").size(), QSize(2048, 1));
}

TEST(ImageUtilityTest, DecodesRawBytes)
{
    const QByteArray bytes = iu().encodeBitmapData(gradient(35));
    EXPECT_EQ(iu().decodeBitmapData(bytes), gradient(35));
    // One byte short gives no picture at all, rather than one with an unfinished last row.
    EXPECT_TRUE(iu().decodeBitmapData(bytes.left(bytes.size() - 1)).isNull());
    const QImage two = iu().decodeBitmapDataWH(QByteArray("\xff\xff\x00\x00\xff\x00\x00\xff", 8), "2", "1");
    ASSERT_EQ(two.size(), QSize(2, 1));
    EXPECT_EQ(two.pixel(0, 0), qRgba(255, 0, 0, 255));
    EXPECT_EQ(two.pixel(1, 0), qRgba(0, 0, 255, 255));
    EXPECT_TRUE(iu().decodeBitmapDataWH(bytes, "x", "1").isNull());
}

TEST(ImageUtilityTest, AvatarScalesDownIntoTheTopLeftCorner)
{
    const QRgb red = qRgba(255, 0, 0, 255);
    // 840 x 420 is halved to 420 x 210 to fit the square, so rows 0 to 209 are red and everything
    // from row 210 down stays transparent.
    const QImage wide = iu().generateAvatar(filled(840, 420, red), 420);
    ASSERT_EQ(wide.size(), QSize(420, 420));
    EXPECT_EQ(wide.pixel(10, 10), red);
    EXPECT_EQ(wide.pixel(410, 200), red);
    EXPECT_EQ(qAlpha(wide.pixel(10, 215)), 0);
    EXPECT_EQ(wide.pixel(410, 419), 0u);

    // Never enlarged.
    const QImage small = iu().generateAvatar(filled(20, 20, red), 35);
    ASSERT_EQ(small.size(), QSize(35, 35));
    // The 20 x 20 picture keeps its size, so 19 is the last red column and row, and 20 is the
    // first empty one.
    EXPECT_EQ(small.pixel(19, 19), red);
    EXPECT_EQ(small.pixel(20, 5), 0u);
    EXPECT_EQ(small.pixel(5, 20), 0u);

    EXPECT_TRUE(iu().generateAvatar(QImage(), 35).isNull());
    // A side of zero gives a null image, as a null source does.
    EXPECT_TRUE(iu().generateAvatar(filled(20, 20, red), 0).isNull());
}

} // namespace
