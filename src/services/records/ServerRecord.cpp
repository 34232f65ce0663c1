#include "services/records/ServerRecord.h"

#include "platform/remoting/AmfObject.h"
#include "services/AnswerReader.h"

ServerRecord::ServerRecord() : m_row(std::make_shared<AmfObject>()) {}

ServerRecord::ServerRecord(const AmfValue &row)
    : m_row(row.isObject() ? row.object() : std::make_shared<AmfObject>())
{
}

AmfValue ServerRecord::value(const QString &field) const
{
    return m_row->value(field);
}

QString ServerRecord::text(const QString &field) const
{
    return AnswerReader::text(value(field));
}

void ServerRecord::setValue(const QString &field, const AmfValue &value)
{
    m_row->setValue(field, value);
}

bool ServerRecord::has(const QString &field) const
{
    return m_row->contains(field);
}

AmfValue ServerRecord::row() const
{
    return AmfValue(m_row);
}
