/*
 * Turns an envelope into bytes and back. Both directions go through the same sequence: version,
 * counted headers, counted bodies. Encoding writes each value behind its byte length, while
 * decoding reads that length and lets the value reader find the end itself.
 */
#include "platform/remoting/AmfPacket.h"

#include "platform/remoting/Amf0Reader.h"
#include "platform/remoting/Amf3Writer.h"
#include "platform/remoting/AmfArray.h"
#include "platform/remoting/AmfFormatError.h"
#include "platform/remoting/AmfInput.h"

namespace {
constexpr quint8 kAmf0StrictArray = 0x0A;
constexpr quint8 kAmf0AvmPlus = 0x11;

void appendU16(QByteArray &out, quint16 v)
{
    // High byte first: 0x1234 goes out as 12 34.
    out.append(char(v >> 8));
    out.append(char(v & 0xFF));
}

void appendU32(QByteArray &out, quint32 v)
{
    appendU16(out, quint16(v >> 16));
    appendU16(out, quint16(v & 0xFFFF));
}

void appendShortString(QByteArray &out, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // The prefix has 16 bits and counts UTF-8 bytes, not characters, so 65535 bytes is the longest
    // name that fits.
    if (utf8.size() > 0xFFFF)
        throw AmfFormatError("envelope name too long");
    appendU16(out, quint16(utf8.size()));
    out.append(utf8);
}

QByteArray avmPlus(const AmfValue &value)
{
    Amf3Writer writer;
    writer.writeValue(value);
    return char(kAmf0AvmPlus) + writer.bytes();
}

QByteArray encodeValue(const AmfValue &value)
{
    const auto array = value.array();
    // A strict array holds just a count and its values. An array with associative entries would
    // lose them there, so it goes out whole as one AMF3 value.
    if (!array || !array->associative.isEmpty())
        return avmPlus(value);
    QByteArray out(1, char(kAmf0StrictArray));
    // A list of two items starts 0A 00 00 00 02, and each item follows as 11 and its AMF3 bytes.
    appendU32(out, quint32(array->dense.size()));
    for (const auto &v : array->dense)
        out.append(avmPlus(v));
    return out;
}

void appendWithLength(QByteArray &out, const QByteArray &value)
{
    // The length comes first on the wire, so the value has to be fully encoded before it can be
    // appended.
    appendU32(out, quint32(value.size()));
    out.append(value);
}
}

QByteArray AmfPacket::encode() const
{
    QByteArray out;
    appendU16(out, version);
    appendU16(out, quint16(headers.size()));
    for (const auto &h : headers) {
        appendShortString(out, h.name);
        out.append(char(h.mustUnderstand ? 1 : 0));
        appendWithLength(out, encodeValue(h.value));
    }
    appendU16(out, quint16(bodies.size()));
    for (const auto &b : bodies) {
        appendShortString(out, b.target);
        appendShortString(out, b.response);
        appendWithLength(out, encodeValue(b.value));
    }
    return out;
}

AmfPacket AmfPacket::decode(const QByteArray &bytes)
{
    AmfInput in(bytes);
    AmfPacket packet;
    packet.version = in.readU16();
    if (packet.version != 0 && packet.version != 3)
        throw AmfFormatError("not an AMF packet");
    const quint16 headerCount = in.readU16();
    for (quint16 i = 0; i < headerCount; ++i) {
        Header h;
        h.name = in.readUtf8(in.readU16());
        h.mustUnderstand = in.readU8() != 0;
        in.readU32(); // length, may be -1 (unknown); the value delimits itself
        h.value = Amf0Reader(in).readValue();
        packet.headers.append(h);
    }
    const quint16 bodyCount = in.readU16();
    for (quint16 i = 0; i < bodyCount; ++i) {
        Body b;
        b.target = in.readUtf8(in.readU16());
        b.response = in.readUtf8(in.readU16());
        in.readU32();
        b.value = Amf0Reader(in).readValue();
        packet.bodies.append(b);
    }
    return packet;
}
