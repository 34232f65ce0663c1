/*
 * Checks that the list models for waypoints and routes pass on edits made directly to their
 * records. A record signals its change, the list finds each row showing it and emits dataChanged
 * with the role concerned. Watching must begin when a record is listed, follow it when rows shift,
 * and end when its last row goes.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <functional>

#include "module/RouteList.h"
#include "module/WayPointList.h"

TEST(WayPointList, RolesAndChangeNotices)
{
    WayPointList list;
    auto a = std::make_shared<WayPoint>("A", "1", "2", "note", "true");
    list.append(a);
    list.append(a); // one record may be listed twice, in a screen's own list
    EXPECT_EQ(list.rowCount(), 2);
    const QModelIndex row0 = list.index(0);
    EXPECT_EQ(list.data(row0, WayPointList::NameRole).toString(), "A");
    EXPECT_EQ(list.data(row0, WayPointList::LongitudeRole).toString(), "2");
    EXPECT_EQ(list.data(row0, WayPointList::RecordRole).value<QObject *>(), a.get());
    EXPECT_EQ(list.roleNames().value(WayPointList::DistanzaIntermedieRouteRole), "distanzaIntermedieRoute");
    // The list has two rows, so asking for the sixth gives an invalid value.
    EXPECT_FALSE(list.data(list.index(5), WayPointList::NameRole).isValid());

    QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
    a->setDistanzaIntermedieRoute("1.000Km");
    EXPECT_EQ(changed.count(), 2); // both rows, once each
    // The record still has one row, so it must stay watched: the next edit adds one notice to the
    // earlier two. Once the list is cleared, a further edit adds none.
    list.removeAt(0);
    a->setDistanzaIntermedieRoute("2.000Km");
    EXPECT_EQ(changed.count(), 3);
    list.clear();
    a->setDistanzaIntermedieRoute("3.000Km");
    EXPECT_EQ(changed.count(), 3);
}

TEST(RouteList, PointCountFollowsTheRoute)
{
    RouteList list;
    auto r = std::make_shared<RoutePoint>("R", "n", "false");
    list.append(r);
    QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
    // The route itself is already listed; adding a point to it must refresh its row, because the
    // row shows the number of points.
    r->addWaypoint(std::make_shared<WayPoint>("p"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(list.data(list.index(0), RouteList::PointCountRole).toInt(), 1);
    EXPECT_EQ(list.data(list.index(0), RouteList::NameRole).toString(), "R");
    // With no record to look for, the name decides; an unknown name gives -1.
    EXPECT_EQ(list.indexOfRecordOrName(nullptr, "R"), 0);
    EXPECT_EQ(list.indexOfRecordOrName(nullptr, "Q"), -1);
}

namespace {
// An edit of one field and the role its row must report.
using Edit = QPair<std::function<void()>, int>;

// Each edit, made twice, reaches the views once, on that row with its role.
void expectRowFollows(QAbstractItemModel &list, const QList<Edit> &edits, int row)
{
    QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
    for (const Edit &edit : edits) {
        // Clearing the spy makes the count below belong to this edit alone.
        changed.clear();
        edit.first();
        edit.first(); // the same value again: no change
        // This must be an assertion that stops the helper, since the lines below read the first
        // notice and there may be none.
        ASSERT_EQ(changed.count(), 1) << edit.second;
        EXPECT_EQ(changed[0][0].toModelIndex().row(), row);
        // Qt takes an empty role list to mean that every role changed; such a notice would fail
        // here, because the exact role has to be named.
        EXPECT_TRUE(changed[0][2].value<QList<int>>().contains(edit.second));
    }
}
}

// Every field a row shows reaches the views once per real change, with its role.
TEST(WayPointList, RowsFollowEveryField)
{
    WayPointList list;
    auto wp = std::make_shared<WayPoint>("A", "1", "2", "n", "false");
    // Another record takes row 0, so a notice that always named the first row would be caught.
    list.append(std::make_shared<WayPoint>("other"));
    list.append(wp);
    // Each edit must give a value the record does not have yet, or its first call would signal
    // nothing. The record starts unsynced, for example, and is set to "true".
    const QList<Edit> edits = {
        {[&] { wp->setLatitude("3"); }, WayPointList::LatitudeRole},
        {[&] { wp->setLongitude("4"); }, WayPointList::LongitudeRole},
        {[&] { wp->setName("B"); }, WayPointList::NameRole},
        {[&] { wp->setNote("m"); }, WayPointList::NoteRole},
        {[&] { wp->setView("WAYPOINTS"); }, WayPointList::ViewRole},
        {[&] { wp->setSync("true"); }, WayPointList::SyncRole},
        {[&] { wp->setDistanza(1.5); }, WayPointList::DistanzaRole},
        {[&] { wp->setDistanzaIntermedieRoute("1.000Km"); }, WayPointList::DistanzaIntermedieRouteRole},
    };
    expectRowFollows(list, edits, 1);
    EXPECT_EQ(list.data(list.index(1), WayPointList::NameRole).toString(), "B");
    EXPECT_EQ(list.data(list.index(1), WayPointList::DistanzaRole).toDouble(), 1.5);
}

TEST(RouteList, RowsFollowEveryField)
{
    RouteList list;
    auto r = std::make_shared<RoutePoint>("R");
    list.append(r);
    // The insertion moves the watched route from row 0 to row 1.
    list.insert(0, std::make_shared<RoutePoint>("first"));
    const QList<Edit> edits = {
        {[&] { r->setName("S"); }, RouteList::NameRole},         {[&] { r->setNote("n"); }, RouteList::NoteRole},
        {[&] { r->setView("ROUTEVIEW"); }, RouteList::ViewRole}, {[&] { r->setSync("true"); }, RouteList::SyncRole},
        {[&] { r->setDistanza(2); }, RouteList::DistanzaRole},
    };
    expectRowFollows(list, edits, 1); // the row index follows the insertion before it
    list.replace(1, std::make_shared<RoutePoint>("T"));
    QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
    // The local pointer keeps the replaced record alive, so it can still signal; the list must no
    // longer listen.
    r->setName("gone");
    EXPECT_EQ(changed.count(), 0) << "a replaced record is no longer watched";
}
