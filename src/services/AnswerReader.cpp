/*
 * Reads loosely typed server values as flags, rows, texts or numbers. Comparison narrows by kind:
 * missing values are refused first, two texts compare as texts, other scalar pairs as doubles,
 * arrays and objects by identity. The flag reading is built on that comparison and shares its
 * rules.
 */
#include "services/AnswerReader.h"

#include <cmath>

#include "platform/remoting/AmfArray.h"
#include "utility/NumberText.h"

namespace {
bool isText(const AmfValue &v)
{
    return v.type() == AmfValue::Type::String;
}

bool isScalarNumberLike(const AmfValue &v)
{
    return v.isNumber() || isText(v) || v.type() == AmfValue::Type::Boolean;
}

double numberOf(const AmfValue &v)
{
    if (v.type() == AmfValue::Type::Boolean)
        return v.toBool() ? 1 : 0;
    if (isText(v))
        return NumberText::fromText(v.toString());
    return v.toDouble();
}

bool isNullish(const AmfValue &v)
{
    return v.isNull() || v.isUndefined();
}
}

bool AnswerReader::flag(const AmfValue &answer)
{
    // True counts as 1 here, so the number 2 is no success although it is not zero.
    return looselyEqual(answer, true);
}

bool AnswerReader::isRows(const AmfValue &answer)
{
    return answer.isArray();
}

QList<AmfValue> AnswerReader::rows(const AmfValue &answer)
{
    const auto array = answer.array();
    return array ? array->dense : QList<AmfValue>();
}

QString AnswerReader::text(const AmfValue &answer)
{
    switch (answer.type()) {
    case AmfValue::Type::String:
    case AmfValue::Type::Xml:
    case AmfValue::Type::XmlDocument:
        return answer.toString();
    case AmfValue::Type::Integer:
    case AmfValue::Type::Double:
        return NumberText::toText(answer.toDouble());
    case AmfValue::Type::Boolean:
        return answer.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return {};
    }
}

AmfValue AnswerReader::asNumber(const AmfValue &value)
{
    const double d = isScalarNumberLike(value) ? NumberText::fromText(text(value)) : std::nan("");
    // The number read from the word "true" or "false" is dropped; a boolean becomes 1 or 0.
    if (value.type() == AmfValue::Type::Boolean)
        return AmfValue(value.toBool() ? 1 : 0);
    // The finite test must come first, as casting NaN or infinity to an integer is undefined. The
    // limit stays below 2^53, about 9.007e15, up to which doubles hold every integer exactly. So
    // 5.0 becomes the integer 5, while 5.5 stays a double.
    if (std::isfinite(d) && d == std::floor(d) && std::abs(d) < 9.0e15)
        return AmfValue(qint64(d));
    return AmfValue(d);
}

bool AnswerReader::looselyEqual(const AmfValue &a, const AmfValue &b)
{
    // A missing id must never match another missing one (two rows without
    // an owner are not the same user's).
    if (isNullish(a) || isNullish(b))
        return false;
    // This must precede the numeric branch: the texts "1" and "01" differ, even where both read as
    // the same number.
    if (isText(a) && isText(b))
        return a.toString() == b.toString();
    if (isScalarNumberLike(a) && isScalarNumberLike(b))
        return numberOf(a) == numberOf(b); // NaN equals nothing
    if (a.isArray() && b.isArray())
        return a.array() == b.array();
    if (a.isObject() && b.isObject())
        return a.object() == b.object();
    return a == b;
}
