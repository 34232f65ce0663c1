#pragma once

#include <QString>
#include <QTimeZone>

#include "platform/remoting/AmfValue.h"
#include "views/itemRender/GroupUserChatItemRenderer.h"

// What one row of the chat's lines list shows of its line: the sender's
// nickname and avatar, the text, and the line's time in local date and time,
// formatted once when the row is made.
class GroupLineChatItemRenderer : public GroupUserChatItemRenderer
{
    Q_OBJECT
    QML_NAMED_ELEMENT(GroupLineChatItemLogic)
    Q_PROPERTY(QString text READ text NOTIFY drawn)
    Q_PROPERTY(QString time READ time NOTIFY drawn)

public:
    using GroupUserChatItemRenderer::GroupUserChatItemRenderer;

    QString text() const { return m_text; }
    QString time() const { return m_time; }

    // DLOCAL (Unix time in milliseconds, a number or its text) as date and
    // time in the zone; "" when it reads as no time.
    static QString getLocalDate(const AmfValue &dlocal, const QTimeZone &zone = QTimeZone::systemTimeZone());
    static QString formatDateTime(const QDateTime &time);

protected:
    void draw(const ServerRecord *row) override;

private:
    QString m_text;
    QString m_time;
};
