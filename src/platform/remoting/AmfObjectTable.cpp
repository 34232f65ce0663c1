/*
 * Gives each object a slot before its contents are known and resolves references only to slots
 * that fill has completed.
 */
#include "platform/remoting/AmfObjectTable.h"

#include "platform/remoting/AmfFormatError.h"

int AmfObjectTable::reserve()
{
    m_values.append(AmfValue());
    // Both lists grow together, so one index serves both.
    m_done.push_back(false);
    return int(m_values.size() - 1);
}

AmfValue AmfObjectTable::fill(int slot, const AmfValue &value)
{
    m_values[slot] = value;
    m_done[size_t(slot)] = true;
    return value;
}

AmfValue AmfObjectTable::resolve(quint32 index) const
{
    if (index >= quint32(m_values.size()))
        throw AmfFormatError("object reference out of range");
    if (!m_done[index])
        throw AmfFormatError("cyclic object reference");
    return m_values[qsizetype(index)];
}
