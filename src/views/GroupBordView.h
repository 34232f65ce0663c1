#pragma once

#include <QString>

#include "services/records/GroupContext.h"
#include "views/Screen.h"

// The hub of one group: its name as the title and the entries to the chat,
// the pictures, the waypoint categories and, for the group's administrator,
// the join requests; each opens its screen with the same group context.
class GroupBordView : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The screen stack makes the screens")
    Q_PROPERTY(bool inviteVisible READ inviteVisible NOTIFY inviteVisibleChanged)

public:
    static inline const QString chatScreen = QStringLiteral("GroupChatView");
    static inline const QString imageScreen = QStringLiteral("GroupImageView");
    static inline const QString categoryScreen = QStringLiteral("GroupWayPointCategoryView");
    static inline const QString inviteScreen = QStringLiteral("GroupInvite");
    static inline const QString infoScreen = QStringLiteral("GroupInfoView");

    explicit GroupBordView(QObject *parent = nullptr);

    QString title() const override { return m_title; }
    bool inviteVisible() const { return m_inviteVisible; }

    Q_INVOKABLE void backButton();
    Q_INVOKABLE void chatClick();
    Q_INVOKABLE void imageClick();
    Q_INVOKABLE void waypointsClick();
    // Opens nothing unless the entry is shown.
    Q_INVOKABLE void inviteClick();

signals:
    void inviteVisibleChanged();

protected:
    void shown() override;

private:
    void open(const QString &screen);

    QString m_title = QStringLiteral("Group Bord");
    bool m_inviteVisible = false;
};
