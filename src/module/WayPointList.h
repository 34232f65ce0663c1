#pragma once

#include "module/RecordList.h"
#include "module/WayPoint.h"

// An observable list of waypoints: the waypoint store's list, a route's
// points, or a screen's own ordering of them.
class WayPointList : public RecordList<WayPoint>
{
    Q_OBJECT

public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        LatitudeRole,
        LongitudeRole,
        NoteRole,
        SyncRole,
        ViewRole,
        DistanzaRole,
        DistanzaIntermedieRouteRole,
        RecordRole, // the WayPoint itself
    };

    using RecordList::RecordList;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

protected:
    void watch(WayPoint *wp) override;
    void unwatch(WayPoint *wp) override;
};
