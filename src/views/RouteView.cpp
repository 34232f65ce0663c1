/*
 * Edits one shared route on a map. shown() takes the route and copies its name and note into the
 * form, and mapLoad() centres and draws it once both route and map are there. A mark click selects
 * a point, a pop-up button sets a pending flag, and the next map tap consumes that flag in
 * onMapClick(). Point changes go to the store and are redrawn straight away, while form text
 * reaches the route only through the update handler.
 */
#include "views/RouteView.h"

#include <cmath>

#include "module/WayPointList.h"
#include "platform/webmap/InfoWindow.h"
#include "platform/webmap/WebMap.h"
#include "utility/ConstVar.h"
#include "utility/LocaleManager.h"
#include "utility/NameClash.h"
#include "utility/NewRecordName.h"
#include "utility/NumberText.h"
#include "utility/RoutePointsOBJ.h"
#include "views/AppServices.h"

namespace {
QString text(const QString &key)
{
    return LocaleManager::getInstance().getString(key);
}
}

RouteView::RouteView(QObject *parent)
    : Screen(parent)
    , m_frame(new MapFrame(*this, MapFrameOptions::forCarrier(MapFrameOptions::Carrier::RouteEditor)))
{
    // mapLoad() has no guard of its own, so both of its callers wrap it; the two click handlers
    // below guard themselves.
    connect(m_frame, &MapFrame::loaded, this, [this] { guard("mapLoad", [this] { mapLoad(); }); });
    connect(m_frame, &MapFrame::routeMarkerClicked, this,
            [this](const QString &, int number) { handlesClickMarker(number); });
    connect(m_frame, &MapFrame::mapTapped, this, &RouteView::onMapClick);
}

WayPointList *RouteView::routePoints() const
{
    return m_route ? &m_route->waypoints : nullptr;
}

void RouteView::setNome(const QString &value)
{
    if (m_nome == value)
        return;
    m_nome = value;
    emit formChanged();
}

void RouteView::setNote(const QString &value)
{
    if (m_note == value)
        return;
    m_note = value;
    emit formChanged();
}

void RouteView::setPopupContent(QQuickItem *content)
{
    if (m_popupContent == content)
        return;
    m_popupContent = content;
    emit popupContentChanged();
}

void RouteView::shown()
{
    m_route = dataAs<RoutePoint>();
    if (m_route) {
        m_emptyAtOpening = m_route->waypoints.isEmpty();
        // Once, under the map type of this moment.
        if (!m_emptyAtOpening)
            m_startRoutePoint = m_frame->project(*m_route->waypoints.at(0));
        // Set directly rather than through the setters, so the form hears of both values in one
        // formChanged().
        m_nome = m_route->name();
        m_note = m_route->note();
    }
    emit routeChanged();
    emit formChanged();
    // The layout may have handed over a map that had loaded already.
    if (m_frame->myMap() && m_frame->myMap()->isLoaded())
        guard("mapLoad", [this] { mapLoad(); });
}

void RouteView::mapLoad()
{
    // Reached from the frame's loaded signal and from shown(), in either order. Without a route it
    // returns before m_loaded is set, so the later call still does the work; after that, repeats
    // do not move the chart again.
    if (!m_route || m_loaded)
        return;
    WebMap *map = m_frame->myMap();
    if (!map)
        return;
    m_loaded = true;
    // A route empty at opening, or one whose first point reads as no position: on the boat.
    std::optional<QPointF> centre = m_startRoutePoint;
    if (!centre) {
        const ConstVar &state = ConstVar::getInstance();
        centre = m_frame->geographicToWebMercator({state.myLongitudine(), state.myLatitudine()});
    }
    // The boat's position may fail to project as well; then only the zoom level is set and the
    // centre stays where it is.
    if (centre)
        map->centerAt(*centre, OpeningLevel);
    else
        map->setLevel(OpeningLevel);
    droawRoute();
}

void RouteView::droawRoute()
{
    // Cleared even without a route, and before drawing, so that marks of removed or moved points
    // do not stay on the chart.
    m_frame->cleanRoute();
    if (m_route)
        m_frame->drawRoute(*m_route);
}

bool RouteView::stored() const
{
    return m_route && services().store<RoutePointsOBJ>().route.indexOf(m_route.get()) >= 0;
}

void RouteView::storePoints()
{
    // A route the store does not hold would replace the stored one of its name.
    if (stored())
        services().store<RoutePointsOBJ>().updateWayPoint(m_route, m_route->name());
}

// Returns false only when the name is taken and drawFreeName is false; a missing or already stored
// route counts as done. With drawFreeName the route is renamed and added, and the form follows the
// new name.
bool RouteView::storeRoute(bool drawFreeName)
{
    if (!m_route || stored())
        return true;
    if (NameClash::heldByOther(m_route.get(), m_route->name())) {
        if (!drawFreeName)
            return false;
        m_route->setName(NewRecordName::forRoute());
        m_nome = m_route->name();
        emit formChanged();
    }
    services().store<RoutePointsOBJ>().addRoutePoint(m_route);
    return true;
}

void RouteView::refuseName()
{
    m_frame->showAlert2(text(LocaleManager::MAPVIEW_WARNING), text(LocaleManager::NAME_TAKEN));
}

void RouteView::setPending(bool addNext, bool move)
{
    if (m_isAddNext == addNext && m_isMove == move)
        return;
    m_isAddNext = addNext;
    m_isMove = move;
    emit pendingChanged();
}

void RouteView::hidePopup()
{
    if (WebMap *map = m_frame->myMap())
        map->infoWindow()->hide();
}

int RouteView::selectedIndex() const
{
    // The selection is held as the point itself, not as its number, so changes elsewhere in the
    // route do not shift it: a selected third point gives 2, and 1 after the first point is
    // removed.
    const WayPointPtr selected = m_selected.lock();
    return selected && m_route ? m_route->waypoints.indexOf(selected.get()) : -1;
}

void RouteView::handlesClickMarker(int number)
{
    guard("handlesClickMarker", [&] {
        // Marks count from 1: in a route of three points, 1 to 3 pass and 3 reads at(2). While an
        // add is pending, clicks are ignored so that the point it will follow stays selected.
        if (m_isAddNext || !m_route || number < 1 || number > m_route->waypoints.size())
            return;
        // Marks are named by their point's place in the route, drawn or not.
        const WayPointPtr &wp = m_route->waypoints.at(number - 1);
        m_indexMarkerSelected = number;
        m_selected = wp;
        emit pendingChanged();
        WebMap *map = m_frame->myMap();
        const std::optional<QPointF> at = m_frame->project(*wp);
        // The selection made above stands even when the pop-up cannot be placed.
        if (!map || !at)
            return;
        InfoWindow *window = map->infoWindow();
        if (m_popupContent)
            window->setContent(m_popupContent);
        window->setTitle(text(LocaleManager::ROUTEVIEW_EDIT));
        window->show(*at);
    });
}

void RouteView::addNextButton()
{
    guard("addNextButton", [&] {
        // Each command sets its own flag and keeps the other, so both can be pending together;
        // onMapClick() then serves the add first.
        setPending(true, m_isMove);
        hidePopup();
    });
}

void RouteView::moveButton()
{
    guard("moveButton", [&] {
        setPending(m_isAddNext, true);
        hidePopup();
    });
}

void RouteView::deleteButton()
{
    guard("deleteButton", [&] {
        const int index = selectedIndex();
        // With no selected point left, nothing is removed and the button just closes the pop-up.
        if (index >= 0) {
            WayPointList &points = m_route->waypoints;
            points.removeAt(index);
            // The new first point has no leg: its text named one from the point now gone.
            if (index == 0 && !points.isEmpty())
                points.at(0)->setDistanzaIntermedieRoute(QString());
            storePoints();
            droawRoute();
        }
        hidePopup();
    });
}

void RouteView::onMapClick(const QPointF &mapPoint)
{
    guard("onMapClick", [&] {
        if (!m_route)
            return;
        const std::optional<QPointF> geo = m_frame->webMercatorToGeographic(mapPoint);
        // The comparisons are negated so that NaN, which fails every comparison, is rejected
        // together with values out of range.
        if (!geo || !(std::abs(geo->x()) <= 180) || !(std::abs(geo->y()) <= 90))
            return;
        // Drawn on every tap, also one that then places nothing.
        const WayPointPtr made = NewRecordName::routePointAt(*geo);
        WayPointList &points = m_route->waypoints;
        // Asks the frame what is drawn, not the route's list. With nothing drawn, a tap appends at
        // the end even though no command is pending.
        const bool nothingDrawn = m_frame->inputPoints().isEmpty();
        if (m_isAddNext || nothingDrawn) {
            const int after = selectedIndex();
            if (nothingDrawn) {
                points.append(made);
            } else if (after >= 0) {
                // Placed right after the selected point: with mark 2 selected, after is 1, the new
                // point goes to index 2 and becomes mark 3.
                points.insert(after + 1, made);
            } else {
                // The selected point is gone: the command serves nothing.
                setPending(false, m_isMove);
                return;
            }
            storePoints();
            droawRoute();
            // Only the add is used up; a pending move stays set and takes the next tap.
            setPending(false, m_isMove);
            return;
        }
        if (m_isMove) {
            const int index = selectedIndex();
            if (index >= 0) {
                points.replace(index, made);
                // The move puts a new object in the old one's place, so the selection must pass to
                // it or later commands would find no point.
                m_selected = made;
                storePoints();
                droawRoute();
            }
            setPending(false, false);
        }
    });
}

void RouteView::updateBtn_clickHandler()
{
    guard("updateBtn_clickHandler", [&] {
        if (!m_route)
            return;
        // A stored route that keeps its name skips the clash check. One not yet stored is checked
        // even with its name unchanged, since it has not been added under that name.
        if ((m_nome != m_route->name() || !stored()) && NameClash::heldByOther(m_route.get(), m_nome)) {
            refuseName();
            return;
        }
        m_route->setName(m_nome);
        m_route->setNote(m_note);
        RoutePointsOBJ &routes = services().store<RoutePointsOBJ>();
        if (!stored()) {
            storeRoute(false);
            routes.save();
            return;
        }
        routes.updateWayPoint(m_route, m_route->name());
    });
}

void RouteView::backButton()
{
    guard("backButton", [&] {
        // The stack pointer is null once the screen has left, so a second tap on a screen awaiting
        // deletion stores and pushes nothing.
        if (!stack())
            return;
        // A taken name is replaced by a drawn one here instead of being refused, so it does not
        // keep the user on this screen.
        storeRoute(true);
        services().store<RoutePointsOBJ>().save();
        push(listScreen);
    });
}

void RouteView::navigateButton()
{
    guard("navigateButton", [&] {
        if (!stack() || !m_route)
            return;
        storeRoute(true);
        services().store<RoutePointsOBJ>().save();
        // Set before the push, which makes and enters the next screen before it returns; that
        // screen shares this object and finds the tag already there.
        m_route->setView(navigateTag);
        push(navigateScreen, m_route);
    });
}

void RouteView::deleteRouteButton()
{
    guard("deleteRouteButton", [&] {
        if (!stack())
            return;
        // A route the store does not hold is not searched by its name: that would remove another.
        if (stored())
            services().store<RoutePointsOBJ>().removRoutePointObject(*m_route);
        push(listScreen);
    });
}

void RouteView::zoomIn()
{
    if (WebMap *map = m_frame->myMap())
        map->zoomIn();
}

void RouteView::zoomOut()
{
    if (WebMap *map = m_frame->myMap())
        map->zoomOut();
}
