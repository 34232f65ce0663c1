/*
 * Compares the AMF encoder and decoders with bytes spelled out in hex, then round-trips values,
 * and last feeds in broken and random input. encode() and decode() wrap writer and reader for a
 * single value, and decode() also insists that no byte is left over. Much of the checking is about
 * the reference tables: repeated strings, objects and traits are sent as an index, and a shared
 * object must come back shared. Bad input has to surface as AmfFormatError.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/remoting/Amf0Reader.h"
#include "platform/remoting/Amf3Reader.h"
#include "platform/remoting/Amf3Writer.h"
#include "platform/remoting/AmfArray.h"
#include "platform/remoting/AmfFormatError.h"
#include "platform/remoting/AmfInput.h"
#include "platform/remoting/AmfObject.h"
#include "platform/remoting/AmfPacket.h"
#include "platform/remoting/FlexMessages.h"

namespace {
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

std::string hexOf(const QByteArray &bytes)
{
    return bytes.toHex(' ').toStdString();
}

QByteArray encode(const AmfValue &v)
{
    Amf3Writer w;
    w.writeValue(v);
    return w.bytes();
}

// A throw from readValue leaves before the leftover check, so the malformed cases see only the
// exception.
AmfValue decode(const QByteArray &bytes)
{
    AmfInput in(bytes);
    AmfValue v = Amf3Reader(in).readValue();
    EXPECT_TRUE(in.atEnd()) << "bytes left after the value";
    return v;
}

// Counts each given member as sealed, so their names go into the traits. With dynamic set, the
// object may carry further members but here has none, and its encoding just ends with an empty
// name.
std::shared_ptr<AmfObject> sealed(const QString &className, const QList<QPair<QString, AmfValue>> &m,
                                  bool dynamic = false)
{
    auto o = std::make_shared<AmfObject>(className);
    o->isDynamic = dynamic;
    o->sealedCount = int(m.size());
    o->members = m;
    return o;
}
}

// Bytes written from the AMF3 format itself, not from our encoder.
struct WireCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters and digits.
    const char *name;
    AmfValue value;
    const char *bytes;
};

class AmfWireFixture : public ::testing::TestWithParam<WireCase>
{
};

TEST_P(AmfWireFixture, EncodesToAndDecodesFromTheFormatsBytes)
{
    const WireCase &c = GetParam();
    EXPECT_EQ(hexOf(encode(c.value)), hexOf(hex(c.bytes)));
    EXPECT_EQ(decode(hex(c.bytes)), c.value);
}

// Integers are U29: seven bits a byte with the high bit meaning more follows, and a fourth byte of
// eight full bits. So 128 is 81 00, and -1 is 29 set bits, ff ff ff ff. Lengths and counts carry a
// low bit of 1 for inline data and 0 for a reference: 09 is (4 << 1) | 1, four elements. In a
// traits header 13 is one sealed member, 0b is dynamic with none sealed, and 1b is dynamic with
// one sealed.
INSTANTIATE_TEST_SUITE_P(
    Amf3, AmfWireFixture,
    ::
        testing::
            Values(
                WireCase{"zero", AmfValue::integer(0), "04 00"},
                WireCase{"oneByteMax", AmfValue::integer(127), "04 7f"},
                WireCase{"twoBytesMin", AmfValue::integer(128), "04 81 00"},
                WireCase{"twoBytesMax", AmfValue::integer(16383), "04 ff 7f"},
                WireCase{"threeBytesMin", AmfValue::integer(16384), "04 81 80 00"},
                WireCase{"threeBytesMax", AmfValue::integer(2097151), "04 ff ff 7f"},
                WireCase{"fourBytesMin", AmfValue::integer(2097152), "04 80 c0 80 00"},
                WireCase{"u29Max", AmfValue::integer(268435455), "04 bf ff ff ff"},
                WireCase{"minusOne", AmfValue::integer(-1), "04 ff ff ff ff"},
                WireCase{"u29Min", AmfValue::integer(-268435456), "04 c0 80 80 00"},
                WireCase{"aboveRangeIsDouble", AmfValue(qint64(268435456)), "05 41 b0 00 00 00 00 00 00"},
                WireCase{"belowRangeIsDouble", AmfValue(qint64(-268435457)), "05 c1 b0 00 00 01 00 00 00"},
                WireCase{"fraction", AmfValue(1.5), "05 3f f8 00 00 00 00 00 00"},
                WireCase{"wholeDoubleIsInteger", AmfValue(42.0), "04 2a"},
                WireCase{"scalars", AmfValue::list({AmfValue(), nullptr, false, true}), "09 09 01 00 01 02 03"},
                // Repeated texts by reference; the empty text always inline.
                WireCase{"stringTable", AmfValue::list({"abc", "abc", "", ""}),
                         "09 09 01 06 07 61 62 63 06 00 06 01 06 01"},
                // The outer array is object 0, so the shared object is reference 1.
                WireCase{"objectTable",
                         [] {
                             // The same value goes in twice, so both elements hold one object and
                             // the second is sent as 0a 02, which is 1 << 1.
                             const AmfValue o(AmfObject::dynamic({}));
                             return AmfValue::list({o, o});
                         }(),
                         "09 05 01 0a 0b 01 01 0a 02"},
                WireCase{"traitsReuse", AmfValue::list({sealed("P", {{"x", 1}}), sealed("P", {{"x", 2}})}),
                         "09 05 01 0a 13 03 50 03 78 04 01 0a 01 04 02"},
                WireCase{"dynamicObject", AmfObject::dynamic({{"a", 1}, {"b", "x"}}),
                         "0a 0b 01 03 61 04 01 03 62 06 03 78 01"},
                WireCase{"sealedAndDynamic", sealed("Q", {{"id", "7"}}, true), "0a 1b 03 51 05 69 64 06 03 37 01"},
                WireCase{
                    "associativeArray",
                    [] {
                        auto a = std::make_shared<AmfArray>(QList<AmfValue>{1});
                        // Named entries are written ahead of the dense ones and end at the empty
                        // name 01, so the count 03 covers only the dense element.
                        a->associative.append(qMakePair(QString("k"), AmfValue("v")));
                        return AmfValue(a);
                    }(),
                    "09 03 03 6b 06 03 76 01 04 01"},
                WireCase{"date", AmfValue::date(1.5), "08 01 3f f8 00 00 00 00 00 00"},
                WireCase{"xml", AmfValue::xml("<a/>"), "0b 09 3c 61 2f 3e"},
                WireCase{"byteArray", AmfValue::byteArray("\x01\x02"), "0c 05 01 02"}),
    [](const auto &info) { return std::string(info.param.name); });

// The byte 07 after the object marker announces a class that writes its own content, and 43 is (33
// << 1) | 1, the length of the class name. The reader drops the wrapper and hands back the array
// or object inside.
TEST(AmfCodecTest, CollectionsUnwrapToTheirContent)
{
    const AmfValue list
        = decode(hex("0a 07 43") + "flex.messaging.io.ArrayCollection" + hex("09 05 01 06 03 61 04 05"));
    EXPECT_EQ(list, AmfValue::list({"a", AmfValue::integer(5)}));

    const AmfValue object
        = decode(hex("0a 07 3b") + "flex.messaging.io.ObjectProxy" + hex("0a 0b 01 03 61 06 03 62 01"));
    EXPECT_EQ(object, AmfValue(AmfObject::dynamic({{"a", "b"}})));

    // A list of rows, each collection taking its slot in the object table:
    // AC 0, its array 1, the row 2, then the row again by reference.
    const AmfValue rows = decode(hex("0a 07 43") + "flex.messaging.io.ArrayCollection"
                                 + hex("09 05 01 0a 0b 01 05 49 44 06 03 37 01 0a 04"));
    ASSERT_TRUE(rows.isArray());
    ASSERT_EQ(rows.array()->dense.size(), 2);
    // Compares the objects themselves: the reference 04 is 2 << 1, the row, and must give that row
    // again and not a copy.
    EXPECT_EQ(rows.array()->dense[0].object(), rows.array()->dense[1].object());
    EXPECT_EQ(rows.array()->dense[0]["ID"], AmfValue("7"));
}

TEST(AmfCodecTest, RoundTripKeepsTypesAndSharing)
{
    const auto shared = AmfObject::dynamic({{"IDGROUP", "12"}, {"NTYPE", "2"}});
    auto array = std::make_shared<AmfArray>(
        QList<AmfValue>{AmfValue(shared), AmfValue(shared), AmfValue::integer(-5), AmfValue::number(5), AmfValue(1e300),
                        "", "text", true, nullptr, AmfValue(), AmfValue::date(1700000000000.0),
                        AmfValue::xml("<r/>", true), AmfValue::byteArray(QByteArray(3, '\0'))});
    array->associative.append(qMakePair(QString("key"), AmfValue(sealed("flex.Thing", {{"a", 1}, {"b", "c"}}, true))));
    const AmfValue value(array);

    const AmfValue back = decode(encode(value));
    EXPECT_EQ(back, value);
    // Unlike AmfValue(42.0), which is sent as an integer, a value made with number() keeps its
    // double type.
    EXPECT_EQ(back.array()->dense[3].type(), AmfValue::Type::Double) << "5.0 sent as a double stays one";
    EXPECT_EQ(back.array()->dense[0].object(), back.array()->dense[1].object());
}

// A few bytes of references can stand for 2^60 paths: [A0, A1, ...] with
// A0 = [] and each further array holding the one before it twice.
TEST(AmfCodecTest, SharedValuesConvertForLayoutsInLinearTime)
{
    constexpr int kLevels = 60;
    QByteArray bytes = hex("09");
    // Outer header for 60 elements, (60 << 1) | 1 = 121; the next bytes are its empty name and A0,
    // an empty array that becomes object 1.
    Amf3Writer::writeU29(bytes, (kLevels << 1) | 1);
    bytes += hex("01 09 01 01");
    // Array k holds two references to object k, which is the array made one round earlier, and
    // itself becomes object k + 1.
    for (quint32 k = 1; k < kLevels; ++k) {
        bytes += hex("09 05 01 09");
        Amf3Writer::writeU29(bytes, k << 1); // the outer array is object 0
        bytes += hex("09");
        Amf3Writer::writeU29(bytes, k << 1);
    }
    const AmfValue outer = decode(bytes);

    // The last array alone has 2^59 paths down to A0, so the conversion must reuse what it made
    // for a shared array.
    QVariant level = outer.array()->dense.last().toVariant();
    for (int k = 1; k < kLevels; ++k) {
        const QVariantList pair = level.toList();
        ASSERT_EQ(pair.size(), 2) << "level " << k;
        level = pair[1];
    }
    EXPECT_TRUE(level.toList().isEmpty());
}

TEST(AmfCodecTest, TextsBeyond64KiB)
{
    const QString picture(200000, QLatin1Char('Q'));
    const QByteArray bytes = encode(picture);
    EXPECT_EQ(hexOf(bytes.left(5)), "06 98 b5 01 51"); // U29 of 400001, then "Q"
    EXPECT_EQ(decode(bytes), AmfValue(picture));
    // Multi-byte UTF-8: the length counts bytes, not characters.
    const QString accents(40000, QChar(0x00E8));
    // Each of these characters takes two bytes, so the length is 80000 and its prefix (80000 << 1)
    // | 1 = 160001.
    EXPECT_EQ(decode(encode(accents)), AmfValue(accents));
}

TEST(AmfCodecTest, PacketsFollowTheEnvelopeFormat)
{
    AmfPacket request;
    request.bodies.append(AmfPacket::Body{"null", "/1", AmfValue::list({true})});
    // Version 3, no headers, one body with target and response name, then a length of 7: the AMF0
    // array marker, a four-byte count, the switch to AMF3 (11) and true (03).
    EXPECT_EQ(hexOf(request.encode()),
              "00 03 00 00 00 01 00 04 6e 75 6c 6c 00 02 2f 31 00 00 00 07 0a 00 00 00 01 11 03");

    // A reply as a gateway writes it: unknown length, an acknowledgement.
    const QByteArray reply = hex("00 03 00 00 00 01 00 0b") + "/1/onResult" + hex("00 04") + "null"
        + hex("ff ff ff ff 11 0a 0b 01 1b") + "correlationId" + hex("06 03 78 09") + "body" + hex("04 05 01");
    const auto answer = FlexMessages::readReply(AmfPacket::decode(reply), "/1");
    EXPECT_FALSE(answer.isFault);
    EXPECT_EQ(answer.body, AmfValue::integer(5));
    // The same reply does not answer call /2: the address in it must match the one asked for.
    EXPECT_THROW(FlexMessages::readReply(AmfPacket::decode(reply), "/2"), AmfFormatError);

    // AMF0 counts an object when it starts: {a: {x: 1}, b: <reference 1>}.
    AmfInput amf0(hex("03 00 01 61 03 00 01 78 00 3f f0 00 00 00 00 00 00 00 00 09"
                      " 00 01 62 07 00 01 00 00 09"));
    const AmfValue outer = Amf0Reader(amf0).readValue();
    ASSERT_TRUE(outer["a"].isObject());
    EXPECT_EQ(outer["b"].object(), outer["a"].object());
    EXPECT_EQ(outer["a"]["x"], AmfValue::number(1));
    // Here a points to object 0, the very object still being read, and such a loop is refused.
    AmfInput cyclic(hex("03 00 01 61 07 00 00 00 00 09"));
    EXPECT_THROW(Amf0Reader(cyclic).readValue(), AmfFormatError);
}

TEST(AmfCodecTest, MalformedInputIsRejected)
{
    // The three huge counts stand before a single byte of data: bf ff ff ff asks for 134217727
    // characters or elements, and a reader that believed it would set aside memory for nothing. In
    // selfReference the array's one element is object 0, the array itself.
    const QList<QPair<const char *, QByteArray>> cases = {
        {"empty", QByteArray()},
        {"unknownMarker", hex("0d")},
        {"truncatedInteger", hex("04 ff ff")},
        {"truncatedDouble", hex("05 3f f8")},
        {"stringLongerThanInput", hex("06 bf ff ff ff 61")},
        {"stringReferenceOutOfRange", hex("06 02")},
        {"objectReferenceOutOfRange", hex("09 02")},
        {"traitsReferenceOutOfRange", hex("0a 05")},
        {"denseCountBeyondInput", hex("09 bf ff ff ff 01")},
        {"sealedCountBeyondInput", hex("0a bf ff ff f3 01")},
        {"selfReference", hex("09 03 01 09 00")},
        {"unknownExternalizable", hex("0a 07 03 58 00")},
        {"unterminatedObject", hex("0a 0b 01 03 61 04 01")},
    };
    for (const auto &c : cases)
        EXPECT_THROW(decode(c.second), AmfFormatError) << c.first;

    QByteArray deep;
    for (int i = 0; i < 1000; ++i)
        deep += hex("09 03 01");
    EXPECT_THROW(decode(deep), AmfFormatError) << "nesting beyond the limit";

    for (const char *packet : {"", "3c 68 74 6d 6c 3e", "00 03 00 01 00", "00 03 00 00 00 01 00 ff 61"})
        EXPECT_THROW(AmfPacket::decode(hex(packet)), AmfFormatError) << packet;
}

// Random and mutated input must end in a value or an AmfFormatError, never
// in a crash, a hang or a huge allocation.
TEST(AmfCodecTest, RandomInputNeverBreaksTheDecoder)
{
    // A fixed seed makes a failing input come up again on the next run.
    std::mt19937 random(20240611);
    const AmfValue sample
        = AmfValue::list({AmfObject::dynamic({{"IDGROUP", "1"}, {"N", 300000000}}), "abc", "abc", AmfValue::date(3)});
    const QByteArray valid = FlexMessages::requestPacket(sample, "/3");
    int decoded = 0;
    for (int round = 0; round < 20000; ++round) {
        QByteArray bytes;
        if (round % 2) {
            bytes = valid;
            for (int flips = 1 + int(random() % 4); flips > 0; --flips)
                bytes[int(random() % bytes.size())] = char(random());
            bytes.truncate(int(random() % (bytes.size() + 1)));
        } else {
            bytes.resize(int(random() % 48));
            for (auto &b : bytes)
                b = char(random());
            // Starts these rounds with version 3, as a packet does, so that more of them get
            // beyond the first field.
            if (bytes.size() > 2) {
                bytes[0] = 0;
                bytes[1] = 3;
            }
        }
        try {
            AmfPacket::decode(bytes);
            ++decoded;
        } catch (const AmfFormatError &) {
        }
    }
    EXPECT_GT(decoded, 0);
}
