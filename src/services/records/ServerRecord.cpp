/*
 * Keeps one server row readable from both C++ and QML. Plain fields live in m_row and object
 * fields in m_objects, and each is mirrored into the property map that QML reads. Writes from C++
 * come through setValue or setObject, writes from QML through updateValue; all three move a field
 * out of the other store, so it has one home at a time, and announce changes with fieldChanged.
 */
#include "services/records/ServerRecord.h"

#include <QQmlEngine>

#include "platform/remoting/AmfObject.h"
#include "services/AnswerReader.h"

namespace {
// A value that a layout wrote, as a script would send it.
AmfValue wireValueOf(const QVariant &v)
{
    // Integer types are widened to 64 bits and both floating types to double, while a type not
    // listed is sent as its text. An undefined QML value becomes null.
    switch (v.metaType().id()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return AmfValue(nullptr);
    case QMetaType::Bool:
        return AmfValue(v.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return AmfValue(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return AmfValue(v.toDouble());
    default:
        return AmfValue(v.toString());
    }
}
}

ServerRecord::ServerRecord()
    : ServerRecord(AmfValue())
{
}

ServerRecord::ServerRecord(const AmfValue &row)
    : QQmlPropertyMap(this, nullptr)
    , m_row(row.isObject() ? row.object() : std::make_shared<AmfObject>())
{
    // Held by shared pointers: the QML engine must never collect it.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    // Fills the map with show rather than setValue, so construction emits no fieldChanged.
    for (const auto &member : m_row->members)
        show(member.first, member.second.toVariant());
}

ServerRecord::~ServerRecord() = default;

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
    // Replacing an object always counts as a change. Otherwise writing an equal value returns
    // early, without a signal.
    const bool held = m_objects.remove(field) > 0;
    if (held)
        m_objectOrder.removeOne(field);
    else if (m_row->contains(field) && m_row->value(field) == value)
        return;
    m_row->setValue(field, value);
    show(field, value.toVariant());
    emit fieldChanged(field);
}

bool ServerRecord::contains(const QString &field) const
{
    return m_objects.contains(field) || m_row->contains(field);
}

// Row members come first, then object fields in the order they were first set.
QStringList ServerRecord::fields() const
{
    QStringList out;
    for (const auto &member : m_row->members)
        out.append(member.first);
    return out + m_objectOrder;
}

void ServerRecord::setObject(const QString &field, std::shared_ptr<QObject> object)
{
    const auto known = m_objects.constFind(field);
    if (known != m_objects.cend() && known.value() == object)
        return;
    // Only a field new to m_objects is appended; replacing its object keeps its place in the
    // order.
    if (known == m_objects.cend())
        m_objectOrder.append(field);
    // An object field is no wire value: it leaves the row.
    m_row->members.removeIf([&field](const QPair<QString, AmfValue> &m) { return m.first == field; });
    if (object)
        QQmlEngine::setObjectOwnership(object.get(), QQmlEngine::CppOwnership);
    // The map gets the new raw pointer before insert drops the old shared one, and the pointer
    // must be read before the move empties it. A null object is kept as a field too, so contains
    // still reports it.
    show(field, QVariant::fromValue(object.get()));
    m_objects.insert(field, std::move(object));
    emit fieldChanged(field);
}

std::shared_ptr<QObject> ServerRecord::object(const QString &field) const
{
    return m_objects.value(field);
}

AmfValue ServerRecord::row() const
{
    return AmfValue(m_row);
}

void ServerRecord::show(const QString &field, const QVariant &qmlValue)
{
    QQmlPropertyMap::insert(field, qmlValue);
}

// QQmlPropertyMap calls this when QML writes a key and stores what it returns, so the map ends up
// with the converted value instead of the raw input.
QVariant ServerRecord::updateValue(const QString &key, const QVariant &input)
{
    const AmfValue wire = wireValueOf(input);
    if (m_objects.remove(key) > 0)
        m_objectOrder.removeOne(key);
    const bool changed = !m_row->contains(key) || m_row->value(key) != wire;
    // The row is written before the signal, so a listener that calls value() already reads the new
    // content.
    m_row->setValue(key, wire);
    if (changed)
        emit fieldChanged(key);
    return wire.toVariant();
}
