/*
 * Keeps a map, a crosshair readout and an editor for waypoints and routes in step. Map taps,
 * marker taps and position changes arrive through the connections made in the constructor, control
 * taps through the handlers. The editor works on two selections, m_lastWp for waypoints and
 * m_route with m_indexMarkerSelected for routes, set by a tapped marker or by making a new record.
 * Each edit changes the store first and then has the frame draw the markers again. centreDegrees()
 * reads the crosshair's place from the map whenever it is needed, so an edit without a usable
 * centre does nothing.
 */
#include "views/MapView.h"

#include <cmath>

#include "platform/webmap/WebMap.h"
#include "utility/ConstVar.h"
#include "utility/DistanceConverter.h"
#include "utility/LocaleManager.h"
#include "utility/MapUtils.h"
#include "utility/NewRecordName.h"
#include "utility/NumberText.h"
#include "utility/RoutePointsOBJ.h"
#include "utility/SettingObj.h"
#include "utility/WayPointsOBJ.h"
#include "views/AppServices.h"

namespace {
QString text(const QString &key)
{
    return LocaleManager::getInstance().getString(key);
}
}

MapView::MapView(QObject *parent)
    : Screen(parent)
    , m_frame(new MapFrame(*this, MapFrameOptions::forCarrier(MapFrameOptions::Carrier::Chart)))
    , m_bussola(this)
    , m_graficoElevation(this)
{
    connect(m_frame, &MapFrame::loaded, this, [this] { guard("mapLoaded", [this] { mapLoaded(); }); });
    connect(m_frame, &MapFrame::mapTapped, this,
            [this](const QPointF &p) { guard("onMapClick", [&] { onMapClick(p); }); });
    connect(m_frame, &MapFrame::waypointMarkerClicked, this,
            [this](int index) { guard("handlesClickMarker", [&] { handlesClickMarker(index); }); });
    connect(m_frame, &MapFrame::routeMarkerClicked, this, [this](const QString &name, int number) {
        guard("handlesClickMarkerRoute", [&] { handlesClickMarkerRoute(name, number); });
    });
    // The frame can change its map during the screen's life, so the extent signal is connected in
    // followMap() for each map and not once here.
    connect(m_frame, &MapFrame::myMapChanged, this, &MapView::followMap);
    connect(&m_bussola, &NewBussolaNorth::clicked, this, &MapView::centerMapToPointCurrentNoZoom);
    // The distance to the crosshair changes as the boat moves, too.
    listen(&ConstVar::getInstance(), &ConstVar::moved,
           [this] { guard("updateDistance", [this] { updateCrosshair(); }); });

    // Read once, in step with the CONSTANT property: a later change of the setting shows only on
    // the next chart screen.
    m_elevationVisible = services().store<SettingObj>().elevationGrafico() == 1;
    if (m_elevationVisible)
        m_graficoElevation.dispatchEvent(GraphicsDeep::NAVIGATION_ENTER);
}

void MapView::shown()
{
    m_graficoElevation.dispatchEvent(GraphicsDeep::NAVIGATION_ENTER);
    // Opened on the offline chart: the toggle leads back to the topographic map.
    if (services().store<SettingObj>().typeMap() == MapUtils::OFFLINE)
        setOfflinemode(true);
}

void MapView::left()
{
    m_graficoElevation.dispatchEvent(GraphicsDeep::NAVIGATION_CLOSE);
}

void MapView::followMap()
{
    // The former map's connection goes first, so only the present map drives the crosshair.
    // Without a map nothing is connected, and the update below returns early.
    disconnect(m_mapFollow);
    if (WebMap *map = m_frame->myMap())
        m_mapFollow = connect(map, &WebMap::extentChanged, this,
                              [this] { guard("updateDistance", [this] { updateCrosshair(); }); });
    guard("updateDistance", [this] { updateCrosshair(); });
}

void MapView::mapLoaded()
{
    m_frame->centerMapToPointCurrent();
    m_frame->drowAllMarker();
}

// ---- crosshair

std::optional<QPointF> MapView::centreDegrees() const
{
    const WebMap *map = m_frame->myMap();
    if (!map || !map->hasFrame())
        return std::nullopt;
    const std::optional<QPointF> geo = m_frame->webMercatorToGeographic(map->center());
    // The tests are negated so that NaN, which fails every comparison, is refused as well. The
    // limits themselves pass: a longitude of 180 is kept, 180.5 gives none.
    if (!geo || !(std::abs(geo->x()) <= 180) || !(std::abs(geo->y()) <= 90))
        return std::nullopt;
    return geo;
}

void MapView::updateCrosshair()
{
    const std::optional<QPointF> centre = centreDegrees();
    // Without a centre the old texts stay on the screen, so they alone do not prove that the
    // crosshair has a valid place now.
    if (!centre)
        return;
    const QString lat = NumberText::toFixed(centre->y(), CrosshairDecimals);
    const QString lon = NumberText::toFixed(centre->x(), CrosshairDecimals);
    const ConstVar &state = ConstVar::getInstance();
    const QString unit = services().store<SettingObj>().getSettingUnit();
    // The converter is given latitude before longitude, while the centre holds longitude in x,
    // hence y before x.
    const QString t = DistanceConverter::getInstance().distanceFromPoint(state.myLatitudine(), state.myLongitudine(),
                                                                         centre->y(), centre->x(), unit);
    const QString dist = t + unit;
    // The rose tells whether the crosshair stands on the boat, to the readout's three decimals.
    const bool onBoat = NumberText::fromText(t) == 0;
    // This runs at every move of the map or the boat, so the rose is told only when its state
    // flips.
    if (onBoat && !m_roseBlue) {
        m_roseBlue = true;
        m_bussola.changeBackground(true);
    } else if (!onBoat && m_roseBlue) {
        m_roseBlue = false;
        m_bussola.changeBackground(false);
    }
    // The texts are compared, not the numbers, so a move too small to read emits nothing. With six
    // decimals, 44.1234561 and 44.1234564 both read 44.123456.
    if (lat == m_targetlat && lon == m_targetlon && dist == m_targetdist)
        return;
    m_targetlat = lat;
    m_targetlon = lon;
    m_targetdist = dist;
    emit crosshairChanged();
}

// ---- controls

void MapView::mapPicture()
{
    push(QStringLiteral("MapSelectView"));
}

void MapView::zoomIn()
{
    guard("ZoomIn", [this] {
        if (WebMap *map = m_frame->myMap())
            map->zoomIn();
    });
}

void MapView::zoomOut()
{
    guard("ZoomOut", [this] {
        if (WebMap *map = m_frame->myMap())
            map->zoomOut();
    });
}

void MapView::centerMapToPointCurrentNoZoom()
{
    guard("centerMapToPointCurrentNoZoom", [this] { m_frame->centerMapToPointCurrentNoZoom(); });
}

void MapView::onMapClick(const QPointF &mapPoint)
{
    if (WebMap *map = m_frame->myMap())
        map->centerAt(mapPoint);
}

void MapView::saveSettings()
{
    services().store<SettingObj>().saveSetting();
}

void MapView::setOfflinemode(bool on)
{
    if (m_offlinemode == on)
        return;
    m_offlinemode = on;
    emit offlinemodeChanged();
}

void MapView::btnOffLineMap_clickHandler()
{
    guard("btnOffLineMap_clickHandler", [this] {
        SettingObj &settings = services().store<SettingObj>();
        if (!m_offlinemode) {
            // There are three outcomes: no value leaves everything as it is without a message,
            // false shows the download hint, and only true goes on to the switch.
            const std::optional<bool> stored = MapFrame::askOfflineStore();
            if (!stored)
                return;
            if (!*stored) {
                m_frame->showAlert2(text(LocaleManager::MAPVIEW_WARNING), text(LocaleManager::MAPVIEW_PLEASE_DOWNLOAD));
                return;
            }
            const double current = settings.typeMap();
            // This is the type that leaving the offline chart restores. If the settings already
            // hold OFFLINE, remembering it would make the toggle lead from offline to offline, so
            // DefaultLastMap is kept instead.
            m_lastMapID = current == MapUtils::OFFLINE ? DefaultLastMap : current;
            settings.setTypeMap(MapUtils::OFFLINE);
        } else {
            // Leaving the offline chart needs no stored chart: an empty store must not hold the user there.
            settings.setTypeMap(m_lastMapID);
        }
        saveSettings();
        setOfflinemode(!m_offlinemode);
        // The frame is told last, when the settings and the toggle both hold the new choice.
        m_frame->setMap();
    });
}

// ---- the editor and the waypoint tool

void MapView::openEditor()
{
    if (m_activeAddPoint)
        return;
    m_activeAddPoint = true;
    emit editorChanged();
}

void MapView::addPoinOnMap_clickHandler()
{
    guard("addPoinOnMap_clickHandler", [this] {
        if (!m_activeAddPoint) {
            openEditor();
            return;
        }
        // Both tools close with the editor, so it opens next time without a tool. The selected
        // waypoint and route are kept.
        openRouteTool(false, false);
        openWaypointTool(false);
        m_activeAddPoint = false;
        emit editorChanged();
    });
}

void MapView::openWaypointTool(bool open)
{
    if (m_activeWaypointCreate == open)
        return;
    m_activeWaypointCreate = open;
    emit editorChanged();
}

void MapView::botCPOI_clickHandler()
{
    guard("botCPOI_clickHandler", [this] { openWaypointTool(!m_activeWaypointCreate); });
}

void MapView::addWaypointAtCrosshair()
{
    // The new waypoint takes the readout's texts, so they are refreshed for the present centre
    // first. When there is no centre the refresh leaves the old texts, and the check that follows
    // stops a waypoint from being made at the former place.
    updateCrosshair();
    if (!centreDegrees())
        return;
    // Drawn again until free, so a new waypoint never stands in for a stored one.
    auto wp = std::make_shared<WayPoint>(NewRecordName::forMapPoint(), m_targetlat, m_targetlon, QString(),
                                         QStringLiteral("false"));
    m_lastWp = wp;
    WayPointsOBJ &store = services().store<WayPointsOBJ>();
    if (store.findItem(*wp) == -1)
        store.addWayPoint(wp);
}

void MapView::createWaypoints()
{
    guard("createWaypoints", [this] {
        addWaypointAtCrosshair();
        m_frame->drowAllMarker();
    });
}

void MapView::moveWaypoints()
{
    guard("moveWaypoints", [this] {
        // Without a centre to move it to, the waypoint stays: it is never deleted without its replacement.
        if (!m_lastWp || !centreDegrees())
            return;
        WayPointsOBJ &store = services().store<WayPointsOBJ>();
        // Only the selected record itself goes, never another of its name.
        if (store.waypoints.indexOf(m_lastWp.get()) >= 0)
            store.removeWayPointObject(*m_lastWp);
        // A move is a removal and a new record: the replacement gets its own free name and becomes
        // m_lastWp, so a further move acts on it.
        addWaypointAtCrosshair();
        m_frame->drowAllMarker();
    });
}

void MapView::deleteWaypoints()
{
    guard("deleteWaypoints", [this] {
        if (!m_lastWp)
            return;
        WayPointsOBJ &store = services().store<WayPointsOBJ>();
        // m_lastWp still holds the record after a deletion, so a second tap gets this far. The
        // lookup by pointer then finds nothing and the store is left alone.
        if (store.waypoints.indexOf(m_lastWp.get()) < 0)
            return;
        store.removeWayPointObject(*m_lastWp);
        m_frame->drowAllMarker();
    });
}

void MapView::editWaypoint()
{
    if (m_lastWp)
        push(waypointEditor, m_lastWp);
}

void MapView::handlesClickMarker(int index)
{
    const WayPointList &list = services().store<WayPointsOBJ>().waypoints;
    // The index comes from a drawn marker, so it is checked against the list as it is now.
    if (index < 0 || index >= list.size())
        return;
    m_lastWp = list.at(index);
    openEditor();
    openWaypointTool(true);
}

// ---- the route tool

void MapView::openRouteTool(bool open, bool newRoute)
{
    // A new route exists only in m_route until its first point is added, and 0 means that no point
    // is selected. Closing, or opening with newRoute false, leaves the route and the selection as
    // they are.
    if (open && newRoute) {
        m_route = std::make_shared<RoutePoint>(NewRecordName::forRoute(), QString(), QStringLiteral("false"));
        m_indexMarkerSelected = 0;
    }
    // A new route passes this check even if the tool is already open, because the selection was
    // reset and the signal must report it.
    if (m_activeAddRoute == open && !newRoute)
        return;
    m_activeAddRoute = open;
    emit editorChanged();
}

void MapView::bottonemappa_clickHandler()
{
    // The same value serves both arguments: opening starts a new route, closing passes false
    // twice. An earlier route is therefore taken up again by tapping its marker, not by this
    // button.
    guard("bottonemappa_clickHandler", [this] { openRouteTool(!m_activeAddRoute, !m_activeAddRoute); });
}

WayPointPtr MapView::routePointAtCentre() const
{
    const std::optional<QPointF> centre = centreDegrees();
    if (!centre)
        return nullptr;
    return NewRecordName::routePointAt(*centre);
}

void MapView::storeRoute()
{
    RoutePointsOBJ &store = services().store<RoutePointsOBJ>();
    if (store.route.indexOf(m_route.get()) >= 0) {
        store.updateRoutePoint(m_route, m_route->name());
        return;
    }
    // A new route is saved with its first point, not left for a later save that may never come.
    store.addRoutePoint(m_route);
    store.save();
}

void MapView::redraw()
{
    m_frame->drowAllMarker();
}

void MapView::addRoute_clickHandler()
{
    guard("addRoute_clickHandler", [this] {
        if (!m_activeAddRoute || !m_route)
            return;
        WayPointPtr wp = routePointAtCentre();
        if (!wp)
            return;
        m_route->waypoints.append(wp);
        storeRoute();
        redraw();
    });
}

int MapView::selectedPointIndex() const
{
    // The selection counts from 1. In a route of three points, 3 gives index 2, while 0 and 4 give
    // -1. The upper limit is tested at each use because the route can have become shorter.
    if (!m_route || m_indexMarkerSelected < 1 || m_indexMarkerSelected > m_route->waypoints.size())
        return -1;
    return m_indexMarkerSelected - 1;
}

void MapView::moveRoute_clickHandler()
{
    guard("moveRoute_clickHandler", [this] {
        const int index = selectedPointIndex();
        if (index < 0)
            return;
        WayPointPtr wp = routePointAtCentre();
        if (!wp)
            return;
        // The new point takes the old one's place in the order, so the selected number still means
        // the same point.
        m_route->waypoints.replace(index, wp);
        storeRoute();
        redraw();
    });
}

void MapView::deleteRouteWaypoint()
{
    guard("deleteRouteWaypoint", [this] {
        const int index = selectedPointIndex();
        if (index < 0)
            return;
        m_route->waypoints.removeAt(index);
        RoutePointsOBJ &store = services().store<RoutePointsOBJ>();
        // A route that loses its last point is taken out of the store, not saved empty. m_route
        // keeps the object, so the next added point goes through storeRoute() again.
        if (!m_route->waypoints.isEmpty())
            storeRoute();
        else if (store.route.indexOf(m_route.get()) >= 0)
            store.removRoutePointObject(*m_route);
        // The selection steps back to the point before the deleted one. Deleting point 2 of 3
        // selects point 1; deleting point 1 leaves 0, no selection, even if points remain.
        --m_indexMarkerSelected;
        emit editorChanged();
        redraw();
    });
}

void MapView::editRouteView()
{
    if (m_route)
        push(routeEditor, m_route);
}

void MapView::handlesClickMarkerRoute(const QString &routeName, int number)
{
    RoutePointPtr tapped = services().store<RoutePointsOBJ>().findItemByName(routeName);
    if (!tapped)
        return;
    m_route = tapped;
    m_indexMarkerSelected = number;
    emit editorChanged();
    // With the tool already open only the selection changes, which the signal above has reported.
    // Otherwise the tool opens with newRoute false, as true would replace the tapped route by an
    // empty one.
    if (!m_activeAddRoute) {
        openEditor();
        openRouteTool(true, false);
    }
}
