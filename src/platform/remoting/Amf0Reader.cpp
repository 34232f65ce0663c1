/*
 * Decodes AMF0 by reading one marker byte and then the content that marker calls for, recursing
 * for members and elements. All reads advance the shared AmfInput, so the order of calls is the
 * order on the wire. Objects and arrays enter a reference table that lives as long as the reader,
 * which lets a later value refer to an earlier one by index.
 */
#include "platform/remoting/Amf0Reader.h"

#include "platform/remoting/Amf3Reader.h"
#include "platform/remoting/AmfArray.h"
#include "platform/remoting/AmfFormatError.h"
#include "platform/remoting/AmfInput.h"
#include "platform/remoting/AmfObject.h"

namespace {
namespace Marker {
constexpr quint8 Number = 0x00;
constexpr quint8 Boolean = 0x01;
constexpr quint8 String = 0x02;
constexpr quint8 Object = 0x03;
constexpr quint8 Null = 0x05;
constexpr quint8 Undefined = 0x06;
constexpr quint8 Reference = 0x07;
constexpr quint8 EcmaArray = 0x08;
constexpr quint8 ObjectEnd = 0x09;
constexpr quint8 StrictArray = 0x0A;
constexpr quint8 Date = 0x0B;
constexpr quint8 LongString = 0x0C;
constexpr quint8 Unsupported = 0x0D;
constexpr quint8 XmlDocument = 0x0F;
constexpr quint8 TypedObject = 0x10;
constexpr quint8 AvmPlus = 0x11;
}
}

AmfValue Amf0Reader::readValue()
{
    return readValueAt(0);
}

QString Amf0Reader::readShortString()
{
    return m_in.readUtf8(m_in.readU16());
}

// Reads name and value pairs until an empty name, which must be followed by the ObjectEnd byte. An
// empty name therefore cannot belong to a member.
void Amf0Reader::readMembers(AmfObject &object, int depth)
{
    for (;;) {
        const QString key = readShortString();
        if (key.isEmpty()) {
            if (m_in.readU8() != Marker::ObjectEnd)
                throw AmfFormatError("object without its end marker");
            return;
        }
        object.members.append({key, readValueAt(depth + 1)});
    }
}

AmfValue Amf0Reader::readValueAt(int depth)
{
    // The outermost value has depth 0, so depth 64 is still read and depth 65 is refused. This
    // bounds the recursion on hostile or broken input.
    if (depth > Amf3Reader::kMaxDepth)
        throw AmfFormatError("values nested too deeply");
    const quint8 marker = m_in.readU8();
    switch (marker) {
    case Marker::Number:
        return AmfValue::number(m_in.readDouble());
    case Marker::Boolean:
        return m_in.readU8() != 0;
    case Marker::String:
        return readShortString();
    case Marker::LongString:
        return m_in.readUtf8(qsizetype(m_in.readU32()));
    case Marker::XmlDocument:
        return AmfValue::xml(m_in.readUtf8(qsizetype(m_in.readU32())), true);
    case Marker::Null:
        return nullptr;
    case Marker::Undefined:
    case Marker::Unsupported:
        return {};
    case Marker::Date: {
        const double ms = m_in.readDouble();
        m_in.readU16(); // time zone, unused by the format's writers
        return AmfValue::date(ms);
    }
    case Marker::Reference: {
        return m_objects.resolve(m_in.readU16());
    }
    case Marker::Object:
    case Marker::TypedObject: {
        // The slot is taken before the members are read, because indexes follow the order in which
        // objects begin. An outer object gets 0 and the first object inside it 1.
        const int slot = m_objects.reserve();
        auto object = std::make_shared<AmfObject>();
        if (marker == Marker::TypedObject)
            object->className = readShortString();
        readMembers(*object, depth);
        return m_objects.fill(slot, AmfValue(object));
    }
    case Marker::EcmaArray: {
        const int slot = m_objects.reserve();
        m_in.readU32(); // a count hint only; the end marker ends the array
        // The members are collected in a temporary object so that readMembers serves both cases;
        // only its member list is kept.
        AmfObject members;
        readMembers(members, depth);
        auto array = std::make_shared<AmfArray>();
        array->associative = members.members;
        return m_objects.fill(slot, AmfValue(array));
    }
    case Marker::StrictArray: {
        const int slot = m_objects.reserve();
        const qsizetype count = qsizetype(m_in.readU32());
        // Each element takes at least its marker byte, so a count above the bytes left cannot be
        // true. Checking here keeps a count such as 0xFFFFFFFF from sizing the reserve below.
        m_in.require(count);
        auto array = std::make_shared<AmfArray>();
        array->dense.reserve(count);
        for (qsizetype i = 0; i < count; ++i)
            array->dense.append(readValueAt(depth + 1));
        return m_objects.fill(slot, AmfValue(array));
    }
    // The current depth is handed on, so both formats together share one nesting limit.
    case Marker::AvmPlus:
        // Each switch to AMF3 starts fresh reference tables.
        return Amf3Reader(m_in, depth).readValue();
    default:
        throw AmfFormatError("unknown AMF0 type marker");
    }
}
