#include "module/WayPointList.h"

QVariant WayPointList::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= size())
        return {};
    const WayPoint &wp = *at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return wp.name;
    case LatitudeRole:
        return wp.latitude;
    case LongitudeRole:
        return wp.longitude;
    case NoteRole:
        return wp.note;
    case SyncRole:
        return wp.sync;
    case ViewRole:
        return wp.view;
    case DistanzaRole:
        return wp.distanza;
    case DistanzaIntermedieRouteRole:
        return wp.distanzaIntermedieRoute();
    case RecordRole:
        return QVariant::fromValue(static_cast<QObject *>(at(index.row()).get()));
    default:
        return {};
    }
}

QHash<int, QByteArray> WayPointList::roleNames() const
{
    return {
        {NameRole, "name"},
        {LatitudeRole, "latitude"},
        {LongitudeRole, "longitude"},
        {NoteRole, "note"},
        {SyncRole, "sync"},
        {ViewRole, "view"},
        {DistanzaRole, "distanza"},
        {DistanzaIntermedieRouteRole, "distanzaIntermedieRoute"},
        {RecordRole, "record"},
    };
}

void WayPointList::watch(WayPoint *wp)
{
    connect(wp, &WayPoint::distanzaIntermedieRouteChanged, this,
            [this, wp] { recordChanged(wp, {DistanzaIntermedieRouteRole}); });
}

void WayPointList::unwatch(WayPoint *wp)
{
    disconnect(wp, nullptr, this, nullptr);
}
