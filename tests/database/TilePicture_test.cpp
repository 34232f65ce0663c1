/*
 * Checks which bytes count as a tile picture, and that both kinds of tile store act on that
 * verdict. The first test alters one good PNG and one good JPEG in memory and asks the decoder
 * about each variant. The second writes good and bad tiles through the stores, reads them back,
 * then counts the rows left through a separate connection to the same file.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QtEndian>
#include <zlib.h>

#include "database/DatabaseKey.h"
#include "database/DbConnection.h"
#include "database/PictureTile.h"
#include "database/SQLMapsOffLine.h"
#include "database/SQLMapsOpenSea.h"
#include "database/TilePicture.h"
#include "platform/device/StoragePaths.h"
#include "utility/SettingObj.h"

namespace {
QByteArray encoded(const char *format)
{
    QImage image(256, 256, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The PNG with its header's sides set and, unless told otherwise, its
// header's checksum made to match.
QByteArray withSides(QByteArray png, quint32 width, quint32 height, bool fixChecksum = true)
{
    // A PNG begins with an 8-byte signature, then the header chunk: length at 8, type at 12, width
    // at 16, height at 20, checksum at 29. The checksum covers the type and 13 data bytes, hence
    // 17 bytes from offset 12. The array comes by value, so the caller's picture stays as it was.
    qToBigEndian(width, png.data() + 16);
    qToBigEndian(height, png.data() + 20);
    if (fixChecksum)
        qToBigEndian(quint32(crc32(0, reinterpret_cast<const Bytef *>(png.constData() + 12), 17)), png.data() + 29);
    return png;
}
}

TEST(TilePicture, WhatCountsAsAPicture)
{
    const QByteArray png = encoded("PNG");
    const QByteArray jpeg = encoded("JPG");
    struct Case {
        const char *what;
        QByteArray bytes;
        bool picture;
    };
    // Sides of 4096 pass and 4097 fail. The checksum case uses a width of 255, in range but not
    // the original 256, so the old checksum is all that can reject it. The last case keeps the
    // 12-byte end chunk, so a look at the start and end alone would accept it.
    const Case cases[] = {
        {"png", png, true},
        {"jpeg", jpeg, true},
        {"jpeg padded after its end", jpeg + QByteArray(8, '\0'), true},
        {"png cut short", png.left(png.size() - 20), false},
        {"jpeg cut short", jpeg.left(jpeg.size() / 2), false},
        {"empty", QByteArray(), false},
        {"an error page", QByteArray("<html><body>502 Bad Gateway</body></html>"), false},
        {"zeros", QByteArray(4096, '\0'), false},
        {"png of the largest side", withSides(png, 4096, 1), true},
        {"png wider than a tile can be", withSides(png, 4097, 256), false},
        {"png taller than a tile can be", withSides(png, 256, 70000), false},
        {"png of no width", withSides(png, 0, 256), false},
        {"png whose header fails its checksum", withSides(png, 255, 256, false), false},
        {"png with its header cut", png.left(20) + png.right(12), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TilePicture::decodes(c.bytes), c.picture) << c.what;
}

// A stored tile that makes no picture is a miss, and its row goes.
TEST(TilePicture, AnUndecodableStoredTileIsAMissAndIsRemoved)
{
    SettingObj::getInstance().setPathOfflineMap({});
    SQLMapsOpenSea &cache = SQLMapsOpenSea::getInstance();
    SQLMapsOffLine &offline = SQLMapsOffLine::getInstance();
    const QByteArray good = pictureTile("good");
    // Adding does not reject bad bytes; the verdict falls on loading.
    cache.addMaps(good, "l1r1c1");
    cache.addMaps("<html>quota exceeded</html>", "l1r1c2");
    offline.addMaps(good.left(good.size() - 1), "l2r2c2");
    EXPECT_EQ(cache.loadMaps("l1r1c1"), good);
    EXPECT_FALSE(cache.loadMaps("l1r1c2").has_value());
    EXPECT_FALSE(offline.loadMaps("l2r2c2").has_value());
    EXPECT_FALSE(offline.mapExist()); // the row is gone

    DbConnection probe(DatabaseKey::rawKeyHex());
    probe.open(StoragePaths::appStorageFile("repos.txt"), [] {});
    // Two rows went in and the error page went out on its load, so one is left.
    EXPECT_EQ(probe.readFirst("SELECT count(*) FROM OPENSEAMAP")->toInt(), 1);
}
