#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include "platform/remoting/AmfValue.h"

// An AMF array: the dense part by index and the associative part by name, in
// wire order.
class AmfArray
{
public:
    AmfArray() = default;
    explicit AmfArray(QList<AmfValue> items)
        : dense(std::move(items))
    {
    }

    QList<AmfValue> dense;
    QList<QPair<QString, AmfValue>> associative;
};
