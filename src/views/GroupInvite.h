#pragma once

#include <QAbstractListModel>
#include <QString>

#include "components/Alert.h"
#include "services/Group/Group.h"
#include "services/records/GroupContext.h"
#include "views/RemoteCalls.h"
#include "views/Screen.h"
#include "views/itemRender/PointItemList.h"

class GroupInviteItemRenderer;

// The administrator's list of a group's join requests, loaded on every
// activation. Each row accepts the request or withdraws the acceptance, and
// blocks or unblocks the requesting user; a successful answer swaps that
// row's button, and the list is not loaded again.
class GroupInvite : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The screen stack makes the screens")
    Q_PROPERTY(RemoteCalls *calls READ calls CONSTANT)
    Q_PROPERTY(Alert *alert READ alert CONSTANT)
    // Rows whose `record` is a GroupInviteItemRenderer.
    Q_PROPERTY(QAbstractListModel *listI READ listModel CONSTANT)

public:
    static inline const QString listKey = QStringLiteral("listI");
    static inline const QString boardScreen = QStringLiteral("GroupBordView");

    explicit GroupInvite(QObject *parent = nullptr);

    QString title() const override { return QStringLiteral("Invite"); }
    RemoteCalls *calls() { return &m_calls; }
    Alert *alert() { return &m_alert; }
    int rowCount() const { return m_list.size(); }
    GroupInviteItemRenderer *row(int i) const;

    Q_INVOKABLE void backButton();
    // A tap on one of a row's four buttons (GroupInviteItemRenderer's controls).
    Q_INVOKABLE void rowClick(QObject *row, const QString &control);

protected:
    void shown() override;

private:
    QAbstractListModel *listModel() { return &m_list; }
    void onRequests(const AmfValue &answer);
    void act(GroupInviteItemRenderer *row, const QString &control);
    void showConnectionFault();

    // Before the calls, so it outlives every call's end.
    PointItemList m_list;
    RemoteCalls m_calls{this};
    Group m_group{this};
    Alert m_alert;
    int m_serial = 0;
};
