#pragma once

#include "module/RecordList.h"
#include "module/RoutePoint.h"

// An observable list of routes: the route store's list or a screen's own.
class RouteList : public RecordList<RoutePoint>
{
    Q_OBJECT

public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        NoteRole,
        SyncRole,
        ViewRole,
        DistanzaRole,
        PointCountRole,
        RecordRole, // the RoutePoint itself
    };

    using RecordList::RecordList;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

protected:
    void watch(RoutePoint *route) override;
    void unwatch(RoutePoint *route) override;
};
