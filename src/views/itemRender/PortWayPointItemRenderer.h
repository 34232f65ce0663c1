#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What one row of the harbour list shows of its record: the harbour's name,
// its distance from the current position in the user's unit, and its region
// and state. It follows the record's fields and the current position.
class PortWayPointItemRenderer : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(PortWayPointItemLogic)
    Q_PROPERTY(QObject *record READ record WRITE setRecord NOTIFY recordChanged)
    Q_PROPERTY(QString descrizione READ descrizione NOTIFY drawn)
    Q_PROPERTY(QString distanza READ distanza NOTIFY drawn)
    Q_PROPERTY(QString stato READ stato NOTIFY drawn)

public:
    using QObject::QObject;

    QObject *record() const { return m_record; }
    void setRecord(QObject *record);
    QString descrizione() const;
    // Three decimals and the unit's name; a harbour without a usable
    // position, or at the boat's own, shows 0.
    QString distanza() const;
    // Region and state, those present, joined by a comma.
    QString stato() const;

signals:
    void recordChanged();
    void drawn();

private:
    QPointer<QObject> m_record;
    QMetaObject::Connection m_followed;
    bool m_positionFollowed = false;
};
