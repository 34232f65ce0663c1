#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "components/Alert.h"
#include "services/GroupWayPoints/GroupWayPoints.h"
#include "services/records/GroupContext.h"
#include "services/records/ServerRecordList.h"
#include "views/RemoteCalls.h"
#include "views/Screen.h"

// The shared points of one category of a group, nearest first, under an add
// row; a search sends the typed text to the server. The screen data is the
// group's context.
class GroupWayPointView : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The screen stack makes the screens")
    Q_PROPERTY(QAbstractListModel *pointList READ pointListModel CONSTANT)
    Q_PROPERTY(RemoteCalls *calls READ calls CONSTANT)
    Q_PROPERTY(Alert *panel READ panel CONSTANT)

public:
    // The return tag set before the add screen opens.
    static inline const QString addTag = QStringLiteral("GroupWayPointsView");

    explicit GroupWayPointView(QObject *parent = nullptr);

    QString title() const override { return m_title; }
    const ServerRecordList &pointList() const { return m_list; }
    RemoteCalls *calls() { return &m_calls; }
    Alert *panel() { return &m_panel; }

    // Enter in the search input or a tap on its picture: the text as typed;
    // an empty one loads the whole category.
    Q_INVOKABLE void search(const QString &text);
    Q_INVOKABLE void itemClick(QObject *record);
    Q_INVOKABLE void backButton();

    // The add row (named as the waypoint store's placeholder, never sent
    // anywhere), then the rows nearest first from the current position.
    static QList<ServerRecordPtr> ordered(const QList<ServerRecordPtr> &rows);

protected:
    void shown() override;

private:
    QAbstractListModel *pointListModel() { return &m_list; }
    GroupContextPtr context() const { return dataAs<GroupContext>(); }
    void load(const QString &text);

    QString m_title;
    GroupWayPoints m_proxy{this};
    RemoteCalls m_calls{this};
    Alert m_panel;
    ServerRecordList m_list{{QStringLiteral("name"), QStringLiteral("CNOME"), QStringLiteral("distanza")}};
};
