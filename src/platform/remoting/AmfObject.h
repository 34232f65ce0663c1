#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include "platform/remoting/AmfValue.h"

// An AMF object: its class name ("" for an anonymous object), its sealed
// members in traits order, then its dynamic members in wire order.
class AmfObject
{
public:
    AmfObject() = default;
    explicit AmfObject(QString className)
        : className(std::move(className))
    {
    }

    // Dynamic, anonymous object from name-value pairs in this order.
    static std::shared_ptr<AmfObject> dynamic(const QList<QPair<QString, AmfValue>> &members);

    bool contains(const QString &name) const;
    AmfValue value(const QString &name) const; // undefined when missing
    // Replaces a member's value, or appends a dynamic member.
    void setValue(const QString &name, const AmfValue &value);

    QString className;
    bool isDynamic = true;
    int sealedCount = 0; // the first sealedCount members are sealed
    QList<QPair<QString, AmfValue>> members;
};
