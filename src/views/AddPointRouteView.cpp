/*
 * Creates a waypoint or a route, puts it into its store and then opens its editor with the same
 * shared record. The record is stored before the push, so the editor finds it in the store by
 * identity and changes it in place. Leaving without creating anything is left to AddPointBack.
 */
#include "views/AddPointRouteView.h"

#include "module/RoutePoint.h"
#include "module/WayPoint.h"
#include "utility/ConstVar.h"
#include "utility/LocaleManager.h"
#include "utility/NewRecordName.h"
#include "utility/NumberText.h"
#include "utility/RoutePointsOBJ.h"
#include "utility/WayPointsOBJ.h"
#include "views/AddPointBack.h"
#include "views/AppServices.h"

// A screen that has left (its stack gone) stores nothing more: a second tap
// that reaches it before it is deleted makes no second record.

void AddPointRouteView::addPoint()
{
    guard("addPoint", [this] {
        if (!stack())
            return;
        const ConstVar &state = ConstVar::getInstance();
        // No fix yet: nothing to store.
        if (state.atDefaultPosition()) {
            const LocaleManager &texts = LocaleManager::getInstance();
            m_alert.show(texts.getString(LocaleManager::MAPVIEW_WARNING),
                         texts.getString(LocaleManager::MENUVIEW_GPSMUTE));
            return;
        }
        // The sync text "false" is what makes WayPointsOBJ::needSync report the new point.
        auto wp
            = std::make_shared<WayPoint>(NewRecordName::forWayPoint(), NumberText::toText(state.myLatitudine()),
                                         NumberText::toText(state.myLongitudine()), QString(), QStringLiteral("false"));
        // Saves by itself, while the route below is followed by an explicit save.
        services().store<WayPointsOBJ>().addWayPoint(wp);
        push(wayPointEditor, wp);
    });
}

void AddPointRouteView::addRoute()
{
    guard("addRoute", [this] {
        if (!stack())
            return;
        auto route = std::make_shared<RoutePoint>(NewRecordName::forRoute(), QString(), QStringLiteral("false"));
        RoutePointsOBJ &routes = services().store<RoutePointsOBJ>();
        routes.addRoutePoint(route);
        routes.save();
        push(routeEditor, route);
    });
}

void AddPointRouteView::back()
{
    guard("back", [this] { AddPointBack::go(*this); });
}
