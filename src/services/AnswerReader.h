#pragma once

#include <QList>
#include <QString>
#include <memory>

#include "platform/remoting/AmfValue.h"

// The loose readings that screens apply to server answers, as a script's
// loose comparison would: the server sends flags and ids sometimes as
// numbers, sometimes as texts.
class AnswerReader
{
public:
    // Success: true, the number 1 or a text that reads as 1 ("1").
    static bool flag(const AmfValue &answer);
    // A list of records; any other answer is no list.
    static bool isRows(const AmfValue &answer);
    static QList<AmfValue> rows(const AmfValue &answer); // empty for no list
    // The answer as text: texts as they are, numbers in the app's number
    // format, booleans "true"/"false", anything else "".
    static QString text(const AmfValue &answer);
    // An id or flag converted to a number, as the wire carries numbers:
    // integral values as integers, texts read by the number-text rules, no
    // number as NaN.
    static AmfValue asNumber(const AmfValue &value);
    // Loose equality of scalars: numbers, number texts and booleans compare
    // by value (0 == "0" == false), a missing or null value equals nothing
    // (not even another missing one),
    // arrays and objects only themselves.
    static bool looselyEqual(const AmfValue &a, const AmfValue &b);

    template <typename Record>
    static QList<std::shared_ptr<Record>> records(const AmfValue &answer)
    {
        QList<std::shared_ptr<Record>> out;
        for (const AmfValue &row : rows(answer))
            out.append(std::make_shared<Record>(row));
        return out;
    }
};
