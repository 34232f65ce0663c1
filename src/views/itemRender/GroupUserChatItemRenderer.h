#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class ServerRecord;

// What one row of the chat's users list shows of its row: the nickname and
// the avatar, a picture text of side 50 that the row's picture decodes.
class GroupUserChatItemRenderer : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(GroupUserChatItemLogic)
    Q_PROPERTY(QObject *record READ record WRITE setRecord NOTIFY drawn)
    Q_PROPERTY(QString nickname READ nickname NOTIFY drawn)
    Q_PROPERTY(QString avatar READ avatar NOTIFY drawn)
    Q_PROPERTY(int avatarSide READ avatarSide CONSTANT)

public:
    static constexpr int kAvatarSide = 50;

    using QObject::QObject;

    QObject *record() const { return m_record; }
    void setRecord(QObject *record);
    QString nickname() const { return m_nickname; }
    QString avatar() const { return m_avatar; }
    int avatarSide() const { return kAvatarSide; }

signals:
    void drawn();

protected:
    // Reads what the row shows from its row, once when the row is made.
    virtual void draw(const ServerRecord *row);

private:
    QPointer<QObject> m_record;
    QString m_nickname;
    QString m_avatar;
};
