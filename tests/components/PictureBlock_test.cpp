/*
 * Feeds pictures to a picture control and compares the pixels it then holds. Pictures go in either
 * directly through showImage() or as files handed over by the fake gallery or camera. A file is
 * answered later, when the event loop runs, so the tests wait before they read image().
 * isImageLoad() separates a chosen picture from a placeholder or none. Drawing on a canvas,
 * turning and text encoding are checked against generated images whose pixels are known in
 * advance.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "components/PictureBlock.h"
#include "fixtures/FakeServices.h"
#include "platform/device/PictureFile.h"
#include "utility/ImageUtility.h"
#include "utility/LocaleManager.h"
#include "views/Screen.h"

namespace {

// Every pixel its own colour, alpha included, so a misplaced one shows.
QImage patterned(int w, int h, bool seeThrough = true)
{
    QImage image(w, h, QImage::Format_ARGB32);
    // With seeThrough the alpha runs from 55 to 254, so no pixel is fully transparent and none is
    // opaque. Pixel (10, 5) gets red 70, green 55, blue 15 and alpha 55 + 35 = 90.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(
                x, y, qRgba((x * 7) % 256, (y * 11) % 256, (x + y) % 256, seeThrough ? 55 + (x * 3 + y) % 200 : 255));
    return image;
}

QImage opaque(int w, int h, QColor colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so it must be filled before use.
    image.fill(colour);
    return image;
}

class PictureBlockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The locale manager is one shared instance, so the language is set again before each
        // test.
        LocaleManager::getInstance().setInglese();
        // A fatal failure here makes the framework skip the test body, so no test runs without a
        // usable directory.
        ASSERT_TRUE(dir.isValid());
    }

    QString save(const QImage &image, const char *name)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        // The format follows from the file suffix; PNG is lossless, which the exact comparisons
        // rely on. EXPECT is used because ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(image.save(path));
        return path;
    }
    // Hands a file over from the gallery and waits for the loader's answer.
    void chooseAndWait(const std::shared_ptr<PictureFile> &file)
    {
        fakes.gallery->choose(file);
        // A fixed wait that keeps events running. It does not check that anything arrived, so it
        // also suits files that are still pending or that fail.
        QTest::qWait(20);
    }

    // Members are built top down and destroyed bottom up: the fakes and the host stand before
    // block is built and are still there when it goes.
    FakeServices fakes;
    QTemporaryDir dir;
    Screen host;
    PictureBlock block{&host};
};

} // namespace

TEST_F(PictureBlockTest, AQuarterTurnMovesEveryPixelAndFourGiveTheFirstPictureBack)
{
    const QImage first = patterned(64, 48);
    block.showImage(first);
    block.rotateImageRight();
    const QImage turned = block.image();
    ASSERT_EQ(turned.size(), QSize(48, 64));
    // A clockwise turn sends (x, y) to (height - 1 - y, x). With 64 x 48, the top left (0, 0)
    // lands at (47, 0) and the bottom right (63, 47) at (0, 63).
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x)
            ASSERT_EQ(turned.pixel(first.height() - 1 - y, x), first.pixel(x, y)) << x << "," << y;
    // Three more turns after the one above make the full circle.
    for (int i = 0; i < 3; ++i)
        block.rotateImageRight();
    EXPECT_EQ(block.image(), first);

    const QImage large = patterned(640, 480);
    EXPECT_EQ(PictureBlock::rotateRight(large).size(), QSize(480, 640));
}

TEST_F(PictureBlockTest, RotatingNothingOrThePlaceholderChoosesNothing)
{
    block.rotateImageRight();
    EXPECT_TRUE(block.image().isNull());
    block.setPlaceholder();
    const QImage placeholder = block.image();
    ASSERT_FALSE(placeholder.isNull());
    EXPECT_GT(placeholder.pixelColor(placeholder.width() / 2, placeholder.height() - 30).alpha(), 0);
    // The placeholder does turn, but turning it must not make it count as a chosen picture.
    block.rotateImageRight();
    EXPECT_EQ(block.image(), PictureBlock::rotateRight(placeholder));
    EXPECT_FALSE(block.isImageLoad());
}

TEST_F(PictureBlockTest, TheCanvasScalesDownOnlyAndLeavesTheRestTransparent)
{
    // 640 x 480 fills the top 315 rows of the 420 canvas.
    block.showImage(opaque(640, 480, Qt::red));
    // The longer side sets the scale: 420 / 640 = 0.65625, and 480 x 0.65625 = 315. Row 314 is
    // therefore the last painted one and row 315 the first empty one.
    const QImage canvas = block.canvas(420);
    ASSERT_EQ(canvas.size(), QSize(420, 420));
    EXPECT_EQ(canvas.pixelColor(419, 314).alpha(), 255);
    EXPECT_EQ(canvas.pixelColor(0, 315).alpha(), 0);
    EXPECT_EQ(canvas.pixelColor(419, 419).alpha(), 0);
    // Its thumbnail is the whole canvas at one twelfth.
    const QImage thumbnail = ImageUtility::getInstance().generateAvatar(canvas, 35);
    // In the thumbnail the picture ends at about row 26 (315 / 12 = 26.25), so row 10 lies inside
    // it and row 30 below.
    EXPECT_EQ(thumbnail.pixelColor(17, 10).alpha(), 255);
    EXPECT_EQ(thumbnail.pixelColor(17, 30).alpha(), 0);

    // 300 x 200 is not enlarged: its pixels sit as they are at the top left
    // (opaque ones: the drawing premultiplies).
    const QImage small = patterned(300, 200, false);
    block.showImage(small);
    const QImage placed = block.canvas(420);
    EXPECT_EQ(placed.copy(0, 0, 300, 200), small);
    // Column 300 and row 200 are the first ones outside the picture, so a shift or enlargement by
    // one pixel would show here.
    EXPECT_EQ(placed.pixelColor(300, 0).alpha(), 0);
    EXPECT_EQ(placed.pixelColor(0, 200).alpha(), 0);
}

TEST_F(PictureBlockTest, TheCanvasTextDecodesBackToTheSamePixels)
{
    block.showImage(patterned(300, 200));
    const QImage canvas = block.canvas(420);
    const QString text = PictureBlock::imageString(canvas);
    ASSERT_FALSE(text.isEmpty());
    // The reference is the canvas and not the pattern, because drawing see-through pixels can
    // already round their colours. The decoder takes width and height as text.
    EXPECT_EQ(ImageUtility::getInstance().convertStringtoAvatarWH(text, "420", "420"), canvas);
}

TEST_F(PictureBlockTest, AChosenPictureLoadsWhetherItsFileIsThereAtOnceOrLater)
{
    ASSERT_TRUE(block.gallerySupported());
    block.btnBrowse_clickHandler();
    EXPECT_EQ(fakes.gallery->opened, 1);

    // At once: still answered later, as a platform loader does.
    const QImage picture = patterned(40, 30);
    fakes.gallery->choose(std::make_shared<PictureFile>(save(picture, "now.png")));
    // Read before the event loop runs again, so a loader that answered inside choose() would fail
    // here.
    EXPECT_FALSE(block.isImageLoad());
    ASSERT_TRUE(QTest::qWaitFor([&] { return block.isImageLoad(); }, 2000));
    EXPECT_EQ(block.image(), picture);

    // Later: nothing shows until the file is delivered.
    block.clearImageLoad();
    auto later = std::make_shared<PictureFile>();
    chooseAndWait(later);
    // Depends on clearImageLoad() above: with the flag still set, the wait below would end at once
    // on the first picture.
    EXPECT_FALSE(block.isImageLoad());
    const QImage second = patterned(20, 50);
    later->deliver(save(second, "later.png"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return block.isImageLoad(); }, 2000));
    EXPECT_EQ(block.image(), second);
}

TEST_F(PictureBlockTest, AnOrientationRecordedInTheFileIsNotApplied)
{
    // A JPEG whose EXIF block says "turn a quarter clockwise" (orientation 6).
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(opaque(40, 20, Qt::red).save(&buffer, "JPEG"));
    const QByteArray tiff = QByteArray::fromHex("49492a0008000000"
                                                "0100"
                                                "120103000100000006000000"
                                                "00000000");
    // The explicit length keeps the two zero bytes; without it the text would end at the first
    // one.
    const QByteArray exif = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray app1 = QByteArray::fromHex("ffe1");
    // The segment length is big-endian and counts its own two bytes: 6 + 26 bytes of content give
    // 34, written as 0x00 0x22.
    app1.append(char((exif.size() + 2) >> 8)).append(char((exif.size() + 2) & 0xff)).append(exif);
    // Offset 2 is just behind the two-byte marker that opens a JPEG.
    jpeg.insert(2, app1);
    const QString path = dir.filePath("turned.jpg");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(jpeg);
    file.close();
    // Makes sure that Qt recognises the orientation; otherwise the size check below would pass
    // without proving anything.
    ASSERT_EQ(QImageReader(path).transformation(), QImageIOHandler::TransformationRotate90);

    chooseAndWait(std::make_shared<PictureFile>(path));
    ASSERT_TRUE(block.isImageLoad());
    // Had the turn been applied, the size would be 20 x 40.
    EXPECT_EQ(block.image().size(), QSize(40, 20));
}

TEST_F(PictureBlockTest, AFailedOrUnreadablePictureLeavesTheControlAsItWas)
{
    block.setPlaceholder();
    const QImage shown = block.image();
    QSignalSpy failed(&block, &PictureBlock::loadFailed);

    // Three failures follow: a delivery that fails, a file that is no image despite its suffix,
    // and a path with no file.
    auto never = std::make_shared<PictureFile>();
    chooseAndWait(never);
    never->fail();
    QFile text(dir.filePath("notes.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("no picture in here");
    text.close();
    chooseAndWait(std::make_shared<PictureFile>(text.fileName()));
    chooseAndWait(std::make_shared<PictureFile>(dir.filePath("missing.png")));
    fakes.gallery->cancel();

    // Counted after cancel(), so a cancelled choice must not report a failure.
    EXPECT_EQ(failed.size(), 3);
    EXPECT_EQ(failed.at(0).at(0).toString(), LocaleManager::getInstance().getString(LocaleManager::PICTURE_UNREADABLE));
    EXPECT_EQ(block.image(), shown);
    EXPECT_FALSE(block.isImageLoad());
}

TEST_F(PictureBlockTest, ThePictureWhoseLoadCompletesLastIsShown)
{
    auto slow = std::make_shared<PictureFile>();
    chooseAndWait(slow);
    const QImage quick = patterned(10, 10);
    chooseAndWait(std::make_shared<PictureFile>(save(quick, "quick.png")));
    EXPECT_EQ(block.image(), quick);
    const QImage last = patterned(12, 8);
    // The slow file was chosen first but arrives last, and it replaces the quick one: completion
    // order decides, not the order of choosing.
    slow->deliver(save(last, "slow.png"));
    QTest::qWait(20);
    EXPECT_EQ(block.image(), last);
}

TEST_F(PictureBlockTest, TheCameraIsMadeForEachPictureAndAnUnsupportedOneDoesNothing)
{
    block.btnCamera_clickHandler();
    // A QPointer turns null if its object is destroyed, so the comparison below holds even if the
    // next capture reuses the same address.
    QPointer<FakeCameraCapture> first = fakes.camera;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->launched, 1);
    block.btnCamera_clickHandler();
    ASSERT_NE(fakes.camera, first);
    EXPECT_EQ(fakes.camera->launched, 1);
    const QImage taken = patterned(16, 9);
    fakes.camera->take(std::make_shared<PictureFile>(save(taken, "camera.png")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return block.isImageLoad(); }, 2000));
    EXPECT_EQ(block.image(), taken);
    // Cancelling after a picture was taken must not drop that picture.
    fakes.camera->cancel();
    EXPECT_TRUE(block.isImageLoad());

    // Support is switched off before the second control is built, so it knows no other state.
    fakes.cameraSupported = false;
    fakes.gallerySupported = false;
    PictureBlock bare(&host);
    EXPECT_FALSE(bare.cameraSupported());
    EXPECT_FALSE(bare.gallerySupported());
    bare.btnBrowse_clickHandler();
    EXPECT_EQ(fakes.gallery->opened, 0);
    // The capture of the tap refuses and goes without being launched.
    const int made = fakes.camerasMade;
    bare.btnCamera_clickHandler();
    EXPECT_EQ(fakes.camerasMade, made + 1);
    EXPECT_FALSE(fakes.camera);
}
