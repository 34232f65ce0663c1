/*
 * Checks that an encoded picture text becomes an image only when its pixel data fills the square
 * canvas whose side was set beforehand. Each case sets the side, then the text, on a fresh object
 * and compares the decoded flag.
 */
#include <gtest/gtest.h>

#include "components/DecodedPicture.h"
#include "utility/ImageUtility.h"

TEST(DecodedPicture, DecodesOnlyAPictureOfItsCanvas)
{
    QImage source(150, 150, QImage::Format_ARGB32);
    source.fill(QColor(10, 200, 30));
    const QString avatar = ImageUtility::getInstance().convertImageToString(source);
    // 50 x 50 gives 2500 pixels against the 22500 of a 150 x 150 canvas, so this text holds a
    // ninth of what is needed.
    const QString small = ImageUtility::getInstance().convertImageToString(source.scaled(50, 50));
    const struct {
        const char *name;
        QString text;
        int side;
        bool decoded;
    } cases[] = {
        {"a 150 x 150 avatar", avatar, 150, true},
        {"a smaller picture's text is short for the canvas", small, 150, false},
        {"no canvas size", avatar, 0, false},
        {"empty", QString(), 150, false},
        {"not a picture text", QStringLiteral("%%% not base64"), 150, false},
        {"a canvas beyond the decoder's bound", avatar, 100000, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DecodedPicture picture;
        picture.setSide(c.side);
        picture.setImageString(c.text);
        EXPECT_EQ(picture.decoded(), c.decoded);
        if (c.decoded) {
            EXPECT_EQ(picture.image().pixelColor(75, 75), QColor(10, 200, 30));
        }
    }
}
