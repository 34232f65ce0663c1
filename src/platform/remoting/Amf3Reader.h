#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/remoting/AmfObjectTable.h"
#include "platform/remoting/AmfValue.h"

class AmfInput;

// Decodes AMF3 values with their string, object and traits reference tables.
// Rejects malformed input with AmfFormatError: lengths are checked against
// the bytes left before anything is allocated, nesting is bounded, and a
// reference to an object still being decoded (a cycle) is refused.
class Amf3Reader
{
public:
    static constexpr int kMaxDepth = 64;

    explicit Amf3Reader(AmfInput &input, int depth = 0)
        : m_in(input)
        , m_baseDepth(depth)
    {
    }

    AmfValue readValue();

    // The 29-bit unsigned integer of the format, 1 to 4 bytes.
    static quint32 readU29(AmfInput &input);

private:
    struct Traits {
        QString className;
        bool dynamic = false;
        bool externalizable = false;
        QStringList sealed;
    };

    AmfValue readValueAt(int depth);
    QString readString();
    AmfValue readArray(int depth);
    AmfValue readObject(int depth);
    AmfValue readExternalizable(const Traits &traits, int depth);

    AmfInput &m_in;
    int m_baseDepth;
    QStringList m_strings;
    AmfObjectTable m_objects;
    QList<Traits> m_traits;
};
