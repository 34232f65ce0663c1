#pragma once

#include <QByteArray>
#include <QString>

// A cursor over received bytes that never reads past their end: every read
// checks the remaining length first and raises AmfFormatError otherwise.
class AmfInput
{
public:
    explicit AmfInput(const QByteArray &bytes)
        : m_bytes(bytes)
    {
    }

    qsizetype remaining() const { return m_bytes.size() - m_pos; }
    bool atEnd() const { return remaining() == 0; }

    quint8 readU8();
    quint16 readU16();
    quint32 readU32();
    double readDouble();
    QByteArray readBytes(qsizetype count);
    QString readUtf8(qsizetype count);
    // Raises unless count more bytes are there; for lengths read off the wire.
    void require(qsizetype count) const;

private:
    const QByteArray m_bytes;
    qsizetype m_pos = 0;
};
