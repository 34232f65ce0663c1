#pragma once

#include "platform/remoting/AmfObjectTable.h"
#include "platform/remoting/AmfValue.h"

class AmfInput;

// Decodes the AMF0 values of a packet's headers and bodies, switching to
// AMF3 at the AVM+ marker. Bounded like Amf3Reader.
class Amf0Reader
{
public:
    explicit Amf0Reader(AmfInput &input)
        : m_in(input)
    {
    }

    AmfValue readValue();

private:
    AmfValue readValueAt(int depth);
    QString readShortString();
    void readMembers(AmfObject &object, int depth);

    AmfInput &m_in;
    AmfObjectTable m_objects;
};
