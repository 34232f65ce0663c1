/*
 * Serves routes as rows of an item model and keeps views in step with edits. data() reads straight
 * from the route object, watch() turns a route's signals into recordChanged() calls naming the
 * touched roles, and unwatch() cuts those ties. A new field therefore needs its role in data(),
 * roleNames() and roleOf() alike, or views would miss its value or its changes.
 */
#include "module/RouteList.h"

QVariant RouteList::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= size())
        return {};
    const RoutePoint &route = *at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return route.name();
    case NoteRole:
        return route.note();
    case SyncRole:
        return route.sync();
    case ViewRole:
        return route.view();
    case DistanzaRole:
        return route.distanza();
    case PointCountRole:
        return route.waypoints.size();
    case RecordRole:
        // Hands out a bare pointer that takes no share in the route's ownership.
        return QVariant::fromValue(static_cast<QObject *>(at(index.row()).get()));
    default:
        return {};
    }
}

QHash<int, QByteArray> RouteList::roleNames() const
{
    return {
        {NameRole, "name"},     {NoteRole, "note"},         {SyncRole, "sync"},
        {ViewRole, "view"},     {DistanzaRole, "distanza"}, {PointCountRole, "pointCount"},
        {RecordRole, "record"},
    };
}

namespace {
int roleOf(RoutePoint::Field field)
{
    switch (field) {
    case RoutePoint::Field::Name:
        return RouteList::NameRole;
    case RoutePoint::Field::Note:
        return RouteList::NoteRole;
    case RoutePoint::Field::View:
        return RouteList::ViewRole;
    case RoutePoint::Field::Sync:
        return RouteList::SyncRole;
    case RoutePoint::Field::Distanza:
        return RouteList::DistanzaRole;
    }
    // Reached only by a value outside the enumerators; with no default case, a compiler that
    // checks enum switches can point out a missing field.
    return RouteList::RecordRole;
}
}

void RouteList::watch(RoutePoint *route)
{
    connect(route, &RoutePoint::fieldChanged, this, [this, route](RoutePoint::Field field) {
        QList<int> roles{roleOf(field)};
        // data() serves the name under two roles, so a rename reports NameRole and DisplayRole,
        // while a new note reports NoteRole alone.
        if (field == RoutePoint::Field::Name)
            roles.append(Qt::DisplayRole);
        recordChanged(route, roles);
    });
    // The point count of a row follows its route's points.
    auto changed = [this, route] { recordChanged(route, {PointCountRole}); };
    connect(&route->waypoints, &QAbstractItemModel::rowsInserted, this, changed);
    connect(&route->waypoints, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(&route->waypoints, &QAbstractItemModel::modelReset, this, changed);
}

void RouteList::unwatch(RoutePoint *route)
{
    disconnect(route, nullptr, this, nullptr);
    // The point list is a sender of its own: disconnecting the route alone would leave its three
    // count connections reporting to this list.
    disconnect(&route->waypoints, nullptr, this, nullptr);
}
