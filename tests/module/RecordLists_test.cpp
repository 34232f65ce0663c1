#include <gtest/gtest.h>

#include <QSignalSpy>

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
    EXPECT_FALSE(list.data(list.index(5), WayPointList::NameRole).isValid());

    QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
    a->setDistanzaIntermedieRoute("1.000Km");
    EXPECT_EQ(changed.count(), 2); // both rows, once each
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
    r->addWaypoint(std::make_shared<WayPoint>("p"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(list.data(list.index(0), RouteList::PointCountRole).toInt(), 1);
    EXPECT_EQ(list.data(list.index(0), RouteList::NameRole).toString(), "R");
    EXPECT_EQ(list.indexOfRecordOrName(nullptr, "R"), 0);
    EXPECT_EQ(list.indexOfRecordOrName(nullptr, "Q"), -1);
}
