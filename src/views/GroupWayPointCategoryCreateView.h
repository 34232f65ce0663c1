#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "components/Alert.h"
#include "components/PictureBlock.h"
#include "services/GroupWayPointsCategory/GroupWayPointsCategory.h"
#include "services/records/GroupContext.h"
#include "services/records/ServerRecordList.h"
#include "views/RemoteCalls.h"
#include "views/Screen.h"

// The administrator's console for a group's waypoint categories: creates one
// (a name and a small avatar), renames or re-pictures the one tapped in the
// list, or deletes it. The screen data is the group's context; the list the
// categories screen showed is shown as it is, else the screen loads its own.
class GroupWayPointCategoryCreateView : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The screen stack makes the screens")
    Q_PROPERTY(QObject *list READ listObject NOTIFY listChanged)
    Q_PROPERTY(QObject *selected READ selectedObject NOTIFY formChanged)
    Q_PROPERTY(QString catergoryName READ catergoryName WRITE setCatergoryName NOTIFY formChanged)
    Q_PROPERTY(PictureBlock *image READ image CONSTANT)
    Q_PROPERTY(RemoteCalls *calls READ calls CONSTANT)
    Q_PROPERTY(Alert *panel READ panel CONSTANT)
    Q_PROPERTY(Alert *confirmPanel READ confirmPanel CONSTANT)

public:
    // The avatar's side, sent and decoded.
    static constexpr int avatarSide = 35;
    // The keys the calls run under, named after the controls that start them.
    static inline const QString listCall = QStringLiteral("list");
    static inline const QString saveCall = QStringLiteral("btnLoad");
    static inline const QString deleteCall = QStringLiteral("btnDelete");

    explicit GroupWayPointCategoryCreateView(QObject *parent = nullptr);

    QString title() const override;

    // The rows shown: the categories screen's own list object, or the rows
    // of this screen's last load; null until either.
    const std::shared_ptr<ServerRecordList> &list() const { return m_list; }
    const ServerRecordPtr &selectedCategory() const { return m_selected; }
    // -1 while no category is selected, else its id as a number.
    AmfValue selectedId() const;
    QString catergoryName() const { return m_name; }
    void setCatergoryName(const QString &name);
    PictureBlock *image() { return &m_image; }
    RemoteCalls *calls() { return &m_calls; }
    Alert *panel() { return &m_panel; }
    Alert *confirmPanel() { return &m_confirm; }

    // A tap on a row of the list selects its category.
    Q_INVOKABLE void itemClick(QObject *record);
    Q_INVOKABLE void btnLoad_clickHandler();
    Q_INVOKABLE void btnDelete_clickHandler();
    // The confirmation panel's buttons.
    Q_INVOKABLE void confirmDelete();
    Q_INVOKABLE void cancelDelete();
    Q_INVOKABLE void backButton();

signals:
    void listChanged();
    void formChanged();

protected:
    void shown() override;

private:
    QObject *listObject() const { return m_list.get(); }
    QObject *selectedObject() const { return m_selected.get(); }
    GroupContextPtr context() const { return dataAs<GroupContext>(); }
    // Loads the categories; asked again while a load runs, it loads once
    // more after that answer, so the list never ends older than a change.
    void loadList();
    void loaded(const AmfValue &answer);
    void clearInputs();
    void say(const char *messageKey);
    void showFault();

    GroupWayPointsCategory m_proxy{this};
    RemoteCalls m_calls{this};
    PictureBlock m_image{this};
    Alert m_panel;
    Alert m_confirm;
    std::shared_ptr<ServerRecordList> m_list;
    ServerRecordPtr m_selected;
    QString m_name;
    bool m_reloadWanted = false;
};
