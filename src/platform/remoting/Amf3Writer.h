#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include "platform/remoting/AmfValue.h"

// Encodes AMF3 values, sharing repeated strings, objects and traits through
// the format's reference tables. Raises AmfFormatError for what the format
// cannot carry (a text longer than 2^28 - 1 bytes, nesting beyond the limit).
class Amf3Writer
{
public:
    static constexpr int kMaxDepth = 64;

    void writeValue(const AmfValue &value);
    const QByteArray &bytes() const { return m_out; }

    static void writeU29(QByteArray &out, quint32 value);

private:
    void write(const AmfValue &value, int depth);
    void writeString(const QString &text);
    void writeLength(qsizetype length); // the U29 of an inline value: length << 1 | 1
    bool writeReferenceIfKnown(const void *identity);
    void writeArray(const AmfValue &value, int depth);
    void writeObject(const AmfValue &value, int depth);
    void writeDouble(double value);

    QByteArray m_out;
    QHash<QString, int> m_strings;
    QHash<const void *, int> m_objects;
    int m_objectCount = 0;
    QHash<QString, int> m_traits;
};
