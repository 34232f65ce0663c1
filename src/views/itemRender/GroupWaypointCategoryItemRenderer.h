#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What one row of a group's waypoint categories shows: the category's name
// and the picture text of its 35 x 35 avatar, which the row decodes anew
// whenever it changes; an empty or undecodable avatar gives no picture.
class GroupWaypointCategoryItemRenderer : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(GroupWaypointCategoryItemLogic)
    Q_PROPERTY(QObject *record READ record WRITE setRecord NOTIFY drawn)
    Q_PROPERTY(QString name READ name NOTIFY drawn)
    Q_PROPERTY(QString avatar READ avatar NOTIFY drawn)

public:
    using QObject::QObject;

    QObject *record() const { return m_record; }
    void setRecord(QObject *record);
    QString name() const { return m_name; }
    QString avatar() const { return m_avatar; }

signals:
    void drawn();

private:
    void draw();

    QPointer<QObject> m_record;
    QMetaObject::Connection m_followed;
    QString m_name;
    QString m_avatar;
};
