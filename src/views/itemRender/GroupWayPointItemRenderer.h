#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What one row of a category's shared points shows: the add picture for the
// add row; else the point's name, its distance from the current position in
// the user's unit and the sync mark when the row's `sync` is "true".
class GroupWayPointItemRenderer : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(GroupWayPointItemLogic)
    Q_PROPERTY(QObject *record READ record WRITE setRecord NOTIFY drawn)
    Q_PROPERTY(bool placeholder READ placeholder NOTIFY drawn)
    Q_PROPERTY(bool synced READ synced NOTIFY drawn)
    Q_PROPERTY(QString name READ name NOTIFY drawn)
    Q_PROPERTY(QString distanza READ distanza NOTIFY drawn)

public:
    using QObject::QObject;

    QObject *record() const { return m_record; }
    void setRecord(QObject *record);
    bool placeholder() const { return m_placeholder; }
    bool synced() const { return m_synced; }
    QString name() const { return m_name; }
    QString distanza() const { return m_distanza; }

signals:
    void drawn();

private:
    void draw();

    QPointer<QObject> m_record;
    QMetaObject::Connection m_followed;
    bool m_placeholder = false;
    bool m_synced = false;
    QString m_name;
    QString m_distanza;
};
