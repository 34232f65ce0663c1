/*
 * Builds one list of waypoints and routes, sorted by distance from the current position, and acts
 * on taps in it. Showing the screen runs drowWayPoints, which loads empty stores, writes a
 * distance into each record and gives the sorted rows to m_list. itemClick either leaves for
 * another screen or remembers a row for deletion, which deleteWaypoint or cancelDelete then
 * settles. The rows are the stores' own shared records, so distances and return tags set here stay
 * on them after this screen is gone.
 */
#include "views/WayPointsView.h"

#include <QHash>
#include <exception>

#include "module/RoutePoint.h"
#include "module/WayPoint.h"
#include "utility/ConstVar.h"
#include "utility/LocaleManager.h"
#include "utility/NearestFirst.h"
#include "utility/RoutePointsOBJ.h"
#include "utility/WayPointsOBJ.h"
#include "views/AppServices.h"
#include "views/itemRender/PointItemRenderer.h"

namespace {
// Rows are held as plain QObjects, so the casts find out whose distanza to read; an object of
// neither type sorts as 0.
double keyOf(const QObject &row)
{
    if (const auto *wp = qobject_cast<const WayPoint *>(&row))
        return wp->distanza();
    if (const auto *route = qobject_cast<const RoutePoint *>(&row))
        return route->distanza();
    return 0;
}

double milesTo(double lat, double lon, const WayPoint &point)
{
    return NearestFirst::miles(lat, lon, point.latitude(), point.longitude());
}
}

WayPointsView::WayPointsView(QObject *parent)
    : Screen(parent)
    , m_title(LocaleManager::getInstance().getString(LocaleManager::MENUVIEW_WAYPOINTS))
{
}

void WayPointsView::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

void WayPointsView::drowWayPoints()
{
    setLoading(true);
    // A failed build keeps the rows shown before; the indicator goes whatever happens.
    try {
        buildList();
    } catch (const std::exception &e) {
        qWarning("WayPointsView: the list could not be built: %s", e.what());
    } catch (...) {
        qWarning("WayPointsView: the list could not be built");
    }
    setLoading(false);
}

void WayPointsView::buildList()
{
    WayPointsOBJ &waypoints = services().store<WayPointsOBJ>();
    RoutePointsOBJ &routes = services().store<RoutePointsOBJ>();
    // A store that already holds records is not read again, so its records remain the same
    // objects.
    if (waypoints.waypoints.isEmpty())
        waypoints.load();
    if (routes.route.isEmpty())
        routes.load();

    // One position for the whole list, so no later fix reorders part of it.
    const ConstVar &state = ConstVar::getInstance();
    const double lat = state.myLatitudine();
    const double lon = state.myLongitudine();

    QList<Row> rows;
    rows.reserve(waypoints.waypoints.size() + routes.route.size());
    for (const WayPointPtr &wp : waypoints.waypoints) {
        // The -1 sorts the placeholder ahead of everything, even a point at the current position:
        // keys 2.5, -1 and 0 come out as -1, 0, 2.5.
        wp->setDistanza(wp->name() == WayPointsOBJ::placeholderName ? -1 : milesTo(lat, lon, *wp));
        rows.append(wp);
    }
    for (const RoutePointPtr &route : routes.route) {
        // A route is as far away as its first waypoint. One without waypoints has nothing to
        // measure and gets 0, which places it near the top.
        route->setDistanza(route->waypoints.isEmpty() ? 0 : milesTo(lat, lon, *route->waypoints.at(0)));
        rows.append(route);
    }
    // The list is replaced only here, after all steps that can fail before it, so an earlier
    // failure leaves the old rows untouched.
    m_list.setItems(quickSort(rows));
}

QList<WayPointsView::Row> WayPointsView::quickSort(const QList<Row> &rows)
{
    // Sorts by the distances stored in the records, so they have to be up to date before the call.
    return NearestFirst::sorted(rows, [](const Row &row) { return keyOf(*row); });
}

void WayPointsView::itemClick(QObject *record, int index, const QString &label)
{
    guard("itemClick", [&] {
        // The row is found by its record; the index passed in serves only as a hint for a later
        // delete.
        const int at = record ? m_list.indexOf(record) : -1;
        if (at < 0)
            return;
        const Row row = m_list.at(at);
        auto *wp = qobject_cast<WayPoint *>(record);
        auto *route = qobject_cast<RoutePoint *>(record);
        const bool placeholder = wp && wp->name() == WayPointsOBJ::placeholderName;

        if (label == PointItemRenderer::MODIFICA) {
            setLoading(true);
            // The record outlives this screen, so a tag from an earlier selection would still be
            // on it; the empty one clears it.
            setReturnTag(record, QString());
            if (placeholder)
                leaveFor(QStringLiteral("AddPointRouteView"), backHereData());
            else if (wp)
                leaveFor(QStringLiteral("AddWaypointView"), row);
            else if (route)
                leaveFor(QStringLiteral("RouteView"), row);
        } else if (label == PointItemRenderer::SELEZIONE) {
            setLoading(true);
            // The placeholder is no point to navigate to, so selecting it leads to adding one, as
            // editing it does.
            if (placeholder) {
                leaveFor(QStringLiteral("AddPointRouteView"), backHereData());
                return;
            }
            // Set before the push, because the push already makes the screen that receives the
            // record.
            setReturnTag(record, waypointsTag);
            leaveFor(QStringLiteral("NavigateView"), row);
        } else if (label == PointItemRenderer::DELETE) {
            // Nothing is deleted yet. The record is kept along with its index because the list may
            // change before the user confirms.
            m_indexObj = index;
            m_deleteWpSelected = row;
            const QString name = wp ? wp->name() : route ? route->name() : QString();
            m_alertDelete.show(LocaleManager::getInstance().getString(LocaleManager::WAYPOINTSVIEW_DELETEWP), name);
        }
    });
}

void WayPointsView::deleteWaypoint()
{
    guard("deleteWaypoint", [this] {
        // Copied before forgetDelete clears the members. The local pointer keeps the record alive
        // while store and list drop it, and a second confirmation finds no row and ends below.
        const Row row = m_deleteWpSelected;
        const int remembered = m_indexObj;
        forgetDelete();
        if (!row)
            return;
        auto *wp = qobject_cast<WayPoint *>(row.get());
        auto *route = qobject_cast<RoutePoint *>(row.get());
        // itemClick lets the placeholder get as far as the question, so it is this test that keeps
        // the row for adding in the list.
        if (wp && wp->name() == WayPointsOBJ::placeholderName)
            return;
        // The tapped record itself goes, never another of the same name; one
        // the store no longer holds leaves only the list.
        if (wp) {
            WayPointsOBJ &store = services().store<WayPointsOBJ>();
            if (store.waypoints.indexOf(wp) >= 0)
                store.removeWayPointObject(*wp);
        } else if (route) {
            RoutePointsOBJ &store = services().store<RoutePointsOBJ>();
            if (store.route.indexOf(route) >= 0)
                store.removRoutePointObject(*route);
        }
        // The remembered row, unless the list moved under it; not sorted again.
        const int at = remembered >= 0 && remembered < m_list.size() && m_list.at(remembered) == row
            ? remembered
            : m_list.indexOf(row.get());
        // If index 3 was remembered and the record has moved to 2, the search gives 2; a negative
        // result means the list no longer has it.
        if (at >= 0)
            m_list.removeAt(at);
    });
}

void WayPointsView::cancelDelete()
{
    guard("cancelDelete", [this] { forgetDelete(); });
}

// Confirming and cancelling both end here, so the record, its index and the panel are reset
// together.
void WayPointsView::forgetDelete()
{
    m_deleteWpSelected.reset();
    m_indexObj = -1;
    m_alertDelete.setVisible(false);
}

void WayPointsView::itemClickInfo(const QString &label)
{
    static const QHash<QString, QString> screens{
        {QStringLiteral("AddPoint"), QStringLiteral("AddPointRouteView")},
        {QStringLiteral("Setting"), QStringLiteral("SettingView")},
        {QStringLiteral("Profile"), QStringLiteral("ProfileView")},
        {QStringLiteral("SyncView"), QStringLiteral("SyncView")},
    };
    const auto it = screens.constFind(label);
    // An unknown label is dropped before the busy indicator is raised, since no change of screen
    // would follow.
    if (it == screens.cend())
        return;
    setLoading(true);
    leaveFor(it.value());
}

void WayPointsView::backButton()
{
    push(QStringLiteral("MenuView"));
}

void WayPointsView::syncButton()
{
    push(QStringLiteral("SyncView"));
}

void WayPointsView::chartButton()
{
    push(QStringLiteral("MapView"));
}

void WayPointsView::leaveFor(const QString &name, ScreenData data)
{
    // The callers have already raised the indicator; this method only lowers it again.
    push(name, std::move(data));
    // A push that failed leaves this screen shown, and usable.
    if (stack())
        setLoading(false);
}

// The placeholder is no record to edit, so a fresh plain object carries the return tag in its
// place.
ScreenData WayPointsView::backHereData()
{
    // Read by the Create screen through its `view` property, like the tag on a record.
    auto data = std::make_shared<QObject>();
    setReturnTag(data.get(), createTag);
    return data;
}
