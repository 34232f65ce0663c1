#pragma once

#include <QList>
#include <vector>

#include "platform/remoting/AmfValue.h"

// The decoders' table of objects by reference index. An object takes its
// index when it starts, as the formats count; a reference to one still being
// decoded (a cycle) is refused, so decoded values never form cycles.
class AmfObjectTable
{
public:
    int reserve();
    AmfValue fill(int slot, const AmfValue &value);
    // Raises AmfFormatError for an index out of range or a cycle.
    AmfValue resolve(quint32 index) const;

private:
    QList<AmfValue> m_values;
    std::vector<bool> m_done;
};
