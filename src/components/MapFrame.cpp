/*
 * Runs the chart of a screen: it stacks base tiles, sea marks and drawing layers on a WebMap that
 * can be attached, swapped or detached, and draws the own position, track, waypoints and routes on
 * it. Each ConstVar::moved signal runs step(), which renews the heading label and, if the options
 * ask for it, the marker and track. Map type choices and a restored connection end in setMap(),
 * which reprojects what is drawn and then selects the base layer. Drawings are kept in map
 * coordinates of one projection at a time, recorded in m_drawnEllipsoidal. Most handlers go
 * through run(), which hands the work to the screen's guard.
 */
#include "components/MapFrame.h"

#include <cmath>
#include <exception>
#include <memory>

#include "components/MapProjection.h"
#include "components/NavigationSpeed.h"
#include "components/OfflineTiledMapServiceLayer.h"
#include "components/OpenSeaTiledMapServiceLayer.h"
#include "controllers/NetworkChangeController.h"
#include "controllers/SaveTilesController.h"
#include "database/SQLMapsOffLine.h"
#include "model/GraphicExt.h"
#include "model/Model.h"
#include "module/RoutePoint.h"
#include "module/WayPoint.h"
#include "platform/webmap/CompositeSymbol.h"
#include "platform/webmap/DynamicMapServiceLayer.h"
#include "platform/webmap/GraphicsLayer.h"
#include "platform/webmap/InfoWindow.h"
#include "platform/webmap/PictureMarkerSymbol.h"
#include "platform/webmap/SimpleLineSymbol.h"
#include "platform/webmap/SimpleMarkerSymbol.h"
#include "platform/webmap/TextSymbol.h"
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
#include "views/Screen.h"

namespace {
const QString ownPositionPicture = QStringLiteral("qrc:/Corvale/resources/images/ownPosition.svg");
const QString waypointPicture = QStringLiteral("qrc:/Corvale/resources/images/waypointMarker.svg");
constexpr double waypointMarkerSide = 26;
constexpr double routeMarkSide = 14;
const QColor routeColour(0xd7, 0x26, 0x1e);
const QColor trackColour(0xff, 0x8c, 0x00);

QString text(const QString &key)
{
    return LocaleManager::getInstance().getString(key);
}

SettingObj &settings()
{
    return SettingObj::getInstance();
}

// A geometry with every vertex moved by f.
template <class F>
MapGeometry moved(const MapGeometry &g, F f)
{
    // The vertices are changed in a copy, and the switch below rebuilds a geometry of the same
    // type from it.
    QList<QList<QPointF>> parts = g.parts();
    for (QList<QPointF> &part : parts)
        for (QPointF &p : part)
            p = f(p);
    switch (g.type()) {
    case MapGeometry::Point:
        // value() instead of at(): a point geometry without parts gives (0, 0) rather than an
        // access out of range.
        return MapGeometry::point(parts.value(0).value(0));
    case MapGeometry::Polyline:
        return MapGeometry::polyline(parts);
    case MapGeometry::Polygon:
        return MapGeometry::polygon(parts);
    case MapGeometry::Extent: {
        // An extent is a rectangle, so it is rebuilt from the bounds of its moved vertices.
        MapGeometry ring = MapGeometry::polygon(parts);
        return MapGeometry::extent(ring.bounds());
    }
    case MapGeometry::Empty:
        break;
    }
    return g;
}
}

MapFrame::MapFrame(Screen &screen, const MapFrameOptions &options)
    : QObject(&screen)
    , m_screen(screen)
    , m_options(options)
    , m_layerTiled(new OfflineTiledMapServiceLayer(this))
    , m_openSeaMarker(new OpenSeaTiledMapServiceLayer(this))
    , m_myGraphicsLayer(new GraphicsLayer(this))
    , m_graphicsLine(new GraphicsLayer(this))
    , m_myGraphicsRoute(new GraphicsLayer(this))
    , m_myGraphicsRouteLine(new GraphicsLayer(this))
    , m_sms(new SimpleMarkerSymbol(SimpleMarkerSymbol::Circle, routeMarkSide, routeColour, this))
    , m_sls(new SimpleLineSymbol(routeColour, 3, SimpleLineSymbol::Solid, this))
    , m_trackSymbol(new SimpleLineSymbol(trackColour, 3, SimpleLineSymbol::Solid, this))
    , m_startText(new TextSymbol(QStringLiteral("S"), Qt::white, 10, this))
    , m_finishText(new TextSymbol(QStringLiteral("F"), Qt::white, 10, this))
    , m_currentIcon(new PictureMarkerSymbol(ownPositionPicture, options.ownMarkerSize, options.ownMarkerSize, 0, this))
    , m_markerIcon(new PictureMarkerSymbol(waypointPicture, waypointMarkerSide, waypointMarkerSide, 0, this))
    , m_trackLine(new Graphic(MapGeometry::polyline(), m_trackSymbol))
{
    m_startText->setBold(true);
    m_finishText->setBold(true);
    m_startSymbol = new CompositeSymbol({m_sms, m_startText}, this);
    m_finishSymbol = new CompositeSymbol({m_sms, m_finishText}, this);
    m_plainSymbol = new CompositeSymbol({m_sms}, this);
    if (m_options.ownMarkerLayer)
        m_myLocationMaker = new GraphicsLayer(this);
    m_graphicsLine->add(m_trackLine);

    Model &model = Model::instance();
    // Set by hand once, because layerURLChanged reports only later changes.
    m_layerTiled->setUrl(model.layerURL());
    screen.listen(&model, &Model::layerURLChanged, this,
                  [this] { m_layerTiled->setUrl(Model::instance().layerURL()); });
    connect(m_layerTiled, &TiledMapServiceLayer::updateEnd, this,
            [this] { run("mapLoaded", [this] { mapLoaded(); }); });
    connect(m_layerTiled, &TiledMapServiceLayer::fault, this,
            [this] { run("faultHandler", [this] { faultHandler(); }); });
    connect(m_layerTiled, &TiledMapServiceLayer::loadError, this,
            [this] { run("loadErrorHandler", [this] { loadErrorHandler(); }); });
    if (m_options.directChartLayer) {
        m_imageServer = new DynamicMapServiceLayer(this);
        m_imageServer->setUrl(MapUtils::NOAA_DIRECT_URL());
        m_imageServer->setImageSpatialReference(MapProjection::WorldMercatorWkid);
        // Hidden until setMap() finds the direct chart selected; from then on either this layer or
        // the tiled one is visible.
        m_imageServer->setVisible(false);
    }
    m_openSeaMarker->setVisible(settings().seaMarker() == 1);
    // Recorded before anything is drawn, so that reproject() knows which projection the existing
    // coordinates are in.
    m_drawnEllipsoidal = ellipsoidal();

    switch (m_options.routePanel) {
    case MapFrameOptions::RoutePanel::Shown:
        m_routePanelShown = settings().routePanel() == 1;
        // Any stored value other than 1 means hidden and is brought to 0.
        if (!m_routePanelShown)
            settings().setRoutePanel(0);
        break;
    case MapFrameOptions::RoutePanel::HiddenNoToggle:
    case MapFrameOptions::RoutePanel::None:
        break;
    }

    NetworkChangeController &reachability = screen.services().reachability();
    screen.listen(&reachability, &NetworkChangeController::MyConnected, this,
                  [this] { run("connectionStatusOnline", [this] { connectionStatusOnline(); }); });
    screen.listen(&reachability, &NetworkChangeController::MyNotConnected, this,
                  [this] { run("connectionStatusOffLine", [this] { connectionStatusOffLine(); }); });
    screen.listen(&ConstVar::getInstance(), &ConstVar::moved, this,
                  [this] { run("updateValueDirection", [this] { step(); }); });
    // Called after the listeners are in place, so a status signalled during the call is not
    // missed.
    reachability.initialized();
    // No map is attached yet, so this prepares only the layers and the model. It also clears
    // m_firstAccess, which is why setMyMap() can hide the logo itself later.
    if (m_options.setMapAtCreation)
        run("setMap", [this] { setMap(); });
}

MapFrame::~MapFrame()
{
    // The map item may outlive its screen for a moment: it must not draw layers that are gone.
    setMyMap(nullptr);
}

WebMap *MapFrame::myMap() const
{
    return m_map;
}

QList<GraphicsLayer *> MapFrame::drawingLayers() const
{
    // The order in which the layers are added to a map: track, the screen's own layers, route
    // lines, route marks, waypoint markers, own position. setMyMap() adds and removes by this list
    // and reproject() moves by it, so a drawing layer left out would never reach the map and would
    // keep its old coordinates.
    QList<GraphicsLayer *> layers{m_graphicsLine};
    for (const QPointer<GraphicsLayer> &layer : m_screenLayers)
        if (layer)
            layers.append(layer);
    layers.append({m_myGraphicsRouteLine, m_myGraphicsRoute, m_myGraphicsLayer});
    if (m_myLocationMaker)
        layers.append(m_myLocationMaker);
    return layers;
}

void MapFrame::setMyMap(WebMap *map)
{
    if (m_map == map)
        return;
    if (m_map) {
        // The info window is a separate sender, so it needs its own disconnect; otherwise the old
        // map's pop-up could still change this frame's buttons. The layers are only taken off the
        // map, as they belong to the frame and go on to the next map.
        disconnect(m_map, nullptr, this, nullptr);
        disconnect(m_map->infoWindow(), nullptr, this, nullptr);
        m_map->removeLayer(m_layerTiled);
        if (m_imageServer)
            m_map->removeLayer(m_imageServer);
        m_map->removeLayer(m_openSeaMarker);
        for (GraphicsLayer *layer : drawingLayers())
            m_map->removeLayer(layer);
    }
    m_map = map;
    if (map) {
        map->addLayer(m_layerTiled);
        if (m_imageServer)
            map->addLayer(m_imageServer);
        map->addLayer(m_openSeaMarker);
        for (GraphicsLayer *layer : drawingLayers())
            map->addLayer(layer);
        // setMap() can hide the logo only on a map that is already attached; one attached after
        // the first setMap() is handled here.
        if (m_options.hidesMapLogo && !m_firstAccess)
            map->setLogoVisible(false);
        connect(map, &WebMap::loaded, this, &MapFrame::loaded);
        connect(map, &WebMap::mapClick, this,
                [this](const QPointF &point) { run("onMapClick", [&] { onMapClick(point); }); });
        connect(map->infoWindow(), &InfoWindow::close, this, [this] {
            // The button handlers clear the same flag after hiding the window. Whoever gets there
            // first clears it and signals, and the other finds it false, so there is one
            // notification.
            if (m_infoButtonsVisible) {
                m_infoButtonsVisible = false;
                emit newPointChanged();
            }
        });
    }
    emit myMapChanged();
    // A newly attached map gets its marker and label at once instead of waiting for the next move.
    if (map)
        run("updateValueDirection", [this] { step(); });
}

void MapFrame::addDrawingLayer(GraphicsLayer *layer)
{
    // A layer already listed is ignored. Without a map the layer is only listed, and setMyMap()
    // adds it later.
    if (!layer || m_screenLayers.contains(layer))
        return;
    m_screenLayers.append(layer);
    if (!m_map)
        return;
    // The new layer goes just below the route lines, the place drawingLayers() gives it. With
    // tiles, sea marks, track and route lines at 0 to 3 it is put in at 3 and the route lines move
    // to 4, so a second screen layer goes in at 4, above the first.
    int index = m_map->layerCount();
    for (int i = 0; i < m_map->layerCount(); ++i)
        if (m_map->layerAt(i) == m_myGraphicsRouteLine)
            index = i;
    m_map->addLayer(layer, index);
}

void MapFrame::run(const char *handler, const std::function<void()> &work)
{
    m_screen.guard(handler, work);
}

// ---- projection

bool MapFrame::isMapWGS84(double code)
{
    return MapProjection::isMapWGS84(code);
}

bool MapFrame::ellipsoidal() const
{
    // Both conditions count: a frame without the direct chart layer shows the world map for that
    // type, so its drawings must not use the ellipsoidal projection.
    return m_options.directChartLayer && isMapWGS84(settings().typeMap());
}

std::optional<QPointF> MapFrame::geographicToWebMercator(const QPointF &lonLat) const
{
    return MapProjection::toMap(lonLat, ellipsoidal());
}

std::optional<QPointF> MapFrame::webMercatorToGeographic(const QPointF &mapPoint) const
{
    return MapProjection::toGeographic(mapPoint, ellipsoidal());
}

std::optional<QPointF> MapFrame::project(const WayPoint &wp) const
{
    const double lat = NumberText::fromText(wp.latitude());
    const double lon = NumberText::fromText(wp.longitude());
    // Written as negated comparisons because every comparison with NaN is false: a coordinate that
    // is not a number is refused together with one out of range, such as latitude 95.
    if (!(std::abs(lat) <= 90) || !(std::abs(lon) <= 180))
        return std::nullopt;
    return geographicToWebMercator({lon, lat});
}

void MapFrame::reproject()
{
    const bool now = ellipsoidal();
    if (now == m_drawnEllipsoidal)
        return;
    const bool before = m_drawnEllipsoidal;
    m_drawnEllipsoidal = now;
    // Goes back to degrees with the old projection and forward with the new one. A point that
    // fails either step keeps its old coordinates.
    auto move = [before, now](const QPointF &p) {
        const std::optional<QPointF> geo = MapProjection::toGeographic(p, before);
        const std::optional<QPointF> out = geo ? MapProjection::toMap(*geo, now) : std::nullopt;
        return out ? *out : p;
    };
    for (GraphicsLayer *layer : drawingLayers())
        for (Graphic *g : layer->graphics())
            g->setGeometry(moved(g->geometry(), move));
    // These points are kept outside the layers. Left behind, they would make the next route leg or
    // track segment start from a place in the old projection.
    for (QPointF &p : m_inputPoints)
        p = move(p);
    m_lastTrackMapPoint = move(m_lastTrackMapPoint);
    m_newPointMapPoint = move(m_newPointMapPoint);
    // The view stays on the same place of the earth.
    if (m_map && m_map->hasFrame())
        m_map->centerAt(move(m_map->center()));
    // An open pop-up stays on the mark it belongs to.
    if (m_map && m_map->infoWindow()->isVisible())
        m_map->infoWindow()->show(move(m_map->infoWindow()->anchorPoint()));
}

// ---- base map and connectivity

void MapFrame::setMap()
{
    SettingObj &s = settings();
    Model &model = Model::instance();
    // Comes before any redraw below: drowAllMarker() already projects with the new setting, and a
    // later reproject() would move its markers a second time.
    reproject();
    m_openSeaMarker->setVisible(s.seaMarker() == 1);
    if (m_options.hidesMapLogo && m_map)
        m_map->setLogoVisible(false);
    if (m_options.labelColour)
        setColorLabel(White);
    const double type = s.typeMap();
    const bool direct = m_options.directChartLayer && type == MapUtils::NOAAMAP_DIRECT;
    if (m_imageServer) {
        m_imageServer->setVisible(direct);
        m_layerTiled->setVisible(!direct);
    }
    // Offline, the label keeps the white set above and the provider logo keeps its last state.
    // Online, both follow the map type.
    if (model.isOffline()) {
        model.setLayerURL(MapUtils::offlineLayerURL());
    } else {
        const bool ownLogo
            = type == MapUtils::OCEANMAP || type == MapUtils::BASEMAP || type == MapUtils::WORLDMAP || direct;
        setProviderLogoVisible(ownLogo);
        if (m_options.labelColour)
            setColorLabel(type == MapUtils::WORLDMAP ? White : Red);
        // With the direct chart the tiled layer is hidden, so its address is left alone. A frame
        // without that chart may still read NOAAMAP_DIRECT from the shared settings and then falls
        // back to the world map. The tiled layer takes the new address through layerURLChanged.
        if (!direct)
            model.setLayerURL(type == MapUtils::NOAAMAP_DIRECT ? MapUtils::WORLDMAP_URL()
                                                               : MapUtils::layerAddress(type, false, model.layerURL()));
    }
    // Read before it is cleared, since the redraw below treats the first call differently.
    const bool first = m_firstAccess;
    m_firstAccess = false;
    switch (m_options.redrawOnMapChange) {
    case MapFrameOptions::Redraw::TrackAndMarkers:
        // The order matters: cleanAllTrack() empties m_myGraphicsLayer, where drowAllMarker() puts
        // the waypoint markers, so the other way round the new markers would be lost.
        cleanAllTrack();
        drowAllMarker();
        break;
    case MapFrameOptions::Redraw::TrackAndScreenDrawings:
        // The first call has no earlier drawings to drop, so the screen is not told to clear any;
        // the refresh at the end is skipped too.
        if (first)
            return;
        cleanAllTrack();
        emit screenDrawingsCleared();
        break;
    case MapFrameOptions::Redraw::None:
        break;
    }
    m_layerTiled->refresh();
}

void MapFrame::btMap_clickHandler(double code)
{
    run("btMap_clickHandler", [&] {
        // OFFLINE is refused here because btnOffLineMap_clickHandler() first has to ask whether
        // any tiles are stored.
        if (!MapUtils::isMapType(code) || code == MapUtils::OFFLINE)
            return;
        if (code == MapUtils::NOAAMAP_DIRECT && !m_options.directChartLayer)
            return;
        SettingObj &s = settings();
        if (m_options.directChartLayer)
            s.setNoaaDirect(code == MapUtils::NOAAMAP_DIRECT ? 1 : 0);
        // From here ellipsoidal() answers for the new type while the drawings are still in the old
        // projection, so nothing may be drawn between this line and setMap().
        s.setTypeMap(code);
        setMap();
        setMapsCOOpen(false);
        saveSettings();
    });
}

bool MapFrame::offlineChartStored()
{
    // A store that cannot be asked does not stand in the way of the offline chart.
    return askOfflineStore().value_or(true);
}

// Gives three answers: tiles stored, none stored, or no value when the store throws. Each caller
// chooses what the last one means: offlineChartStored() takes it as yes, the offline button
// follows unaskableStoreHoldsCharts.
std::optional<bool> MapFrame::askOfflineStore()
{
    try {
        return AppServices::instance().store<SQLMapsOffLine>().mapExist();
    } catch (const std::exception &e) {
        qWarning("The offline store could not be asked for tiles: %s", e.what());
        return std::nullopt;
    }
}

void MapFrame::btnOffLineMap_clickHandler()
{
    run("btnOffLineMap_clickHandler", [&] {
        // Leaves before the type is changed, so without stored tiles the current map stays
        // selected.
        if (!askOfflineStore().value_or(m_options.unaskableStoreHoldsCharts)) {
            showAlert2(text(LocaleManager::MAPVIEW_WARNING), text(LocaleManager::MAPVIEW_PLEASE_DOWNLOAD));
            return;
        }
        settings().setTypeMap(MapUtils::OFFLINE);
        setMap();
        setMapsCOOpen(false);
        saveSettings();
    });
}

void MapFrame::connectionStatusOnline()
{
    ConstVar::getInstance().setIsOffline(false);
    Model &model = Model::instance();
    // Has to precede setMap(), which chooses between the offline and the online address by this
    // flag.
    model.setIsOffline(false);
    model.setTitle(QStringLiteral("Online"));
    setMap();
}

void MapFrame::connectionStatusOffLine()
{
    ConstVar::getInstance().setIsOffline(true);
    Model &model = Model::instance();
    model.setIsOffline(true);
    // Only the address changes. The map type setting is not touched, so connectionStatusOnline()
    // can return to the selected map through setMap().
    model.setLayerURL(MapUtils::offlineLayerURL());
    model.setTitle(QStringLiteral("Offline"));
}

void MapFrame::mapLoaded()
{
    if (Model::instance().isOffline())
        return;
    try {
        // The unique_ptr covers the time until saveTiles() has returned: if it throws, the
        // controller is deleted here. After release() the controller deletes itself on finished,
        // or goes with the frame, its parent. deleteLater waits for the event loop, so even a
        // finished signal sent inside saveTiles() leaves the pointer valid for release().
        auto caching = std::make_unique<SaveTilesController>(m_screen.services().network(), this);
        connect(caching.get(), &SaveTilesController::finished, caching.get(), &QObject::deleteLater);
        caching->saveTiles();
        caching.release();
    } catch (const std::exception &e) {
        qWarning("The tiles seen could not be cached: %s", e.what());
        m_screen.services().reachability().initialized();
    }
}

void MapFrame::faultHandler()
{
    // Changes no layer itself: it repeats the reachability call made at construction and leaves
    // the choice of address to the handlers of MyConnected and MyNotConnected.
    m_screen.services().reachability().initialized();
}

void MapFrame::loadErrorHandler()
{
    m_screen.services().reachability().initialized();
}

void MapFrame::saveSettings()
{
    settings().saveSetting();
}

// ---- own position and track

void MapFrame::step()
{
    setDirectionLabel(updateValueDirection(ConstVar::getInstance().myDirection()));
}

QString MapFrame::updateValueDirection(const QString &heading)
{
    // Sent before the marker and track are updated, so a directly connected slot runs while they
    // still show the previous step.
    emit ownStep(heading);
    if (m_options.followAndTrack)
        updateMap();
    return headingLabel(heading);
}

QString MapFrame::headingLabel(const QString &heading) const
{
    const QString degree = QStringLiteral("°");
    switch (m_options.headingText) {
    case MapFrameOptions::HeadingText::Plain:
        return heading + degree;
    case MapFrameOptions::HeadingText::ZeroWhenUnknown:
        // "87" becomes "87°", while an empty heading and "ND" both become "0°".
        return (heading.isEmpty() || heading == QLatin1String("ND") ? QStringLiteral("0") : heading) + degree;
    case MapFrameOptions::HeadingText::None:
        break;
    }
    return {};
}

void MapFrame::updateMap()
{
    updatePointCurrent();
    addTrack();
}

GraphicsLayer *MapFrame::ownMarkerLayer() const
{
    // Without a layer of its own the marker shares one with the waypoints. cleanAllTrack() then
    // removes it too, and the next drawOwnMarker() creates a new one.
    return m_myLocationMaker ? m_myLocationMaker : m_myGraphicsLayer;
}

void MapFrame::drawOwnMarker()
{
    if (m_options.ownMarkerSize <= 0)
        return;
    const ConstVar &state = ConstVar::getInstance();
    const std::optional<QPointF> p = geographicToWebMercator({state.myLongitudine(), state.myLatitudine()});
    if (!p)
        return;
    const double heading = NumberText::fromText(state.myDirection());
    // A heading that is not a number leaves the marker unturned.
    m_currentIcon->setAngle(std::isnan(heading) ? 0 : heading);
    // One marker, moved: the layer deletes it when it is cleared.
    if (m_graphicCurrent) {
        m_graphicCurrent->setGeometry(MapGeometry::point(*p));
        return;
    }
    m_graphicCurrent = new Graphic(MapGeometry::point(*p), m_currentIcon);
    ownMarkerLayer()->add(m_graphicCurrent);
}

void MapFrame::updatePointCurrent()
{
    // A frame without an own marker does not follow the position either, as the counting below is
    // skipped.
    if (m_options.ownMarkerSize <= 0)
        return;
    drawOwnMarker();
    ++m_counterUpdate;
    // The map is centred on the step after FollowEvery counted ones, not on each step. While
    // following is off the counter keeps growing, so once it has passed the limit, switching
    // following on centres the map at the very next step.
    if (m_counterUpdate > FollowEvery && settings().autoMapFollow()) {
        m_counterUpdate = 0;
        followMapToPointCurrent();
    }
}

void MapFrame::followMapToPointCurrent()
{
    const ConstVar &state = ConstVar::getInstance();
    centerMapToPointCoordinate(state.myLatitudine(), state.myLongitudine());
    drawOwnMarker();
}

void MapFrame::centerMapToPointCurrent(int level)
{
    const ConstVar &state = ConstVar::getInstance();
    const std::optional<QPointF> p = geographicToWebMercator({state.myLongitudine(), state.myLatitudine()});
    if (!p || !m_map)
        return;
    // A negative level means none was given, and 0 is a real level. With level -1 and a
    // centreLevel of 12 the map goes to 12; with both at -1 it is centred at its current zoom.
    const int wanted = level >= 0 ? level : m_options.centreLevel;
    if (wanted >= 0)
        m_map->centerAt(*p, wanted);
    else
        m_map->centerAt(*p);
    if (m_options.centreDrawsMarker)
        drawOwnMarker();
}

void MapFrame::centerMapToPointCurrentNoZoom()
{
    const ConstVar &state = ConstVar::getInstance();
    centerMapToPointCoordinate(state.myLatitudine(), state.myLongitudine());
}

void MapFrame::centerMapToPoint(double latitude, double longitude)
{
    centerMapToPointCoordinate(latitude, longitude);
}

void MapFrame::centerMapToPointCoordinate(double latitude, double longitude)
{
    // The parameters come latitude first, but the point takes the longitude as x. Swapping them
    // would still compile and centre somewhere else.
    const std::optional<QPointF> p = geographicToWebMercator({longitude, latitude});
    if (p && m_map)
        m_map->centerAt(*p);
}

void MapFrame::addTrack()
{
    if (settings().trackActive() != 1)
        return;
    const ConstVar &state = ConstVar::getInstance();
    const QPointF own(state.myLongitudine(), state.myLatitudine());
    if (!m_lastPoint) {
        // The first position only starts the track: it is counted below but draws no segment.
        m_lastPoint = own;
    } else {
        const double d = DistanceConverter::getInstance().distanceFromPointMiles(m_lastPoint->y(), m_lastPoint->x(),
                                                                                 own.y(), own.x());
        // Not a number counts as no move.
        if (!(d >= TrackMinMiles))
            return;
        // A large jump is taken for a bad position and skipped, but only TrackJumpsIgnored times.
        // With a limit of 3, three such positions are dropped and the fourth is accepted as a real
        // move. m_lastPoint stays put meanwhile, so each is measured from the last accepted point,
        // and only an accepted point resets the counter.
        if (d > TrackJumpMiles && m_nTestDistanceMax < TrackJumpsIgnored) {
            ++m_nTestDistanceMax;
            return;
        }
        m_nTestDistanceMax = 0;
        m_lastPoint = own;
    }
    const std::optional<QPointF> p = geographicToWebMercator(*m_lastPoint);
    if (!p)
        return;
    ++m_trackCount;
    if (m_trackCount >= 2) {
        MapGeometry line = m_trackLine->geometry();
        // Drops the oldest segment before adding the newest. With trackItemN at 5, the fifth point
        // brings the line to four segments; from the sixth on one goes and one comes, so the line
        // keeps covering five points.
        if (m_trackCount > settings().trackItemN() && line.pathCount() > 0)
            line.removePath(0);
        line.addPath({m_lastTrackMapPoint, *p});
        m_trackLine->setGeometry(line);
    }
    m_lastTrackMapPoint = *p;
}

void MapFrame::cleanAllTrack()
{
    // The line graphic is emptied, not removed, because addTrack() goes on using the same object.
    m_trackLine->setGeometry(MapGeometry::polyline());
    // Starting again from 0 keeps the next point from being joined to the erased line. m_lastPoint
    // is kept, so that point must still lie at least TrackMinMiles from the last accepted one.
    m_trackCount = 0;
    m_graphicsLine->refresh();
    // Takes the waypoint markers as well, so a caller that still wants them has to call
    // drowAllMarker() afterwards.
    m_myGraphicsLayer->clear();
}

// ---- drawing

void MapFrame::removeWaypointMarkers()
{
    // Removed one by one because the layer may also hold the own position marker, which clear()
    // would take away. An entry is null if its graphic was already deleted, for example when the
    // layer was cleared.
    for (const QPointer<Graphic> &g : std::as_const(m_waypointMarkers))
        if (g)
            m_myGraphicsLayer->remove(g);
    m_waypointMarkers.clear();
    // Deleted only after the markers that draw with it have left the layer.
    if (m_turnedMarkerIcon)
        delete m_turnedMarkerIcon.data();
}

void MapFrame::drowAllMarker()
{
    if (m_options.waypointMarkers != MapFrameOptions::WaypointMarkers::None) {
        removeWaypointMarkers();
        PictureMarkerSymbol *symbol = m_markerIcon;
        if (m_options.waypointMarkers == MapFrameOptions::WaypointMarkers::TurnedOpenEditor) {
            const double heading = NumberText::fromText(ConstVar::getInstance().myDirection());
            // The markers share one symbol turned to the heading of this moment; they do not turn
            // again until the next call.
            m_turnedMarkerIcon
                = new PictureMarkerSymbol(m_markerIcon->source(), m_markerIcon->width(), m_markerIcon->height(),
                                          std::isnan(heading) ? 0 : heading, this);
            symbol = m_turnedMarkerIcon;
        }
        const WayPointList &list = WayPointsOBJ::getInstance().waypoints;
        for (int i = 0; i < list.size(); ++i) {
            const WayPoint &wp = *list.at(i);
            if (wp.name() == WayPointsOBJ::placeholderName)
                continue;
            const std::optional<QPointF> p = project(wp);
            if (!p)
                continue;
            auto *g = new Graphic(MapGeometry::point(*p), symbol);
            // The index is the position in the stored list and counts skipped entries: if entry 0
            // is the placeholder, the first marker carries 1. Since the click handler reports the
            // same captured index, a change in the list's order calls for a redraw.
            g->setName(NumberText::toText(i));
            connect(g, &Graphic::click, this, [this, i] { emit waypointMarkerClicked(i); });
            m_myGraphicsLayer->add(g);
            m_waypointMarkers.append(g);
        }
    }
    if (m_options.routeDrawing == MapFrameOptions::RouteDrawing::EveryStoredRoute) {
        // Cleared once before the loop, because drawRoute() leaves existing marks and lines in
        // place and the routes add up.
        cleanRoute();
        for (const RoutePointPtr &route : RoutePointsOBJ::getInstance().route)
            drawRoute(*route);
    }
}

void MapFrame::drawRoute(RoutePoint &route)
{
    // Forgets the previous route's points but not its drawings; otherwise a line would join the
    // end of one route to the start of the next.
    m_inputPoints.clear();
    m_endGraphic = nullptr;
    for (int i = 0; i < route.waypoints.size(); ++i)
        newRoutePoint(route, i);
}

void MapFrame::drawEditedPoint(const WayPoint &wp)
{
    cleanRoute();
    const std::optional<QPointF> p = project(wp);
    if (!p)
        return;
    m_inputPoints.append(*p);
    addRouteMark(*p, m_startSymbol, 1, QString());
}

Graphic *MapFrame::addRouteMark(const QPointF &mapPoint, CompositeSymbol *symbol, int number, const QString &routeName)
{
    auto *mark = new GraphicExt(MapGeometry::point(mapPoint), symbol);
    mark->setName(NumberText::toText(number));
    mark->setRouteName(routeName);
    // Name and number are captured by value, so a click does not depend on the route object still
    // existing.
    connect(mark, &Graphic::click, this, [this, routeName, number] { emit routeMarkerClicked(routeName, number); });
    m_myGraphicsRoute->add(mark);
    return mark;
}

bool MapFrame::newRoutePoint(RoutePoint &route, int index)
{
    m_newPointAdded = false;
    if (index < 0 || index >= route.waypoints.size())
        return false;
    WayPoint &wp = *route.waypoints.at(index);
    if (m_options.routeDrawing == MapFrameOptions::RouteDrawing::OneRouteWithLegs && index > 0) {
        // Every leg, drawn or not, is the distance from the point before it in the route.
        const WayPoint &before = *route.waypoints.at(index - 1);
        const double lat1 = NumberText::fromText(before.latitude());
        const double lon1 = NumberText::fromText(before.longitude());
        const double lat2 = NumberText::fromText(wp.latitude());
        const double lon2 = NumberText::fromText(wp.longitude());
        if (!std::isnan(lat1) && !std::isnan(lon1) && !std::isnan(lat2) && !std::isnan(lon2)) {
            const QString unit = settings().getSettingUnit();
            // This writes into the route's own waypoint, so drawing a route also renews its stored
            // leg texts.
            wp.setDistanzaIntermedieRoute(
                DistanceConverter::getInstance().distanceFromPoint(lat1, lon1, lat2, lon2, unit) + unit);
        }
    }
    const std::optional<QPointF> p = project(wp);
    if (!p)
        return false;
    if (!m_inputPoints.isEmpty()) {
        const QPointF last = m_inputPoints.last();
        // Compared with the last point drawn, on each axis separately. With points at 0, 0.6 and
        // 1.2 times the spacing along x, the second is skipped and the third is drawn, since it is
        // measured from the first.
        if (std::abs(p->x() - last.x()) <= RoutePointSpacing && std::abs(p->y() - last.y()) <= RoutePointSpacing)
            return false;
    }
    m_inputPoints.append(*p);
    m_newPointAdded = true;
    // The number is the place in the route, not among the drawn marks: if the second point is
    // skipped, the third still shows as 3.
    const int number = index + 1;
    if (m_inputPoints.size() == 1) {
        addRouteMark(*p, m_startSymbol, number, route.name());
        return true;
    }
    // The former finish becomes a plain mark, so three drawn points end as start, plain, finish.
    // The start mark is never stored in m_endGraphic and therefore keeps its symbol.
    if (m_endGraphic)
        m_endGraphic->setSymbol(m_plainSymbol);
    // The current point was appended above, so the one before it is second from the end.
    const QPointF previous = m_inputPoints.at(m_inputPoints.size() - 2);
    m_myGraphicsRouteLine->add(new Graphic(MapGeometry::polyline({{previous, *p}}), m_sls));
    m_endGraphic = addRouteMark(*p, m_finishSymbol, number, route.name());
    return true;
}

void MapFrame::cleanRoute()
{
    m_myGraphicsRoute->clear();
    m_myGraphicsRouteLine->clear();
    // Points and end mark must go together with the layers, or the next newRoutePoint() would draw
    // a line from a route that is no longer there.
    m_inputPoints.clear();
    m_endGraphic = nullptr;
}

// ---- tools

void MapFrame::setMapsCOOpen(bool open)
{
    if (m_mapsCOOpen == open)
        return;
    m_mapsCOOpen = open;
    emit calloutsChanged();
}

void MapFrame::setToolCOOpen(bool open)
{
    if (m_toolCOOpen == open)
        return;
    m_toolCOOpen = open;
    emit calloutsChanged();
}

QVariantList MapFrame::mapTypeButtons() const
{
    QVariantList buttons;
    for (const MapFrameOptions::MapButton &b : m_options.mapTypeButtons)
        buttons.append(QVariantMap{{QStringLiteral("name"), b.name}, {QStringLiteral("code"), b.code}});
    return buttons;
}

void MapFrame::followCurrentPositionButton()
{
    run("followCurrentPositionButton", [&] {
        SettingObj &s = settings();
        s.setAutoMapFollow(!s.autoMapFollow());
        setToolCOOpen(false);
        showAlert2(text(LocaleManager::MAPVIEW_FOLLOW),
                   text(s.autoMapFollow() ? LocaleManager::MAPVIEW_FOLLOW_ON : LocaleManager::MAPVIEW_FOLLOW_OFF));
        // Without this option the choice is only held in memory until something else saves the
        // settings.
        if (m_options.saveFollow)
            saveSettings();
    });
}

QString MapFrame::addPointLabel() const
{
    return text(m_activeAddPoint ? LocaleManager::MAPVIEW_ADDPOINT_ON : LocaleManager::MAPVIEW_ADDPOINT_OFF);
}

void MapFrame::addPoinOnMap_clickHandler()
{
    run("addPoinOnMap_clickHandler", [&] {
        setToolCOOpen(false);
        // The mode lasts until the next press: onMapClick() does not switch it off, so several
        // points can be proposed in a row.
        m_activeAddPoint = !m_activeAddPoint;
        emit addPointChanged();
        showAlert2(text(LocaleManager::MENUVIEW_ADDPOINT),
                   text(m_activeAddPoint ? LocaleManager::MAPVIEW_CLICK : LocaleManager::MAPVIEW_CLICK_OFF));
        if (m_options.tapToAdd == MapFrameOptions::TapToAdd::InfoPanel && m_map)
            m_map->infoWindow()->hide();
        emit addPointToggled(m_activeAddPoint);
    });
}

void MapFrame::onMapClick(const QPointF &mapPoint)
{
    if (m_options.tapToAdd == MapFrameOptions::TapToAdd::None || !m_activeAddPoint) {
        emit mapTapped(mapPoint);
        return;
    }
    const std::optional<QPointF> geo = webMercatorToGeographic(mapPoint);
    // Refuses a position beyond the valid degrees, such as longitude 190, and one that is not a
    // number; the earlier proposal then stays unchanged.
    if (!geo || !(std::abs(geo->x()) <= 180) || !(std::abs(geo->y()) <= 90))
        return;
    m_descNewPoint = NewRecordName::forMapPoint();
    // Eight decimals are kept for the waypoint and six are shown: 43.123456789 is kept as
    // 43.12345679 and displayed from 43.123457.
    m_latitudeNewPoint = NumberText::toFixed(geo->y(), 8);
    m_longitudeNewPoint = NumberText::toFixed(geo->x(), 8);
    m_newPointMapPoint = mapPoint;
    QString shownLat = QStringLiteral("0");
    QString shownLon = QStringLiteral("0");
    const QString lat6 = NumberText::toFixed(geo->y(), 6);
    const QString lon6 = NumberText::toFixed(geo->x(), 6);
    const DistanceConverter &convert = DistanceConverter::getInstance();
    switch (settings().coordinatePrefrence()) {
    case ConstVar::Deg:
        shownLat = lat6;
        shownLon = lon6;
        break;
    case ConstVar::DMS:
        shownLat = convert.coordinateToDMS(lat6);
        shownLon = convert.coordinateToDMS(lon6);
        break;
    case ConstVar::DegMin:
        shownLat = convert.coordinateToDegMin(lat6);
        shownLon = convert.coordinateToDegMin(lon6);
        break;
    // An unknown preference shows the "0" texts set above; the kept coordinates are not affected.
    default:
        break;
    }
    m_infoText = QStringLiteral("Lat/Long is:\n\t\t") + shownLat + QStringLiteral("\n\t\t") + shownLon;
    if (m_options.tapToAdd == MapFrameOptions::TapToAdd::InfoWindow && m_map) {
        InfoWindow *window = m_map->infoWindow();
        window->setTitle(m_descNewPoint);
        window->setBackgroundColor(InfoBackground);
        window->show(mapPoint);
        m_infoButtonsVisible = true;
    }
    emit newPointChanged();
    // Sent after newPointChanged, so bindings already hold the new point when the screen reacts to
    // the proposal.
    emit pointProposed();
}

void MapFrame::botCPOI_clickHandler()
{
    run("botCPOI_clickHandler", [&] {
        // An empty name means that no point has been proposed yet.
        if (m_descNewPoint.isEmpty())
            return;
        if (m_map)
            m_map->infoWindow()->hide();
        if (m_infoButtonsVisible) {
            m_infoButtonsVisible = false;
            emit newPointChanged();
        }
        addNewPoint(m_descNewPoint, m_latitudeNewPoint, m_longitudeNewPoint);
    });
}

void MapFrame::botHide_clickHandler()
{
    run("botHide_clickHandler", [&] {
        if (m_map)
            m_map->infoWindow()->hide();
        if (m_infoButtonsVisible) {
            m_infoButtonsVisible = false;
            emit newPointChanged();
        }
    });
}

void MapFrame::addNewPoint(const QString &name, const QString &latitude, const QString &longitude)
{
    WayPointsOBJ &store = WayPointsOBJ::getInstance();
    auto wp = std::make_shared<WayPoint>(name, latitude, longitude, QString(), QStringLiteral("false"));
    // A point already in the store is not added twice, but the message below appears either way.
    if (store.findItem(*wp) == -1)
        store.addWayPoint(wp);
    showAlert2(text(LocaleManager::MENUVIEW_ADDPOINT), text(LocaleManager::MAPVIEW_ADD_NEW) + name);
    // In the other marker modes the new point gets its marker at the next drowAllMarker().
    if (m_options.waypointMarkers == MapFrameOptions::WaypointMarkers::TurnedOpenEditor)
        drowAllMarker();
}

QString MapFrame::speedString(double metresPerSecond)
{
    return NavigationSpeed::speedString(metresPerSecond) + NavigationSpeed::unitSpeed();
}

void MapFrame::generateAgoImage(double angle)
{
    m_needle.turnToAngle(angle, true);
}

void MapFrame::showAlert2(const QString &title, const QString &message, const QVariant &ignored)
{
    Q_UNUSED(ignored);
    m_alert.show(title, message);
}

void MapFrame::setRoutePanelShown(bool shown)
{
    if (m_routePanelShown == shown)
        return;
    m_routePanelShown = shown;
    emit routePanelChanged();
}

void MapFrame::panelRouteHideShow()
{
    run("panelRouteHideShow", [&] {
        if (m_options.routePanel != MapFrameOptions::RoutePanel::Shown)
            return;
        SettingObj &s = settings();
        // Any value other than 1 counts as hidden, so the first press shows the panel. The
        // property is then set from the setting, which keeps the two equal.
        s.setRoutePanel(s.routePanel() == 1 ? 0 : 1);
        setRoutePanelShown(s.routePanel() == 1);
        setToolCOOpen(false);
        saveSettings();
    });
}

void MapFrame::elementRootSelected(QObject *row)
{
    run("elementRootSelected", [&] {
        auto *wp = qobject_cast<WayPoint *>(row);
        // The cast gives null for a null row as well as for an object of another type, and both
        // are ignored.
        if (!wp)
            return;
        centerMapToPointCoordinate(NumberText::fromText(wp->latitude()), NumberText::fromText(wp->longitude()));
        emit routeRowSelected(wp);
    });
}

void MapFrame::setDirectionLabel(const QString &label)
{
    // step() comes here at every move, often with the same heading, and an unchanged label must
    // not set off its bindings.
    if (m_directionLabel == label)
        return;
    m_directionLabel = label;
    emit directionLabelChanged();
}

void MapFrame::setProviderLogoVisible(bool visible)
{
    if (m_providerLogoVisible == visible)
        return;
    m_providerLogoVisible = visible;
    emit providerLogoVisibleChanged();
}

void MapFrame::setColorLabel(const QColor &colour)
{
    if (m_colorLabel == colour)
        return;
    m_colorLabel = colour;
    emit colorLabelChanged();
}
