#pragma once

#include <QAbstractListModel>
#include <QString>

#include "components/Alert.h"
#include "services/Group/Group.h"
#include "services/records/ServerRecordList.h"
#include "views/RemoteCalls.h"
#include "views/Screen.h"

// The groups home: one list of groups that each load replaces whole (all,
// a search, random, favourites, the server's full selection), in the
// server's order. A tapped row itself becomes the group context of the
// group detail. Browsing needs no account; favourites send the stored one.
class GroupMenuView : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The screen stack makes the screens")
    Q_PROPERTY(QAbstractListModel *groupList READ groupListModel CONSTANT)
    Q_PROPERTY(RemoteCalls *calls READ calls CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(Alert *alert READ alert CONSTANT)

public:
    // The controls whose calls run, as `calls` names them.
    static inline const QString groupListKey = QStringLiteral("groupList"); // the load at opening
    static inline const QString srcTxtKey = QStringLiteral("srcTxt");
    static inline const QString menu1Key = QStringLiteral("menu1");
    static inline const QString menu2Key = QStringLiteral("menu2");
    static inline const QString menu3Key = QStringLiteral("menu3");

    explicit GroupMenuView(QObject *parent = nullptr);

    // The search field stands in the title's place.
    QString title() const override { return {}; }
    const ServerRecordList &groupList() const { return m_list; }
    RemoteCalls *calls() { return &m_calls; }
    // The busy indicator: every load but a search for a text.
    bool loading() const;
    Alert *alert() { return &m_alert; }

    // Enter in the search field or a tap on the search icon.
    Q_INVOKABLE void searchGroup(const QString &srcTxt);
    Q_INVOKABLE void randomButton();
    Q_INVOKABLE void favoritesButton();
    Q_INVOKABLE void fullButton();
    Q_INVOKABLE void profileButton();
    Q_INVOKABLE void createButton();
    Q_INVOKABLE void modifyButton();
    // A row's tap with its record; null (no row selected) does nothing.
    Q_INVOKABLE void itemClick(QObject *record);
    Q_INVOKABLE void backButton();

signals:
    void loadingChanged();

protected:
    void shown() override;

private:
    QAbstractListModel *groupListModel() { return &m_list; }
    bool load(const QString &key, const RemoteCalls::Call &call);
    void showRows(const AmfValue &answer);

    Group m_group;
    RemoteCalls m_calls;
    ServerRecordList m_list;
    Alert m_alert;
    // The running search is for a text, which shows no busy indicator.
    bool m_quietSearch = false;
};
