/*
 * Serves waypoints as rows of an item model and passes their edits on to views. A setter on a
 * watched waypoint emits fieldChanged, roleOf() maps the field to a role, and recordChanged()
 * receives that role with the record. The mapping must agree with what data() returns for each
 * role.
 */
#include "module/WayPointList.h"

QVariant WayPointList::data(const QModelIndex &index, int role) const
{
    // An index kept from before the list shrank can still be valid in itself, so its row is also
    // checked against the current size.
    if (!index.isValid() || index.row() >= size())
        return {};
    const WayPoint &wp = *at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return wp.name();
    case LatitudeRole:
        return wp.latitude();
    case LongitudeRole:
        return wp.longitude();
    case NoteRole:
        return wp.note();
    case SyncRole:
        return wp.sync();
    case ViewRole:
        return wp.view();
    case DistanzaRole:
        return wp.distanza();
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
        {NameRole, "name"},           {LatitudeRole, "latitude"},
        {LongitudeRole, "longitude"}, {NoteRole, "note"},
        {SyncRole, "sync"},           {ViewRole, "view"},
        {DistanzaRole, "distanza"},   {DistanzaIntermedieRouteRole, "distanzaIntermedieRoute"},
        {RecordRole, "record"},
    };
}

namespace {
int roleOf(WayPoint::Field field)
{
    switch (field) {
    case WayPoint::Field::Latitude:
        return WayPointList::LatitudeRole;
    case WayPoint::Field::Longitude:
        return WayPointList::LongitudeRole;
    case WayPoint::Field::Name:
        return WayPointList::NameRole;
    case WayPoint::Field::Note:
        return WayPointList::NoteRole;
    case WayPoint::Field::View:
        return WayPointList::ViewRole;
    case WayPoint::Field::Sync:
        return WayPointList::SyncRole;
    case WayPoint::Field::Distanza:
        return WayPointList::DistanzaRole;
    case WayPoint::Field::DistanzaIntermedieRoute:
        return WayPointList::DistanzaIntermedieRouteRole;
    }
    // Only a value outside the enumerators gets here; each field has its case above.
    return WayPointList::RecordRole;
}
}

void WayPointList::watch(WayPoint *wp)
{
    connect(wp, &WayPoint::fieldChanged, this, [this, wp](WayPoint::Field field) {
        QList<int> roles{roleOf(field)};
        // DisplayRole also returns the name, and a view reading that role would keep the old text
        // without this.
        if (field == WayPoint::Field::Name)
            roles.append(Qt::DisplayRole);
        recordChanged(wp, roles);
    });
}

void WayPointList::unwatch(WayPoint *wp)
{
    // Cuts only the connections to this list; another list holding the same waypoint goes on
    // following it.
    disconnect(wp, nullptr, this, nullptr);
}
