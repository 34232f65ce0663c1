#pragma once

#include <QHash>
#include <QQmlPropertyMap>
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/remoting/AmfValue.h"

class AmfObject;

// One answer row of the server as an identity record: its upper-case fields
// as they were sent, each keeping its wire type, and the fields that screens
// add of their own. Handed on by shared pointer, never copied, so it can be
// a screen's data object; QML binds to its fields by name (row.CNOME), and
// every change of a field reaches those bindings and the lists showing it.
class ServerRecord : public QQmlPropertyMap
{
    Q_OBJECT

public:
    ServerRecord(); // an empty row
    explicit ServerRecord(const AmfValue &row); // a row that is no object reads as empty
    ~ServerRecord() override;

    // The field's wire value; undefined when missing or when it holds an object.
    AmfValue value(const QString &field) const;
    QString text(const QString &field) const; // AnswerReader::text of the field
    // Adds the field or overwrites it; nothing happens when the value is the
    // same, type included.
    void setValue(const QString &field, const AmfValue &value);
    bool contains(const QString &field) const;
    // Every field, in wire order, then in the order they were added.
    QStringList fields() const;

    // A record or list that a screen hangs on the row (the chosen point, the
    // rows of a list): kept alive by the row, seen by QML as that object.
    void setObject(const QString &field, std::shared_ptr<QObject> object);
    std::shared_ptr<QObject> object(const QString &field) const;
    template <class T>
    std::shared_ptr<T> objectAs(const QString &field) const
    {
        return std::dynamic_pointer_cast<T>(object(field));
    }

    // The return tag of a row handed to another screen.
    QString view() const { return text(QStringLiteral("view")); }
    void setView(const QString &tag) { setValue(QStringLiteral("view"), tag); }

    // The wire fields as one AMF object.
    AmfValue row() const;

signals:
    // After every real change of a field, from C++ or from QML.
    void fieldChanged(const QString &field);

protected:
    // A write from QML: stored as the wire value nearest to the script's.
    QVariant updateValue(const QString &key, const QVariant &input) override;

private:
    // Writes that would bypass the wire values.
    using QQmlPropertyMap::clear;
    using QQmlPropertyMap::insert;
    using QQmlPropertyMap::operator[];

    void show(const QString &field, const QVariant &qmlValue);

    std::shared_ptr<AmfObject> m_row;
    QHash<QString, std::shared_ptr<QObject>> m_objects;
    QStringList m_objectOrder;
};

using ServerRecordPtr = std::shared_ptr<ServerRecord>;
