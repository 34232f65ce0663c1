#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What one row of the groups home shows of its group row: the avatar's
// picture text, the type's fixed word and the group's name. It follows the
// row's field changes.
class GroupItemRenderer : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(GroupItemLogic)
    Q_PROPERTY(QObject *record READ record WRITE setRecord NOTIFY recordChanged)
    Q_PROPERTY(QString avatar READ avatar NOTIFY drawn)
    Q_PROPERTY(QString typeGroup READ typeGroup NOTIFY drawn)
    Q_PROPERTY(QString name READ name NOTIFY drawn)
    Q_PROPERTY(int avatarSide READ avatarSide CONSTANT)

public:
    // The avatar's canvas side.
    static constexpr int avatarCanvas = 150;

    using QObject::QObject;

    int avatarSide() const { return avatarCanvas; }
    QObject *record() const { return m_record; }
    void setRecord(QObject *record);
    QString avatar() const { return m_avatar; }
    // "Public", "Password", "Invite", or "" for no type label.
    QString typeGroup() const { return m_typeGroup; }
    QString name() const { return m_name; }

signals:
    void recordChanged();
    void drawn();

private:
    void draw();

    QPointer<QObject> m_record;
    QMetaObject::Connection m_followed;
    QString m_avatar;
    QString m_typeGroup;
    QString m_name;
};
