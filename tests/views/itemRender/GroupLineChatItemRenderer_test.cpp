/*
 * Checks a chat line's logic in three parts: the time text for a given zone, the fields passed on
 * unchanged, and the avatar text, which becomes a picture only if it decodes to the expected side.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTimeZone>

#include "components/DecodedPicture.h"
#include "platform/remoting/AmfObject.h"
#include "services/records/ChatLineRecord.h"
#include "utility/ImageUtility.h"
#include "views/itemRender/GroupLineChatItemRenderer.h"

namespace {
// Encodes a plain square in the form avatars are sent in, so a valid picture of any side can be
// made.
QString pictureText(int side)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(QColor(10, 120, 200));
    return ImageUtility::getInstance().convertImageToString(image);
}
}

TEST(GroupLineChatItemRenderer, TheLinesTimeInTheZone)
{
    const QTimeZone utc = QTimeZone::utc();
    struct Case {
        const char *name;
        AmfValue dlocal;
        QTimeZone zone;
        QString shown;
    };
    // The value counts milliseconds since 1970: 1718000000123 is 06:13:20 UTC on 10 June 2024, and
    // Rome is two hours ahead in summer, hence 08:13. Values that give no date yield an empty
    // text.
    const Case cases[] = {
        {"a double", AmfValue::number(1718000000123.0), utc, "10/06/2024 06:13"},
        {"a number text", AmfValue("1718000000123"), utc, "10/06/2024 06:13"},
        {"another zone", AmfValue::number(1718000000123.0), QTimeZone(QByteArrayLiteral("Europe/Rome")),
         "10/06/2024 08:13"},
        {"missing", AmfValue(), utc, ""},
        {"null", AmfValue(nullptr), utc, ""},
        {"no number", AmfValue("soon"), utc, ""},
        {"beyond any date", AmfValue::number(1e300), utc, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GroupLineChatItemRenderer::getLocalDate(c.dlocal, c.zone), c.shown);
    }
}

TEST(GroupLineChatItemRenderer, ShowsTheLinesFieldsAsTheyCame)
{
    auto line = std::make_shared<ChatLineRecord>(AmfValue(AmfObject::dynamic(
        {{"CNICK", "<b>Bob</b>"}, {"CTEXT", "<i>hi</i> & bye"}, {"CAVATAR", pictureText(50)}, {"DLOCAL", 1.0}})));
    GroupLineChatItemRenderer logic;
    logic.setRecord(line.get());
    EXPECT_EQ(logic.nickname(), "<b>Bob</b>");
    EXPECT_EQ(logic.text(), "<i>hi</i> & bye");
    EXPECT_EQ(logic.avatar(), pictureText(50));
    // The text for one millisecond after the epoch depends on the zone, so only its presence is
    // checked.
    EXPECT_FALSE(logic.time().isEmpty());
    logic.setRecord(nullptr);
    EXPECT_EQ(logic.nickname(), "");
    EXPECT_EQ(logic.time(), "");
}

TEST(GroupLineChatItemRenderer, TheAvatarDecodesOnlyAsAPictureOfItsSide)
{
    struct Case {
        const char *name;
        QString text;
        bool decoded;
    };
    // The 35 pixel picture is valid and fails by its size alone. The last text is correct Base64,
    // so it fails one step later, at decompression.
    const Case cases[] = {
        {"side 50", pictureText(50), true},
        {"too small", pictureText(35), false},
        {"empty", "", false},
        {"not Base64", "%%%not-base64%%%", false},
        {"no zlib", QString::fromLatin1(QByteArray("plain bytes").toBase64()), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DecodedPicture picture;
        picture.setSide(GroupUserChatItemRenderer::kAvatarSide);
        picture.setImageString(c.text);
        EXPECT_EQ(picture.decoded(), c.decoded);
        if (c.decoded) {
            EXPECT_EQ(picture.image().size(), QSize(50, 50));
        }
    }
}
