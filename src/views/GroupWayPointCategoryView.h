#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "components/Alert.h"
#include "services/GroupWayPointsCategory/GroupWayPointsCategory.h"
#include "services/records/GroupContext.h"
#include "services/records/ServerRecordList.h"
#include "views/RemoteCalls.h"
#include "views/Screen.h"

// The waypoint categories of one group, as the server lists them; a tap opens
// a category's shared points, and an administrator reaches the category
// administration. The screen data is the group's context.
class GroupWayPointCategoryView : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The screen stack makes the screens")
    Q_PROPERTY(QObject *categoryList READ categoryListObject NOTIFY categoryListChanged)
    Q_PROPERTY(bool consoleVisible READ consoleVisible NOTIFY consoleVisibleChanged)
    Q_PROPERTY(RemoteCalls *calls READ calls CONSTANT)
    Q_PROPERTY(Alert *panel READ panel CONSTANT)

public:
    explicit GroupWayPointCategoryView(QObject *parent = nullptr);

    QString title() const override { return m_title; }
    // The rows of the last answer; null until one has come.
    const std::shared_ptr<ServerRecordList> &categoryList() const { return m_list; }
    bool consoleVisible() const { return m_consoleVisible; }
    RemoteCalls *calls() { return &m_calls; }
    Alert *panel() { return &m_panel; }

    // A tap on a row of the list.
    Q_INVOKABLE void itemClick(QObject *record);
    Q_INVOKABLE void consoleCategory();
    Q_INVOKABLE void backButton();

signals:
    void categoryListChanged();
    void consoleVisibleChanged();

protected:
    void shown() override;

private:
    QObject *categoryListObject() const { return m_list.get(); }
    GroupContextPtr context() const { return dataAs<GroupContext>(); }
    void loaded(const AmfValue &answer);

    QString m_title;
    GroupWayPointsCategory m_proxy{this};
    RemoteCalls m_calls{this};
    Alert m_panel;
    std::shared_ptr<ServerRecordList> m_list;
    bool m_consoleVisible = false;
};
