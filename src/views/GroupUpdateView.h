#pragma once

#include <QAbstractListModel>
#include <QImage>
#include <QString>
#include <memory>

#include "components/Alert.h"
#include "components/GroupForm.h"
#include "components/PictureBlock.h"
#include "services/Group/Group.h"
#include "services/records/GroupRecord.h"
#include "services/records/ServerRecordList.h"
#include "views/RemoteCalls.h"
#include "views/Screen.h"

// Changes or deletes a group the account owns: its own groups are loaded at
// every activation, a tapped row fills the group form (type, password and
// stored avatar included), save sends the form back and delete, once
// confirmed, removes the chosen group.
class GroupUpdateView : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The screen stack makes the screens")
    Q_PROPERTY(QAbstractListModel *listGroup READ listGroupModel CONSTANT)
    Q_PROPERTY(GroupForm *form READ form CONSTANT)
    Q_PROPERTY(PictureBlock *picture READ picture CONSTANT)
    Q_PROPERTY(RemoteCalls *calls READ calls CONSTANT)
    Q_PROPERTY(Alert *alert READ alert CONSTANT)
    // The confirmation panel of a deletion.
    Q_PROPERTY(Alert *alert2 READ alert2 CONSTANT)
    Q_PROPERTY(QObject *groupSelect READ groupSelectObject NOTIFY groupSelectChanged)
    // The controls whose calls run are disabled meanwhile.
    Q_PROPERTY(bool saving READ saving NOTIFY callsChanged)
    Q_PROPERTY(bool deleting READ deleting NOTIFY callsChanged)

public:
    static constexpr int AvatarSide = GroupForm::AvatarSide;
    static inline const QString listKey = QStringLiteral("listGroup");
    static inline const QString saveKey = QStringLiteral("save");
    static inline const QString deleteKey = QStringLiteral("persistDelete");

    explicit GroupUpdateView(QObject *parent = nullptr);

    QString title() const override { return QStringLiteral("Modify Group"); }
    const ServerRecordList &listGroup() const { return m_list; }
    GroupForm *form() { return &m_form; }
    PictureBlock *picture() { return &m_picture; }
    RemoteCalls *calls() { return &m_calls; }
    Alert *alert() { return &m_alert; }
    Alert *alert2() { return &m_alert2; }
    // The row last tapped; null until one is.
    const std::shared_ptr<GroupRecord> &groupSelect() const { return m_groupSelect; }
    bool saving() const { return m_calls.pending(saveKey); }
    bool deleting() const { return m_calls.pending(deleteKey); }

    // A tap on a row with its record; anything but a row of the list does nothing.
    Q_INVOKABLE void itemClick(QObject *record);
    Q_INVOKABLE void save();
    Q_INVOKABLE void del();
    Q_INVOKABLE void cancelDelete();
    Q_INVOKABLE void persistDelete();
    Q_INVOKABLE void back();

signals:
    void groupSelectChanged();
    void callsChanged();

protected:
    void shown() override;

private:
    QAbstractListModel *listGroupModel() { return &m_list; }
    QObject *groupSelectObject() const { return m_groupSelect.get(); }
    void loadList();
    void showRows(const AmfValue &answer);
    void showAvatar(const AmfValue &avatar);
    void showAlert(const char *messageKey);

    Group m_group{this};
    RemoteCalls m_calls{this};
    ServerRecordList m_list;
    GroupForm m_form;
    PictureBlock m_picture{this};
    Alert m_alert;
    Alert m_alert2;
    std::shared_ptr<GroupRecord> m_groupSelect;
};
