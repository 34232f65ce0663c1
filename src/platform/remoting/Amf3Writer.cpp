/*
 * Encodes values into one growing buffer, recursing through arrays and objects. Strings, objects
 * and traits are numbered as they are first written, and a repeat is sent as its number. The
 * numbering has to match what a reader counts, so each table entry is made at the same point at
 * which Amf3Reader makes its own. The tables and the buffer carry over between calls of
 * writeValue, which makes the calls on one writer a single stream.
 */
#include "platform/remoting/Amf3Writer.h"

#include <cstring>

#include "platform/remoting/Amf3Markers.h"
#include "platform/remoting/AmfArray.h"
#include "platform/remoting/AmfFormatError.h"
#include "platform/remoting/AmfObject.h"

namespace {
constexpr quint32 kU29Max = 0x1FFFFFFF;
// One bit of the U29 goes to the inline flag, which leaves 28 bits, or 268435455, for the length.
constexpr qsizetype kMaxInlineLength = qsizetype(kU29Max >> 1);
}

// Uses the shortest form, with the high bit set on each byte but the last. For example, 128
// becomes 0x81 0x00. In the four-byte form the last byte carries 8 bits, hence the shifts by 22,
// 15 and 8.
void Amf3Writer::writeU29(QByteArray &out, quint32 v)
{
    // Cuts a negative integer to its 29-bit two's complement: -1 becomes 0x1FFFFFFF and goes out
    // as four 0xFF bytes.
    v &= kU29Max;
    if (v < 0x80) {
        out.append(char(v));
    } else if (v < 0x4000) {
        out.append(char(((v >> 7) & 0x7F) | 0x80));
        out.append(char(v & 0x7F));
    } else if (v < 0x200000) {
        out.append(char(((v >> 14) & 0x7F) | 0x80));
        out.append(char(((v >> 7) & 0x7F) | 0x80));
        out.append(char(v & 0x7F));
    } else {
        out.append(char(((v >> 22) & 0x7F) | 0x80));
        out.append(char(((v >> 15) & 0x7F) | 0x80));
        out.append(char(((v >> 8) & 0x7F) | 0x80));
        out.append(char(v & 0xFF));
    }
}

void Amf3Writer::writeValue(const AmfValue &value)
{
    write(value, 0);
}

// Sends the highest byte first by shifting, so the result does not depend on the byte order of the
// host.
void Amf3Writer::writeDouble(double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int shift = 56; shift >= 0; shift -= 8)
        m_out.append(char((bits >> shift) & 0xFF));
}

// A length of 5 is written as 11, that is 5 << 1 with the inline bit set. The limit is checked
// before the cast, which could otherwise drop high bits.
void Amf3Writer::writeLength(qsizetype length)
{
    if (length > kMaxInlineLength)
        throw AmfFormatError("value too long for AMF3");
    writeU29(m_out, quint32(length << 1) | 1);
}

// Used for values, names and class names, which share one table. The length sent is that of the
// UTF-8 bytes, not of the QString.
void Amf3Writer::writeString(const QString &text)
{
    // The empty string has no table entry; it always goes inline.
    if (text.isEmpty()) {
        m_out.append(char(1));
        return;
    }
    const auto it = m_strings.constFind(text);
    if (it != m_strings.constEnd()) {
        writeU29(m_out, quint32(*it) << 1);
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    writeLength(utf8.size());
    m_out.append(utf8);
    // The size before the insertion is the new index, so the first string gets 0.
    m_strings.insert(text, int(m_strings.size()));
}

// Either writes a reference and returns true, or enters the identity under the next index and
// returns false, after which the caller must write the contents. Entering it first gives an outer
// object a lower index than its contents and also ends the recursion when an object contains
// itself.
bool Amf3Writer::writeReferenceIfKnown(const void *identity)
{
    const auto it = m_objects.constFind(identity);
    if (it != m_objects.constEnd()) {
        writeU29(m_out, quint32(*it) << 1);
        return true;
    }
    // The counter is used instead of the size of the hash because dates, XML and byte arrays take
    // indexes without an entry. After one date, the first array gets index 1.
    m_objects.insert(identity, m_objectCount++);
    return false;
}

void Amf3Writer::write(const AmfValue &value, int depth)
{
    if (depth > kMaxDepth)
        throw AmfFormatError("values nested too deeply");
    switch (value.type()) {
    case AmfValue::Type::Undefined:
        m_out.append(char(Amf3Marker::Undefined));
        return;
    case AmfValue::Type::Null:
        m_out.append(char(Amf3Marker::Null));
        return;
    case AmfValue::Type::Boolean:
        m_out.append(char(value.toBool() ? Amf3Marker::True : Amf3Marker::False));
        return;
    case AmfValue::Type::Integer: {
        const qint32 i = value.toInteger();
        // An integer outside the 29-bit range would lose its high bits in writeU29, so it travels
        // as a double.
        if (i < AmfValue::kIntegerMin || i > AmfValue::kIntegerMax) {
            m_out.append(char(Amf3Marker::Double));
            writeDouble(i);
        } else {
            m_out.append(char(Amf3Marker::Integer));
            writeU29(m_out, quint32(i));
        }
        return;
    }
    case AmfValue::Type::Double:
        m_out.append(char(Amf3Marker::Double));
        writeDouble(value.toDouble());
        return;
    case AmfValue::Type::String:
        m_out.append(char(Amf3Marker::String));
        writeString(value.toString());
        return;
    case AmfValue::Type::Date:
        // Dates, XML and byte arrays are values here: each takes a fresh slot
        // in the object table but is never sent by reference.
        m_out.append(char(Amf3Marker::Date));
        ++m_objectCount;
        // The bare inline flag; a date has no length to put in the remaining bits.
        m_out.append(char(1));
        writeDouble(value.toDouble());
        return;
    case AmfValue::Type::Xml:
    case AmfValue::Type::XmlDocument: {
        m_out.append(char(value.type() == AmfValue::Type::Xml ? Amf3Marker::Xml : Amf3Marker::XmlDocument));
        ++m_objectCount;
        const QByteArray utf8 = value.toString().toUtf8();
        writeLength(utf8.size());
        m_out.append(utf8);
        return;
    }
    case AmfValue::Type::ByteArray: {
        m_out.append(char(Amf3Marker::ByteArray));
        ++m_objectCount;
        const QByteArray bytes = value.toByteArray();
        writeLength(bytes.size());
        m_out.append(bytes);
        return;
    }
    case AmfValue::Type::Array:
        writeArray(value, depth);
        return;
    case AmfValue::Type::Object:
        writeObject(value, depth);
        return;
    }
}

// The order is fixed by the format: dense count, named pairs, an empty string, then the dense
// elements.
void Amf3Writer::writeArray(const AmfValue &value, int depth)
{
    const auto array = value.array();
    m_out.append(char(Amf3Marker::Array));
    if (writeReferenceIfKnown(array.get()))
        return;
    writeLength(array->dense.size());
    for (const auto &m : array->associative) {
        // An empty key would read as the end of the named pairs, and what follows would be decoded
        // as dense elements.
        if (m.first.isEmpty())
            throw AmfFormatError("empty key in an associative array");
        writeString(m.first);
        write(m.second, depth + 1);
    }
    writeString(QString());
    for (const auto &v : array->dense)
        write(v, depth + 1);
}

void Amf3Writer::writeObject(const AmfValue &value, int depth)
{
    const auto object = value.object();
    m_out.append(char(Amf3Marker::Object));
    if (writeReferenceIfKnown(object.get()))
        return;
    // The first sealedCount members are the sealed ones. The bound keeps the loops below inside
    // the member list even if the stored count is negative or too large.
    const int sealedCount = int(qBound(qsizetype(0), qsizetype(object->sealedCount), object->members.size()));
    QStringList sealed;
    for (int i = 0; i < sealedCount; ++i)
        sealed.append(object->members[i].first);
    // Objects share traits only if class name, dynamic flag and sealed names in order all agree.
    // The zero characters keep the names "ab", "c" apart from "a", "bc".
    const QString traitsKey
        = object->className + QChar(0) + QChar(object->isDynamic ? 'd' : 's') + QChar(0) + sealed.join(QChar(0));
    const auto it = m_traits.constFind(traitsKey);
    if (it != m_traits.constEnd()) {
        // Low bits 01 mean an inline object with traits by reference, so traits index 1 is written
        // as 5.
        writeU29(m_out, (quint32(*it) << 2) | 1);
    } else {
        if (sealedCount > (1 << 24))
            throw AmfFormatError("too many sealed members");
        // The 3 marks both object and traits as inline. One sealed member on a dynamic object
        // gives 16 + 8 + 3 = 27.
        writeU29(m_out, (quint32(sealedCount) << 4) | (object->isDynamic ? 8 : 0) | 3);
        writeString(object->className);
        for (const QString &name : sealed)
            writeString(name);
        // Entered before the values are written, so a nested object of the same shape can already
        // use the reference.
        m_traits.insert(traitsKey, int(m_traits.size()));
    }
    // Sealed values go out without names; the reader matches them by position to the names in the
    // traits.
    for (int i = 0; i < sealedCount; ++i)
        write(object->members[i].second, depth + 1);
    if (object->isDynamic) {
        for (qsizetype i = sealedCount; i < object->members.size(); ++i) {
            if (object->members[i].first.isEmpty())
                throw AmfFormatError("dynamic member without a name");
            writeString(object->members[i].first);
            write(object->members[i].second, depth + 1);
        }
        writeString(QString());
    }
}
