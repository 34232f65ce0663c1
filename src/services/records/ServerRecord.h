#pragma once

#include <QString>
#include <memory>

#include "platform/remoting/AmfValue.h"

class AmfObject;

// One answer row of the server: its upper-case fields as they were sent,
// each keeping its type. A record shares its row: records made from the
// same row see each other's changes, and screens may add fields of their own.
class ServerRecord
{
public:
    ServerRecord(); // an empty row
    explicit ServerRecord(const AmfValue &row); // a row that is no object reads as empty

    AmfValue value(const QString &field) const; // undefined when missing
    QString text(const QString &field) const;   // AnswerReader::text of the field
    void setValue(const QString &field, const AmfValue &value);
    bool has(const QString &field) const;

    AmfValue row() const;
    bool isSameRow(const ServerRecord &other) const { return m_row == other.m_row; }

private:
    std::shared_ptr<AmfObject> m_row;
};
