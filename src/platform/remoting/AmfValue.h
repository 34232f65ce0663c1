#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>
#include <variant>

class AmfArray;
class AmfObject;

// One AMF value as it travels. Decoded values keep their wire type (an
// integer stays an integer, a text a text), so an id sent back "as received"
// goes out exactly as it came. Arrays and objects are shared: copying a value
// passes the same array or object, as the wire's reference tables do.
class AmfValue
{
public:
    enum class Type {
        Undefined,
        Null,
        Boolean,
        Integer,
        Double,
        String,
        Xml,
        XmlDocument,
        Date,
        Array,
        Object,
        ByteArray
    };

    // The AMF3 integer range: 29 bits, signed.
    static constexpr qint32 kIntegerMin = -(1 << 28);
    static constexpr qint32 kIntegerMax = (1 << 28) - 1;

    AmfValue() = default; // undefined
    AmfValue(std::nullptr_t);
    AmfValue(bool value);
    // Numbers as a script would send them: a whole value within the AMF3
    // integer range travels as an integer, any other as a double.
    AmfValue(int value);
    AmfValue(qint64 value);
    AmfValue(double value);
    AmfValue(const QString &value);
    AmfValue(const char *utf8);
    AmfValue(std::shared_ptr<AmfArray> array);
    AmfValue(std::shared_ptr<AmfObject> object);

    // Exact wire types, for decoders and for tests that pin a type.
    static AmfValue integer(qint32 value);
    static AmfValue number(double value); // always a double
    static AmfValue date(double msSinceEpoch);
    static AmfValue xml(const QString &text, bool document = false);
    static AmfValue byteArray(const QByteArray &bytes);
    static AmfValue list(const QList<AmfValue> &items);

    Type type() const { return m_type; }
    bool isNull() const { return m_type == Type::Null; }
    bool isUndefined() const { return m_type == Type::Undefined; }
    bool isNumber() const { return m_type == Type::Integer || m_type == Type::Double; }
    bool isString() const { return m_type == Type::String; }
    bool isArray() const { return m_type == Type::Array; }
    bool isObject() const { return m_type == Type::Object; }

    bool toBool() const; // the boolean itself; false for other types
    double toDouble() const; // numbers and dates; NaN for other types
    qint32 toInteger() const; // the integer itself; 0 for other types
    QString toString() const; // strings and XML texts; "" for other types
    QByteArray toByteArray() const; // byte arrays; empty for other types
    std::shared_ptr<AmfArray> array() const; // null unless an array
    std::shared_ptr<AmfObject> object() const; // null unless an object

    // Field of an object (dynamic or sealed), or undefined.
    AmfValue operator[](const QString &name) const;

    // Deep comparison that also compares wire types (1 and 1.0 differ).
    bool operator==(const AmfValue &other) const;
    bool operator!=(const AmfValue &other) const { return !(*this == other); }

    // For layouts: objects become QVariantMap, arrays QVariantList (dense
    // part), null a null QVariant; integers stay int, doubles double.
    QVariant toVariant() const;

    // Short description for test failures; texts are shortened.
    QString debugText() const;

private:
    bool deepEquals(const AmfValue &other, int depth) const;
    QVariant toVariant(int depth, QHash<const void *, QVariant> &converted) const;

    Type m_type = Type::Undefined;
    std::variant<std::monostate, bool, qint32, double, QString, QByteArray, std::shared_ptr<AmfArray>,
                 std::shared_ptr<AmfObject>>
        m_data;
};

void PrintTo(const AmfValue &value, std::ostream *os);
