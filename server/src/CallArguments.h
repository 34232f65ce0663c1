#pragma once

#include <QList>
#include <QString>

#include "platform/remoting/AmfValue.h"

// The positional arguments of one call, read with the bound each one has.
// A missing argument reads as empty; one of a kind the operation cannot use,
// or longer than its bound, raises a CallError.
class CallArguments
{
public:
    explicit CallArguments(QList<AmfValue> values)
        : m_values(std::move(values))
    {
    }

    const AmfValue &at(int index) const;
    int size() const { return int(m_values.size()); }

    // Texts as sent; numbers as their shortest text; null and missing as "".
    QString text(int index, qsizetype maxLength) const;
    // An id sent as a number or as a number text; 0 when it names nothing.
    qint64 id(int index) const;
    // A number sent as a number or as a number text; NaN otherwise.
    double number(int index) const;

private:
    QList<AmfValue> m_values;
};
