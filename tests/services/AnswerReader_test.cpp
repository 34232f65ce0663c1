/*
 * Fixes how loosely typed server answers are read as flags, equal values, text, rows, records and
 * numeric ids. Many inputs are first encoded and decoded as AMF3, so that the readers meet the
 * types a real answer would carry. The record tests build on the same loose comparison, and also
 * check that a record and the answer it came from share one row.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/remoting/Amf3Reader.h"
#include "platform/remoting/Amf3Writer.h"
#include "platform/remoting/AmfInput.h"
#include "platform/remoting/AmfObject.h"
#include "services/AnswerReader.h"
#include "services/records/GroupRecord.h"
#include "services/records/ImageRecord.h"
#include "services/records/InviteRecord.h"

namespace {
// What a screen holds: the value after a trip over the wire.
AmfValue overTheWire(const AmfValue &v)
{
    // Encoding and decoding may change a value's type, so a test on the value as built could pass
    // where a received one fails.
    Amf3Writer w;
    w.writeValue(v);
    AmfInput in(w.bytes());
    return Amf3Reader(in).readValue();
}
}

TEST(AnswerReaderTest, FlagIsLooselyTrue)
{
    // The rule is equality with true, not truthiness: 1 and \"1\" pass, while 2 and the text
    // \"true\" do not. Lists are not unwrapped, so a list holding 1 is false too.
    const QList<QPair<AmfValue, bool>> cases = {
        {true, true},
        {1, true},
        {AmfValue::number(1), true},
        {"1", true},
        {false, false},
        {0, false},
        {"0", false},
        {nullptr, false},
        {AmfValue(), false},
        {"true", false},
        {"LOGIN", false},
        {2, false},
        {"", false},
        {AmfValue::list({1}), false},
        {AmfValue(AmfObject::dynamic({})), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AnswerReader::flag(overTheWire(c.first)), c.second) << c.first.debugText().toStdString();
}

TEST(AnswerReaderTest, LooseEquality)
{
    // Two texts compare as text, so \"5\" and \" 5.0\" differ, but against the number 5 the text
    // \" 5.0\" is converted and matches. Empty text converts to 0, while \"x\" matches no number.
    // Null and undefined equal nothing, not even themselves.
    const struct {
        AmfValue a, b;
        bool equal;
    } cases[] = {
        {5, "5", true},
        {"5", " 5.0", false},
        {5, " 5.0", true},
        {"a", "a", true},
        {2, AmfValue::number(2), true},
        {nullptr, nullptr, false},
        {AmfValue(), AmfValue(), false},
        {nullptr, AmfValue(), false},
        {nullptr, 0, false},
        {AmfValue(), "", false},
        {"", 0, true},
        {"x", 0, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AnswerReader::looselyEqual(overTheWire(c.a), overTheWire(c.b)), c.equal)
            << c.a.debugText().toStdString() << " vs " << c.b.debugText().toStdString();
    // If two missing values counted as equal, an absent IDUSER would match an absent REQUSER and
    // make this row an administrator's.
    EXPECT_FALSE(GroupRecord(AmfValue(AmfObject::dynamic({{"NTYPE", 1}}))).isAdministrator())
        << "a row without ids names no administrator";
}

TEST(AnswerReaderTest, RowsAndText)
{
    // Being a list is enough: the text entry is kept beside the object, so callers can meet rows
    // that are not objects.
    const AmfValue rows = overTheWire(AmfValue::list({AmfObject::dynamic({{"IDSYNC", 3}}), "x"}));
    EXPECT_TRUE(AnswerReader::isRows(rows));
    EXPECT_EQ(AnswerReader::rows(rows).size(), 2);
    // Anything but a list yields no rows, even the text \"[]\", so a loop over the result simply
    // does nothing.
    for (const AmfValue &notRows : {AmfValue(nullptr), AmfValue("[]"), AmfValue(AmfObject::dynamic({}))}) {
        EXPECT_FALSE(AnswerReader::isRows(notRows));
        EXPECT_TRUE(AnswerReader::rows(notRows).isEmpty());
    }

    EXPECT_EQ(AnswerReader::text(AmfValue("UPDATE")), "UPDATE");
    EXPECT_EQ(AnswerReader::text(AmfValue(12)), "12");
    // The shortest decimal form is expected, without the binary rounding digits of a double.
    EXPECT_EQ(AnswerReader::text(AmfValue(0.1)), "0.1");
    EXPECT_EQ(AnswerReader::text(AmfValue(true)), "true");
    EXPECT_EQ(AnswerReader::text(AmfValue(nullptr)), "");
}

TEST(AnswerReaderTest, RecordsKeepWireTypesAndShareTheirRow)
{
    // The same fields arrive as texts in one row and as integers in the other, as both forms must
    // be readable.
    const AmfValue answer = overTheWire(
        AmfValue::list({AmfObject::dynamic({{"IDGROUP", "12"}, {"NTYPE", "2"}, {"IDUSER", "5"}, {"REQUSER", 5}}),
                        AmfObject::dynamic({{"IDGROUP", 13}, {"NTYPE", 2}, {"IDUSER", 5}, {"REQUSER", 6}})}));
    const auto groups = AnswerReader::records<GroupRecord>(answer);
    ASSERT_EQ(groups.size(), 2);
    // Unlike the loose comparison, == on values also looks at the type, so the text \"2\" and the
    // integer 2 differ.
    EXPECT_EQ(groups[0]->NTYPE(), AmfValue("2")) << "the type stays a text";
    EXPECT_NE(groups[1]->NTYPE(), AmfValue("2")) << "a number is not the text a row compares with";
    EXPECT_EQ(groups[0]->IDGROUP(), AmfValue("12")) << "ids go back as received";
    EXPECT_EQ(groups[1]->IDGROUP().type(), AmfValue::Type::Integer);
    // IDUSER \"5\" and REQUSER 5 match loosely despite their types; in the other row 5 and 6 do
    // not.
    EXPECT_TRUE(groups[0]->isAdministrator());
    EXPECT_FALSE(groups[1]->isAdministrator());

    // The record is the row itself: a screen's own field is seen by every
    // holder of the record, and written into the answer's row.
    std::shared_ptr<ServerRecord> held = groups[0];
    held->setValue("RUOLO", "ADMIN");
    EXPECT_EQ(groups[0]->value("RUOLO"), AmfValue("ADMIN"));
    // The write went through a base class pointer, yet the original answer shows it. Changing a
    // record therefore changes what every reader of that answer sees.
    EXPECT_EQ(AnswerReader::rows(answer)[0]["RUOLO"], AmfValue("ADMIN"));

    EXPECT_TRUE(ImageRecord(AmfValue(AmfObject::dynamic({{"IDUSER", 8}, {"IDUSERREQ", "8"}}))).isOwnPicture());
    // A record can be built around a value that is no object, and then reports its fields as
    // absent.
    EXPECT_FALSE(ImageRecord(AmfValue("not a row")).contains("IDIMAGE"));
}

TEST(AnswerReaderTest, InviteFlagsCompareLooselyWithZero)
{
    // Here anything different from 0 counts, so \"2\" is true, although the general flag rule
    // above refuses 2.
    const QList<QPair<AmfValue, bool>> cases = {{0, false}, {"0", false}, {1, true}, {"1", true}, {"2", true}};
    for (const auto &c : cases) {
        const InviteRecord invite(overTheWire(AmfObject::dynamic({{"BINVITE", c.first}, {"BLOCKED", c.first}})));
        EXPECT_EQ(invite.isAccepted(), c.second) << c.first.debugText().toStdString();
        EXPECT_EQ(invite.isBlocked(), c.second) << c.first.debugText().toStdString();
    }
}

// Ids go to the server as numbers: integral ones as integers on the wire.
TEST(AnswerReaderTest, IdsConvertToNumbers)
{
    // Surrounding blanks are ignored and true becomes 1. The millisecond value is whole but
    // exceeds 268435455, the largest AMF3 integer, so it has to be a double.
    const struct {
        AmfValue id;
        AmfValue::Type type;
        double number;
    } cases[] = {
        {"12", AmfValue::Type::Integer, 12}, {" 12 ", AmfValue::Type::Integer, 12},
        {12, AmfValue::Type::Integer, 12},   {"1.5", AmfValue::Type::Double, 1.5},
        {true, AmfValue::Type::Integer, 1},  {qint64(1718000000123), AmfValue::Type::Double, 1718000000123.0},
    };
    for (const auto &c : cases) {
        const AmfValue n = AnswerReader::asNumber(c.id);
        EXPECT_EQ(n.toDouble(), c.number) << c.id.debugText().toStdString();
        EXPECT_EQ(n.type(), c.type) << c.id.debugText().toStdString();
    }
    // Text that is no number and an undefined id give NaN rather than 0, which could be taken for
    // a real id. NaN never equals itself, hence isnan.
    EXPECT_TRUE(std::isnan(AnswerReader::asNumber("harbour").toDouble()));
    EXPECT_TRUE(std::isnan(AnswerReader::asNumber(AmfValue()).toDouble()));
}
