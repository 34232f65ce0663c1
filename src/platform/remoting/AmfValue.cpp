/*
 * Builds, compares, converts and prints a value held as a type tag plus a variant. Constructors
 * and factories set the two together, and accessors check the tag before taking the variant's
 * content, so asking for the wrong type gives a default instead of an exception. Some tags share a
 * storage type: dates are held as doubles and XML as strings. Comparison and variant conversion
 * walk arrays and objects recursively, down to a depth limit.
 */
#include "platform/remoting/AmfValue.h"

#include <cmath>
#include <ostream>

#include "platform/remoting/AmfArray.h"
#include "platform/remoting/AmfObject.h"
#include "utility/NumberText.h"

namespace {
// Guards the deep walks against values nested without end.
constexpr int kMaxWalkDepth = 256;
}

AmfValue::AmfValue(std::nullptr_t)
    : m_type(Type::Null)
{
}

AmfValue::AmfValue(bool value)
    : m_type(Type::Boolean)
    , m_data(value)
{
}

// Goes through the range test too, since an int can hold more than the 29 bits of an AMF3 integer.
AmfValue::AmfValue(int value)
    : AmfValue(qint64(value))
{
}

AmfValue::AmfValue(qint64 value)
{
    // The range runs from -268435456 to 268435455, so 268435456 is already stored as a double.
    if (value >= kIntegerMin && value <= kIntegerMax) {
        m_type = Type::Integer;
        m_data = qint32(value);
    } else {
        m_type = Type::Double;
        m_data = double(value);
    }
}

// 3.0 becomes the integer 3, while 3.5 stays a double. NaN equals nothing, so it fails the first
// test, and infinity fails the range test; both stay doubles. The range test must come before the
// cast, which is undefined for a double that does not fit a qint32.
AmfValue::AmfValue(double value)
{
    // -0 keeps its sign only as a double.
    if (std::floor(value) == value && value >= kIntegerMin && value <= kIntegerMax
        && !(value == 0 && std::signbit(value))) {
        m_type = Type::Integer;
        m_data = qint32(value);
    } else {
        m_type = Type::Double;
        m_data = value;
    }
}

AmfValue::AmfValue(const QString &value)
    : m_type(Type::String)
    , m_data(value)
{
}

// Without this overload a string literal would turn into a boolean, because C++ prefers the
// built-in pointer-to-bool conversion over one through QString.
AmfValue::AmfValue(const char *utf8)
    : AmfValue(QString::fromUtf8(utf8))
{
}

AmfValue::AmfValue(std::shared_ptr<AmfArray> array)
{
    // A null pointer becomes the Null type. A value tagged Array therefore holds a real array,
    // which the walks below rely on when they dereference it unchecked.
    if (array) {
        m_type = Type::Array;
        m_data = std::move(array);
    } else {
        m_type = Type::Null;
    }
}

AmfValue::AmfValue(std::shared_ptr<AmfObject> object)
{
    // The same rule as for arrays: the Object tag implies a non-null pointer.
    if (object) {
        m_type = Type::Object;
        m_data = std::move(object);
    } else {
        m_type = Type::Null;
    }
}

AmfValue AmfValue::integer(qint32 value)
{
    // Sets the tag directly, with no range test, so the value stays an Integer whatever its size.
    AmfValue v;
    v.m_type = Type::Integer;
    v.m_data = value;
    return v;
}

AmfValue AmfValue::number(double value)
{
    // number(2) stays a Double, whereas AmfValue(2.0) becomes an Integer, and the two compare
    // unequal.
    AmfValue v;
    v.m_type = Type::Double;
    v.m_data = value;
    return v;
}

AmfValue AmfValue::date(double msSinceEpoch)
{
    AmfValue v = number(msSinceEpoch);
    v.m_type = Type::Date;
    return v;
}

AmfValue AmfValue::xml(const QString &text, bool document)
{
    // The string constructor stores the text; just the tag changes, so toString() reads all three
    // text types alike.
    AmfValue v(text);
    v.m_type = document ? Type::XmlDocument : Type::Xml;
    return v;
}

AmfValue AmfValue::byteArray(const QByteArray &bytes)
{
    AmfValue v;
    v.m_type = Type::ByteArray;
    v.m_data = bytes;
    return v;
}

AmfValue AmfValue::list(const QList<AmfValue> &items)
{
    return AmfValue(std::make_shared<AmfArray>(items));
}

bool AmfValue::toBool() const
{
    return m_type == Type::Boolean && std::get<bool>(m_data);
}

double AmfValue::toDouble() const
{
    if (m_type == Type::Integer)
        return std::get<qint32>(m_data);
    if (m_type == Type::Double || m_type == Type::Date)
        return std::get<double>(m_data);
    return std::nan("");
}

qint32 AmfValue::toInteger() const
{
    return m_type == Type::Integer ? std::get<qint32>(m_data) : 0;
}

QString AmfValue::toString() const
{
    if (m_type == Type::String || m_type == Type::Xml || m_type == Type::XmlDocument)
        return std::get<QString>(m_data);
    return {};
}

QByteArray AmfValue::toByteArray() const
{
    return m_type == Type::ByteArray ? std::get<QByteArray>(m_data) : QByteArray();
}

std::shared_ptr<AmfArray> AmfValue::array() const
{
    return m_type == Type::Array ? std::get<std::shared_ptr<AmfArray>>(m_data) : nullptr;
}

std::shared_ptr<AmfObject> AmfValue::object() const
{
    return m_type == Type::Object ? std::get<std::shared_ptr<AmfObject>>(m_data) : nullptr;
}

AmfValue AmfValue::operator[](const QString &name) const
{
    // Any value but an object gives undefined, so lookups can be chained: v["a"]["b"] is undefined
    // when "a" is missing.
    const auto o = object();
    return o ? o->value(name) : AmfValue();
}

bool AmfValue::operator==(const AmfValue &other) const
{
    return deepEquals(other, 0);
}

// The depth is 0 at the outermost value and grows by one per nesting level. Content below level
// 256 counts as unequal, unless both sides share an array or object further up, where the walk
// ends early.
bool AmfValue::deepEquals(const AmfValue &other, int depth) const
{
    if (m_type != other.m_type)
        return false;
    if (depth > kMaxWalkDepth)
        return false;
    switch (m_type) {
    case Type::Undefined:
    case Type::Null:
        return true;
    case Type::Array: {
        const auto a = array(), b = other.array();
        // Copies of a value share the array, so they are equal without a walk.
        if (a == b)
            return true;
        // Equal sizes are checked first because the loops index both sides with the same i.
        if (a->dense.size() != b->dense.size() || a->associative.size() != b->associative.size())
            return false;
        for (qsizetype i = 0; i < a->dense.size(); ++i)
            if (!a->dense[i].deepEquals(b->dense[i], depth + 1))
                return false;
        // Entries are compared by position, so the same names and values in another order are
        // unequal.
        for (qsizetype i = 0; i < a->associative.size(); ++i)
            if (a->associative[i].first != b->associative[i].first
                || !a->associative[i].second.deepEquals(b->associative[i].second, depth + 1))
                return false;
        return true;
    }
    case Type::Object: {
        const auto a = object(), b = other.object();
        if (a == b)
            return true;
        if (a->className != b->className || a->isDynamic != b->isDynamic || a->sealedCount != b->sealedCount
            || a->members.size() != b->members.size())
            return false;
        // Member order counts here as well, as it does on the wire.
        for (qsizetype i = 0; i < a->members.size(); ++i)
            if (a->members[i].first != b->members[i].first
                || !a->members[i].second.deepEquals(b->members[i].second, depth + 1))
                return false;
        return true;
    }
    case Type::Double:
    case Type::Date: {
        const double x = std::get<double>(m_data), y = std::get<double>(other.m_data);
        // NaN matches NaN here, so a value always equals its own copy. Zero and -0 compare equal,
        // although they differ on the wire.
        return x == y || (std::isnan(x) && std::isnan(y));
    }
    default:
        // The tags match by now, so both variants hold the same alternative and this compares
        // their contents.
        return m_data == other.m_data;
    }
}

QVariant AmfValue::toVariant() const
{
    // One table serves the whole conversion. With 30 arrays nested so that each holds the next one
    // twice, there are about a billion paths but just 30 conversions. Addresses are usable as keys
    // because this value keeps its arrays and objects alive meanwhile.
    QHash<const void *, QVariant> converted;
    return toVariant(0, converted);
}

QVariant AmfValue::toVariant(int depth, QHash<const void *, QVariant> &converted) const
{
    if (depth > kMaxWalkDepth)
        return {};
    switch (m_type) {
    case Type::Undefined:
    case Type::Null:
        return {};
    case Type::Boolean:
        return std::get<bool>(m_data);
    case Type::Integer:
        return int(std::get<qint32>(m_data));
    case Type::Double:
    case Type::Date:
        return std::get<double>(m_data);
    case Type::String:
    case Type::Xml:
    case Type::XmlDocument:
        return std::get<QString>(m_data);
    case Type::ByteArray:
        return std::get<QByteArray>(m_data);
    case Type::Array:
    case Type::Object:
        break;
    }
    // A reply may share one array or object many times over (a few bytes of
    // references can stand for exponentially many paths); each is converted
    // once and its implicitly shared result reused.
    const void *identity
        = m_type == Type::Array ? static_cast<const void *>(array().get()) : static_cast<const void *>(object().get());
    const auto known = converted.constFind(identity);
    if (known != converted.constEnd())
        return *known;
    QVariant out;
    if (m_type == Type::Array) {
        QVariantList list;
        for (const auto &v : array()->dense)
            list.append(v.toVariant(depth + 1, converted));
        out = list;
    } else {
        QVariantMap map;
        // The map is sorted by name, so member order is lost. If a name occurs twice the later
        // member wins here, while AmfObject::value() returns the first.
        for (const auto &m : object()->members)
            map.insert(m.first, m.second.toVariant(depth + 1, converted));
        out = map;
    }
    // Entered after the contents are converted, so a value that contains itself is not found in
    // the table on the way down; the depth limit ends that walk.
    converted.insert(identity, out);
    return out;
}

QString AmfValue::debugText() const
{
    switch (m_type) {
    case Type::Undefined:
        return QStringLiteral("undefined");
    case Type::Null:
        return QStringLiteral("null");
    case Type::Boolean:
        return toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case Type::Integer:
        // The type is named in the text because 1 as an integer and 1 as a double are unequal, and
        // a failed test has to show why.
        return QStringLiteral("int ") + QString::number(toInteger());
    case Type::Double:
        return QStringLiteral("double ") + NumberText::toText(toDouble());
    case Type::Date:
        return QStringLiteral("date ") + NumberText::toText(toDouble());
    case Type::String:
    case Type::Xml:
    case Type::XmlDocument: {
        const QString s = toString();
        // A text of 41 characters shows its first 40 and then "...", while one of 40 is shown
        // whole.
        return QLatin1Char('"') + (s.size() > 40 ? s.left(40) + QStringLiteral("...") : s) + QLatin1Char('"');
    }
    case Type::ByteArray:
        return QStringLiteral("bytes[%1]").arg(toByteArray().size());
    case Type::Array: {
        QStringList parts;
        for (const auto &v : array()->dense)
            parts.append(v.debugText());
        for (const auto &m : array()->associative)
            parts.append(m.first + QLatin1Char('=') + m.second.debugText());
        // Dense items come first, then named entries: [int 1, int 2, a=true].
        return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    case Type::Object: {
        QStringList parts;
        for (const auto &m : object()->members)
            parts.append(m.first + QLatin1Char(':') + m.second.debugText());
        return object()->className + QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    }
    return {};
}

// GoogleTest finds this function by its name and argument type and uses it to print values in
// failed assertions.
void PrintTo(const AmfValue &value, std::ostream *os)
{
    *os << value.debugText().toStdString();
}
