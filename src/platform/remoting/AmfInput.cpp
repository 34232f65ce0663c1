/*
 * Reads big-endian numbers and byte runs from a buffer, moving one position forward. Reads pass
 * through require before they touch the bytes, so input that ends early raises AmfFormatError.
 */
#include "platform/remoting/AmfInput.h"

#include <cstring>

#include "platform/remoting/AmfFormatError.h"

void AmfInput::require(qsizetype count) const
{
    // The negative test also catches a 32-bit length that turned negative in a narrower qsizetype.
    if (count < 0 || count > remaining())
        throw AmfFormatError("reply ends early");
}

quint8 AmfInput::readU8()
{
    require(1);
    return quint8(m_bytes[m_pos++]);
}

quint16 AmfInput::readU16()
{
    // Read in a statement of its own, because C++ does not fix the order in which the operands of
    // | are evaluated.
    const quint16 hi = readU8();
    return quint16((hi << 8) | readU8());
}

quint32 AmfInput::readU32()
{
    const quint32 hi = readU16();
    return (hi << 16) | readU16();
}

double AmfInput::readDouble()
{
    require(8);
    quint64 bits = 0;
    for (int i = 0; i < 8; ++i)
        bits = (bits << 8) | quint8(m_bytes[m_pos++]);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

QByteArray AmfInput::readBytes(qsizetype count)
{
    require(count);
    QByteArray out = m_bytes.mid(m_pos, count);
    m_pos += count;
    return out;
}

QString AmfInput::readUtf8(qsizetype count)
{
    return QString::fromUtf8(readBytes(count));
}
