#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <memory>

#include "components/Alert.h"
#include "views/Screen.h"
#include "views/itemRender/PointItemList.h"

// The list of every waypoint and route, nearest first, headed by the
// waypoint store's "ADDPOINT" row for adding. Its rows are the stores' own
// records, handed on by reference to the editors and the navigation screen.
class WayPointsView : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The screen stack makes the screens")
    Q_PROPERTY(QAbstractListModel *waypointList READ waypointListModel CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(Alert *alertDelete READ alertDelete CONSTANT)

public:
    using Row = std::shared_ptr<QObject>;

    // The return tag that makes the navigation screen's back lead here.
    static inline const QString waypointsTag = QStringLiteral("WAYPOINTS");
    // The Create screen's tag for a back to this list.
    static inline const QString createTag = QStringLiteral("WayPointsView");

    explicit WayPointsView(QObject *parent = nullptr);

    // Fetched when the screen is made, so a change of language shows on the next one.
    QString title() const override { return m_title; }
    const PointItemList &waypointList() const { return m_list; }
    bool loading() const { return m_loading; }
    Alert *alertDelete() { return &m_alertDelete; }
    // The delete awaiting confirmation: the row's index and its record (null when none).
    int indexObj() const { return m_indexObj; }
    const Row &deleteWpSelected() const { return m_deleteWpSelected; }

    // Rebuilds the list from the stores as they stand, at the current position.
    void drowWayPoints();
    // Ascending by `distanza`, rows of equal keys in their given order; a
    // key that is no number counts as 0, so no row is ever lost.
    static QList<Row> quickSort(const QList<Row> &rows);

    // A row's tap: the record, its row in the list and the part's label.
    Q_INVOKABLE void itemClick(QObject *record, int index, const QString &label);
    // The confirm and cancel buttons of alertDelete.
    Q_INVOKABLE void deleteWaypoint();
    Q_INVOKABLE void cancelDelete();
    // A view-menu item, told apart by its label.
    Q_INVOKABLE void itemClickInfo(const QString &label);
    Q_INVOKABLE void backButton();
    Q_INVOKABLE void syncButton();
    Q_INVOKABLE void chartButton();

signals:
    void loadingChanged();

protected:
    void shown() override { drowWayPoints(); }

private:
    QAbstractListModel *waypointListModel() { return &m_list; }
    void setLoading(bool loading);
    void buildList();
    // Pushes with the busy indicator shown; it goes again if the screen stays.
    void leaveFor(const QString &name, ScreenData data = nullptr);
    void forgetDelete();
    static ScreenData backHereData();

    QString m_title;
    PointItemList m_list;
    bool m_loading = false;
    Alert m_alertDelete;
    int m_indexObj = -1;
    Row m_deleteWpSelected;
};
