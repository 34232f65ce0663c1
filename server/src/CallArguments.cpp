/*
 * Reads call arguments by position and converts them to what an operation asks for. All readers go
 * through at, which makes a position out of range look like an undefined value, and id builds on
 * number.
 */
#include "CallArguments.h"

#include <cmath>

#include "CallError.h"
#include "utility/NumberText.h"

namespace {
// Lives as long as the program, because at returns a reference to it.
const AmfValue kMissing;
}

const AmfValue &CallArguments::at(int index) const
{
    return index >= 0 && index < m_values.size() ? m_values[index] : kMissing;
}

QString CallArguments::text(int index, qsizetype maxLength) const
{
    const AmfValue &v = at(index);
    QString out;
    switch (v.type()) {
    case AmfValue::Type::Undefined:
    case AmfValue::Type::Null:
        return {};
    case AmfValue::Type::String:
        out = v.toString();
        break;
    case AmfValue::Type::Integer:
    case AmfValue::Type::Double:
        out = NumberText::toText(v.toDouble());
        break;
    case AmfValue::Type::Boolean:
        out = v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        break;
    default:
        throw CallError(CallError::kBadArgument, QStringLiteral("argument %1 is no text").arg(index + 1));
    }
    // Checked after the conversion, so the bound also covers the text of numbers and booleans.
    if (out.size() > maxLength)
        throw CallError(CallError::kBadArgument, QStringLiteral("argument %1 is too long").arg(index + 1));
    return out;
}

double CallArguments::number(int index) const
{
    const AmfValue &v = at(index);
    if (v.isNumber())
        return v.toDouble();
    if (v.isString() && v.toString().size() <= 64)
        return NumberText::fromText(v.toString());
    return std::nan("");
}

qint64 CallArguments::id(int index) const
{
    const double n = number(index);
    // NaN from number ends here as 0, as do "12.5" and -3. The upper limit lies just below 2^53
    // (about 9.007e15), so each whole number let through is exact as a double.
    if (!std::isfinite(n) || n < 1 || n > 9.0e15 || n != std::floor(n))
        return 0;
    return qint64(n);
}
