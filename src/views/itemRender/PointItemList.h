#pragma once

#include <QObject>

#include "module/RecordList.h"

// The rows of the waypoint and route list: the stores' own WayPoint and
// RoutePoint records, mixed, in the list's order. Each row's renderer
// follows its record's fields itself.
class PointItemList : public RecordList<QObject>
{
    Q_OBJECT

public:
    enum Role {
        RecordRole = Qt::UserRole + 1,
    };

    using RecordList::RecordList;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};
