/*
 * Decodes AMF3 by marker, with most contents led by a U29 whose low bit tells an inline value from
 * a table reference. Strings, objects and traits have separate tables, filled in the order the
 * items appear on the wire; an entry added too early, too late or not at all shifts every later
 * index. The tables last as long as the reader, across calls of readValue.
 */
#include "platform/remoting/Amf3Reader.h"

#include "platform/remoting/Amf3Markers.h"
#include "platform/remoting/AmfArray.h"
#include "platform/remoting/AmfFormatError.h"
#include "platform/remoting/AmfInput.h"
#include "platform/remoting/AmfObject.h"

// The first three bytes give 7 bits each, with the high bit meaning that another byte follows; a
// fourth byte gives all 8, making 29. For example, 0x81 0x00 gives (1 << 7) | 0 = 128.
quint32 Amf3Reader::readU29(AmfInput &input)
{
    quint32 result = 0;
    for (int i = 0; i < 3; ++i) {
        const quint8 b = input.readU8();
        if (!(b & 0x80))
            return (result << 7) | b;
        result = (result << 7) | (b & 0x7F);
    }
    return (result << 8) | input.readU8();
}

// Starts at the depth given to the constructor, so values embedded in AMF0 count the levels
// already open around them.
AmfValue Amf3Reader::readValue()
{
    return readValueAt(m_baseDepth);
}

AmfValue Amf3Reader::readValueAt(int depth)
{
    if (depth > kMaxDepth)
        throw AmfFormatError("values nested too deeply");
    const quint8 marker = m_in.readU8();
    switch (marker) {
    case Amf3Marker::Undefined:
        return {};
    case Amf3Marker::Null:
        return nullptr;
    case Amf3Marker::False:
        return false;
    case Amf3Marker::True:
        return true;
    case Amf3Marker::Integer: {
        quint32 u = readU29(m_in);
        // Fills the three bits above the 29-bit value with the sign: 0x1FFFFFFF becomes
        // 0xFFFFFFFF, which is -1, while 0x0FFFFFFF stays positive.
        if (u & 0x10000000) // sign bit of the 29-bit value
            u |= 0xE0000000;
        return AmfValue::integer(qint32(u));
    }
    case Amf3Marker::Double:
        return AmfValue::number(m_in.readDouble());
    case Amf3Marker::String:
        return readString();
    case Amf3Marker::Xml:
    case Amf3Marker::XmlDocument:
    case Amf3Marker::ByteArray:
    case Amf3Marker::Date: {
        // A clear low bit makes the rest an object table index. Otherwise the rest is the byte
        // length, except for a date, where it is ignored.
        const quint32 u = readU29(m_in);
        if (!(u & 1))
            return m_objects.resolve(u >> 1);
        AmfValue value;
        if (marker == Amf3Marker::Date) {
            value = AmfValue::date(m_in.readDouble());
        } else {
            const QByteArray bytes = m_in.readBytes(qsizetype(u >> 1));
            value = marker == Amf3Marker::ByteArray
                ? AmfValue::byteArray(bytes)
                : AmfValue::xml(QString::fromUtf8(bytes), marker == Amf3Marker::XmlDocument);
        }
        // These values contain no others, so taking the slot after reading still gives the right
        // index.
        m_objects.fill(m_objects.reserve(), value);
        return value;
    }
    case Amf3Marker::Array:
        return readArray(depth);
    case Amf3Marker::Object:
        return readObject(depth);
    default:
        throw AmfFormatError("unknown AMF3 type marker");
    }
}

// Serves string values, member names and class names alike, so all of them share one table. An
// inline length of 0 yields the empty string that ends a list of names.
QString Amf3Reader::readString()
{
    const quint32 u = readU29(m_in);
    if (!(u & 1)) {
        const quint32 index = u >> 1;
        if (index >= quint32(m_strings.size()))
            throw AmfFormatError("string reference out of range");
        return m_strings[qsizetype(index)];
    }
    QString s = m_in.readUtf8(qsizetype(u >> 1));
    // The empty string is never entered in the table.
    if (!s.isEmpty())
        m_strings.append(s);
    return s;
}

// The dense count comes first on the wire, but the named pairs up to an empty key precede the
// dense elements.
AmfValue Amf3Reader::readArray(int depth)
{
    const quint32 u = readU29(m_in);
    if (!(u & 1))
        return m_objects.resolve(u >> 1);
    const qsizetype denseCount = qsizetype(u >> 1);
    // Reserved before the contents are read, since nested objects take the following indexes.
    const int slot = m_objects.reserve();
    auto array = std::make_shared<AmfArray>();
    for (;;) {
        const QString key = readString();
        if (key.isEmpty())
            break;
        array->associative.append({key, readValueAt(depth + 1)});
    }
    // Every value takes at least one byte, so a count beyond the bytes left
    // is a lie and must not size an allocation.
    m_in.require(denseCount);
    array->dense.reserve(denseCount);
    for (qsizetype i = 0; i < denseCount; ++i)
        array->dense.append(readValueAt(depth + 1));
    AmfValue value(array);
    m_objects.fill(slot, value);
    return value;
}

// The low bits of the header are flags: 1 for an inline object, 2 for inline traits, 4 for
// externalizable, 8 for dynamic. A header of 27 (16 + 8 + 2 + 1) thus means new dynamic traits
// with 27 >> 4 = 1 sealed name.
AmfValue Amf3Reader::readObject(int depth)
{
    const quint32 u = readU29(m_in);
    if (!(u & 1))
        return m_objects.resolve(u >> 1);
    Traits traits;
    if (!(u & 2)) {
        const quint32 index = u >> 2;
        if (index >= quint32(m_traits.size()))
            throw AmfFormatError("traits reference out of range");
        traits = m_traits[qsizetype(index)];
    } else {
        traits.externalizable = u & 4;
        traits.dynamic = u & 8;
        const qsizetype sealedCount = qsizetype(u >> 4);
        traits.className = readString();
        // Each name takes at least one byte, so this bounds the loop by the input left.
        m_in.require(sealedCount);
        for (qsizetype i = 0; i < sealedCount; ++i)
            traits.sealed.append(readString());
        // Entered before the member values are read, because a nested object may already refer to
        // these traits.
        m_traits.append(traits);
    }
    if (traits.externalizable)
        return readExternalizable(traits, depth);

    const int slot = m_objects.reserve();
    auto object = std::make_shared<AmfObject>(traits.className);
    object->isDynamic = traits.dynamic;
    object->sealedCount = int(traits.sealed.size());
    // Needed also for traits taken from the table: a short reference can name a long sealed list,
    // and each value still needs at least one byte.
    m_in.require(traits.sealed.size());
    for (const QString &name : traits.sealed)
        object->members.append({name, readValueAt(depth + 1)});
    // Dynamic members follow the sealed values as name and value pairs, ended by an empty name.
    if (traits.dynamic) {
        for (;;) {
            const QString key = readString();
            if (key.isEmpty())
                break;
            object->members.append({key, readValueAt(depth + 1)});
        }
    }
    AmfValue value(object);
    m_objects.fill(slot, value);
    return value;
}

AmfValue Amf3Reader::readExternalizable(const Traits &traits, int depth)
{
    // Only classes whose content is one AMF3 value can be read; any other
    // has a private layout of unknown length.
    if (traits.className != QLatin1String(FlexClass::ArrayCollection)
        && traits.className != QLatin1String(FlexClass::ObjectProxy))
        throw AmfFormatError("unsupported externalizable class");
    // The wrapper takes a slot of its own ahead of its inner value. Both slots end up with the
    // inner value, so a reference to the wrapper also yields the content without it.
    const int slot = m_objects.reserve();
    AmfValue inner = readValueAt(depth + 1);
    m_objects.fill(slot, inner);
    return inner;
}
