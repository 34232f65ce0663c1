/*
 * Finds members by linear search over one ordered list, so the first member with a given name is
 * the one read or replaced.
 */
#include "platform/remoting/AmfObject.h"

std::shared_ptr<AmfObject> AmfObject::dynamic(const QList<QPair<QString, AmfValue>> &members)
{
    auto object = std::make_shared<AmfObject>();
    object->members = members;
    return object;
}

bool AmfObject::contains(const QString &name) const
{
    for (const auto &m : members)
        if (m.first == name)
            return true;
    return false;
}

AmfValue AmfObject::value(const QString &name) const
{
    for (const auto &m : members)
        if (m.first == name)
            return m.second;
    return {};
}

void AmfObject::setValue(const QString &name, const AmfValue &value)
{
    for (auto &m : members) {
        if (m.first == name) {
            m.second = value;
            return;
        }
    }
    // A new name goes to the end, leaving the first sealedCount members in place.
    members.append({name, value});
}
