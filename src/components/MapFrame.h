#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "components/Alert.h"
#include "components/MapFrameOptions.h"
#include "components/TurningImage.h"
#include "platform/webmap/Graphic.h"

class CompositeSymbol;
class DynamicMapServiceLayer;
class GraphicsLayer;
class MapLayer;
class OfflineTiledMapServiceLayer;
class OpenSeaTiledMapServiceLayer;
class PictureMarkerSymbol;
class RoutePoint;
class Screen;
class SimpleLineSymbol;
class SimpleMarkerSymbol;
class TextSymbol;
class WayPoint;
class WebMap;

// The map part of every chart screen: the map item's layers, the two
// projections, the base-map choice and the connectivity events, the
// own-position marker with follow mode and track tail, waypoint markers and
// route drawing, the map-type and offline buttons, tap-to-add, the speed and
// heading texts, the turning needle and the alert panel. Screens differ only
// by the options they make it with; what is theirs alone they do on the
// frame's signals.
//
// The frame belongs to its screen: its handlers run through the screen's
// guard, and its listeners close when the screen leaves.
class MapFrame : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(MapFrameLogic)
    QML_UNCREATABLE("A screen makes its map frame")
    Q_MOC_INCLUDE("platform/webmap/WebMap.h")
    Q_MOC_INCLUDE("platform/webmap/GraphicsLayer.h")
    Q_MOC_INCLUDE("platform/webmap/DynamicMapServiceLayer.h")
    Q_MOC_INCLUDE("platform/webmap/PictureMarkerSymbol.h")
    Q_MOC_INCLUDE("platform/webmap/SimpleLineSymbol.h")
    Q_MOC_INCLUDE("platform/webmap/SimpleMarkerSymbol.h")
    Q_MOC_INCLUDE("platform/webmap/TextSymbol.h")
    Q_MOC_INCLUDE("components/OfflineTiledMapServiceLayer.h")
    Q_MOC_INCLUDE("components/OpenSeaTiledMapServiceLayer.h")
    Q_MOC_INCLUDE("module/WayPoint.h")
    Q_PROPERTY(WebMap *myMap READ myMap WRITE setMyMap NOTIFY myMapChanged)
    Q_PROPERTY(OfflineTiledMapServiceLayer *layerTiled READ layerTiled CONSTANT)
    Q_PROPERTY(DynamicMapServiceLayer *imageServer READ imageServer CONSTANT)
    Q_PROPERTY(OpenSeaTiledMapServiceLayer *OpenSeaMarker READ openSeaMarker CONSTANT)
    Q_PROPERTY(GraphicsLayer *myGraphicsLayer READ myGraphicsLayer CONSTANT)
    Q_PROPERTY(GraphicsLayer *myLocationMaker READ myLocationMaker CONSTANT)
    Q_PROPERTY(GraphicsLayer *graphicsLine READ graphicsLine CONSTANT)
    Q_PROPERTY(GraphicsLayer *myGraphicsRoute READ myGraphicsRoute CONSTANT)
    Q_PROPERTY(GraphicsLayer *myGraphicsRouteLine READ myGraphicsRouteLine CONSTANT)
    Q_PROPERTY(SimpleMarkerSymbol *sms READ sms CONSTANT)
    Q_PROPERTY(SimpleLineSymbol *sls READ sls CONSTANT)
    Q_PROPERTY(SimpleLineSymbol *trackSymbol READ trackSymbol CONSTANT)
    Q_PROPERTY(TextSymbol *startText READ startText CONSTANT)
    Q_PROPERTY(TextSymbol *finishText READ finishText CONSTANT)
    Q_PROPERTY(PictureMarkerSymbol *currentIcon READ currentIcon CONSTANT)
    Q_PROPERTY(PictureMarkerSymbol *markerIcon READ markerIcon CONSTANT)
    Q_PROPERTY(Alert *alert READ alert CONSTANT)
    Q_PROPERTY(TurningImage *needle READ needle CONSTANT)
    Q_PROPERTY(QString directionLabel READ directionLabel NOTIFY directionLabelChanged)
    Q_PROPERTY(bool providerLogoVisible READ providerLogoVisible NOTIFY providerLogoVisibleChanged)
    Q_PROPERTY(QColor colorLabel READ colorLabel NOTIFY colorLabelChanged)
    Q_PROPERTY(QVariantList mapTypeButtons READ mapTypeButtons CONSTANT)
    Q_PROPERTY(bool offlineButton READ offlineButton CONSTANT)
    // 0: no tap-to-add; 1: the proposed point shows in the screen's info panel; 2: in the map's info window.
    Q_PROPERTY(int tapToAdd READ tapToAdd CONSTANT)
    Q_PROPERTY(bool routePanelToggle READ routePanelToggle CONSTANT)
    // The follow toggle, where the frame follows the boat (not on the editors).
    Q_PROPERTY(bool followButton READ followButton CONSTANT)
    Q_PROPERTY(bool mapsCOOpen READ mapsCOOpen WRITE setMapsCOOpen NOTIFY calloutsChanged)
    Q_PROPERTY(bool toolCOOpen READ toolCOOpen WRITE setToolCOOpen NOTIFY calloutsChanged)
    Q_PROPERTY(bool activeAddPoint READ activeAddPoint NOTIFY addPointChanged)
    Q_PROPERTY(QString addPointLabel READ addPointLabel NOTIFY addPointChanged)
    Q_PROPERTY(QString descNewPoint READ descNewPoint NOTIFY newPointChanged)
    Q_PROPERTY(QString latitudeNewPoint READ latitudeNewPoint NOTIFY newPointChanged)
    Q_PROPERTY(QString longitudeNewPoint READ longitudeNewPoint NOTIFY newPointChanged)
    Q_PROPERTY(QString infoText READ infoText NOTIFY newPointChanged)
    Q_PROPERTY(bool infoButtonsVisible READ infoButtonsVisible NOTIFY newPointChanged)
    Q_PROPERTY(bool routePanelShown READ routePanelShown NOTIFY routePanelChanged)
    Q_PROPERTY(double mapLeft READ mapLeft NOTIFY routePanelChanged)
    Q_PROPERTY(double roseLeft READ roseLeft NOTIFY routePanelChanged)

public:
    // The route panel's width, where the map's left edge goes while it shows.
    static constexpr double RoutePanelWidth = 125;
    static constexpr double RoseMargin = 5;
    // Updates between two recentrings in follow mode.
    static constexpr int FollowEvery = 20;
    // Track tail: fixes nearer than this to the last one are ignored, and
    // farther than the jump this many times in a row before one is taken.
    static constexpr double TrackMinMiles = 0.0155;
    static constexpr double TrackJumpMiles = 0.4;
    static constexpr int TrackJumpsIgnored = 3;
    // A route point this near the last drawn one, on both axes, in map units, is not drawn.
    static constexpr double RoutePointSpacing = 5;
    static inline const QColor White = QColor(0xFF, 0xFF, 0xFF);
    static inline const QColor Red = QColor(0xFF, 0x00, 0x00);
    static inline const QColor InfoBackground = QColor(0x3b, 0x60, 0x93);

    MapFrame(Screen &screen, const MapFrameOptions &options);
    ~MapFrame() override;

    const MapFrameOptions &options() const { return m_options; }

    WebMap *myMap() const;
    // Places the layers on the map item (the layout's) and follows its events;
    // the first update step runs then.
    void setMyMap(WebMap *map);
    OfflineTiledMapServiceLayer *layerTiled() const { return m_layerTiled; }
    // Null without the direct chart layer.
    DynamicMapServiceLayer *imageServer() const { return m_imageServer; }
    OpenSeaTiledMapServiceLayer *openSeaMarker() const { return m_openSeaMarker; }
    GraphicsLayer *myGraphicsLayer() const { return m_myGraphicsLayer; }
    // The chart screen's layer of the own-position marker; null on the others.
    GraphicsLayer *myLocationMaker() const { return m_myLocationMaker; }
    GraphicsLayer *graphicsLine() const { return m_graphicsLine; }
    GraphicsLayer *myGraphicsRoute() const { return m_myGraphicsRoute; }
    // Route segments, under the route marks.
    GraphicsLayer *myGraphicsRouteLine() const { return m_myGraphicsRouteLine; }
    SimpleMarkerSymbol *sms() const { return m_sms; }
    SimpleLineSymbol *sls() const { return m_sls; }
    SimpleLineSymbol *trackSymbol() const { return m_trackSymbol; }
    TextSymbol *startText() const { return m_startText; }
    TextSymbol *finishText() const { return m_finishText; }
    PictureMarkerSymbol *currentIcon() const { return m_currentIcon; }
    PictureMarkerSymbol *markerIcon() const { return m_markerIcon; }
    Alert *alert() { return &m_alert; }
    TurningImage *needle() { return &m_needle; }
    // A layer of the screen's own drawings (under the route marks and the
    // markers), moved with the others when the projection changes.
    void addDrawingLayer(GraphicsLayer *layer);

    // Projection, chosen on each call by the current map type.
    std::optional<QPointF> geographicToWebMercator(const QPointF &lonLat) const;
    std::optional<QPointF> webMercatorToGeographic(const QPointF &mapPoint) const;
    // A record's latitude and longitude texts projected; none when they are no position.
    std::optional<QPointF> project(const WayPoint &wp) const;
    static bool isMapWGS84(double code);
    // Whether the conversions are ellipsoidal now.
    bool ellipsoidal() const;

    // Base map and connectivity.
    Q_INVOKABLE void setMap();
    Q_INVOKABLE void btMap_clickHandler(double code);
    Q_INVOKABLE void btnOffLineMap_clickHandler();
    void connectionStatusOnline();
    void connectionStatusOffLine();
    void mapLoaded();
    void faultHandler();
    void loadErrorHandler();
    // Whether the offline store holds a tile; a store that cannot be asked counts as yes.
    static bool offlineChartStored();
    // The same, with none when the store cannot be asked.
    static std::optional<bool> askOfflineStore();

    // Own position and track.
    Q_INVOKABLE QString updateValueDirection(const QString &heading);
    void updateMap();
    void updatePointCurrent();
    void followMapToPointCurrent();
    // Centres on the own position at the level given, else at the options'
    // level, else at the level shown; draws the marker where the options say so.
    Q_INVOKABLE void centerMapToPointCurrent(int level = -1);
    Q_INVOKABLE void centerMapToPointCurrentNoZoom();
    Q_INVOKABLE void centerMapToPoint(double latitude, double longitude);
    Q_INVOKABLE void centerMapToPointCoordinate(double latitude, double longitude);
    void addTrack();
    void cleanAllTrack();

    // Drawing.
    Q_INVOKABLE void drowAllMarker();
    // One route, every point through newRoutePoint, on the route layers as they are.
    void drawRoute(RoutePoint &route);
    // The edited point alone, as a route's start mark.
    void drawEditedPoint(const WayPoint &wp);
    // Draws the route's point at index unless it lies within the spacing of
    // the last drawn one; marks are named by the point's 1-based position.
    // True when it was drawn.
    bool newRoutePoint(RoutePoint &route, int index);
    void cleanRoute();

    // Tools.
    Q_INVOKABLE void followCurrentPositionButton();
    Q_INVOKABLE void addPoinOnMap_clickHandler();
    Q_INVOKABLE void onMapClick(const QPointF &mapPoint);
    Q_INVOKABLE void botCPOI_clickHandler();
    Q_INVOKABLE void botHide_clickHandler();
    // Stores a new waypoint unless one of that name exists; announces it either way.
    void addNewPoint(const QString &name, const QString &latitude, const QString &longitude);
    // The speed in the unit of the settings: "36Km/h".
    Q_INVOKABLE static QString speedString(double metresPerSecond);
    // Turns the needle to the angle, cut to whole degrees.
    Q_INVOKABLE void generateAgoImage(double angle);
    Q_INVOKABLE void showAlert2(const QString &title, const QString &message, const QVariant &ignored = {});
    Q_INVOKABLE void panelRouteHideShow();
    Q_INVOKABLE void elementRootSelected(QObject *row);

    QString directionLabel() const { return m_directionLabel; }
    bool providerLogoVisible() const { return m_providerLogoVisible; }
    QColor colorLabel() const { return m_colorLabel; }
    QVariantList mapTypeButtons() const;
    bool offlineButton() const { return m_options.offlineButton; }
    int tapToAdd() const { return int(m_options.tapToAdd); }
    bool routePanelToggle() const { return m_options.routePanel == MapFrameOptions::RoutePanel::Shown; }
    bool followButton() const { return m_options.followAndTrack; }
    bool mapsCOOpen() const { return m_mapsCOOpen; }
    void setMapsCOOpen(bool open);
    bool toolCOOpen() const { return m_toolCOOpen; }
    void setToolCOOpen(bool open);
    bool activeAddPoint() const { return m_activeAddPoint; }
    QString addPointLabel() const;
    QString descNewPoint() const { return m_descNewPoint; }
    QString latitudeNewPoint() const { return m_latitudeNewPoint; }
    QString longitudeNewPoint() const { return m_longitudeNewPoint; }
    QString infoText() const { return m_infoText; }
    bool infoButtonsVisible() const { return m_infoButtonsVisible; }
    bool routePanelShown() const { return m_routePanelShown; }
    double mapLeft() const { return m_routePanelShown ? RoutePanelWidth : 0; }
    double roseLeft() const { return m_routePanelShown && m_options.roseFollowsPanel ? RoutePanelWidth : RoseMargin; }

    Graphic *graphicCurrent() const { return m_graphicCurrent; }
    int counterUpdate() const { return m_counterUpdate; }
    int nTestDistanceMax() const { return m_nTestDistanceMax; }
    // The last accepted track fix, (longitude, latitude).
    std::optional<QPointF> lastPoint() const { return m_lastPoint; }
    // Accepted track points since the track was last cleared.
    int trackPointCount() const { return m_trackCount; }
    // The track tail's polyline.
    Graphic *trackLine() const { return m_trackLine; }
    // Points of the route being drawn that were drawn.
    const QList<QPointF> &inputPoints() const { return m_inputPoints; }
    Graphic *endGraphic() const { return m_endGraphic; }
    bool newPointAdded() const { return m_newPointAdded; }
    bool firstAccess() const { return m_firstAccess; }

signals:
    void myMapChanged();
    // The map item's load event: the screen's load step.
    void loaded();
    // The screen's own part of the update step, before the marker and track.
    void ownStep(const QString &heading);
    // setMap cleared the drawings; the screen draws its own again.
    void screenDrawingsCleared();
    void waypointMarkerClicked(int index);
    void routeMarkerClicked(const QString &routeName, int number);
    // A tap on the map that tap-to-add did not take.
    void mapTapped(const QPointF &mapPoint);
    // Tap-to-add proposed a point (its texts are set).
    void pointProposed();
    void addPointToggled(bool on);
    // A row of the route panel was tapped.
    void routeRowSelected(WayPoint *wp);
    void directionLabelChanged();
    void providerLogoVisibleChanged();
    void colorLabelChanged();
    void calloutsChanged();
    void addPointChanged();
    void newPointChanged();
    void routePanelChanged();

private:
    void step();
    void run(const char *handler, const std::function<void()> &work);
    QString headingLabel(const QString &heading) const;
    void setDirectionLabel(const QString &text);
    void setProviderLogoVisible(bool visible);
    void setColorLabel(const QColor &colour);
    void setRoutePanelShown(bool shown);
    // The own-position marker at the own position, turned by the heading.
    void drawOwnMarker();
    GraphicsLayer *ownMarkerLayer() const;
    void removeWaypointMarkers();
    Graphic *addRouteMark(const QPointF &mapPoint, CompositeSymbol *symbol, int number, const QString &routeName);
    // Moves every drawing to the projection now in force.
    void reproject();
    QList<GraphicsLayer *> drawingLayers() const;
    void saveSettings();

    Screen &m_screen;
    const MapFrameOptions m_options;
    QPointer<WebMap> m_map;
    OfflineTiledMapServiceLayer *m_layerTiled;
    DynamicMapServiceLayer *m_imageServer = nullptr;
    OpenSeaTiledMapServiceLayer *m_openSeaMarker;
    GraphicsLayer *m_myGraphicsLayer;
    GraphicsLayer *m_myLocationMaker = nullptr;
    GraphicsLayer *m_graphicsLine;
    GraphicsLayer *m_myGraphicsRoute;
    GraphicsLayer *m_myGraphicsRouteLine;
    QList<QPointer<GraphicsLayer>> m_screenLayers;
    SimpleMarkerSymbol *m_sms;
    SimpleLineSymbol *m_sls;
    SimpleLineSymbol *m_trackSymbol;
    TextSymbol *m_startText;
    TextSymbol *m_finishText;
    CompositeSymbol *m_startSymbol;
    CompositeSymbol *m_finishSymbol;
    CompositeSymbol *m_plainSymbol;
    PictureMarkerSymbol *m_currentIcon;
    PictureMarkerSymbol *m_markerIcon;
    // The markers' turned picture of the last drawing on the download screen.
    QPointer<PictureMarkerSymbol> m_turnedMarkerIcon;
    Alert m_alert;
    TurningImage m_needle;

    QPointer<Graphic> m_graphicCurrent;
    int m_counterUpdate = 0;
    std::optional<QPointF> m_lastPoint;
    int m_nTestDistanceMax = 0;
    int m_trackCount = 0;
    QPointF m_lastTrackMapPoint;
    Graphic *m_trackLine;
    QList<QPointF> m_inputPoints;
    QPointer<Graphic> m_endGraphic;
    bool m_newPointAdded = false;
    QList<QPointer<Graphic>> m_waypointMarkers;
    // The projection the drawings are in.
    bool m_drawnEllipsoidal = false;
    bool m_firstAccess = true;

    QString m_directionLabel;
    bool m_providerLogoVisible = true;
    QColor m_colorLabel = White;
    bool m_mapsCOOpen = false;
    bool m_toolCOOpen = false;
    bool m_activeAddPoint = false;
    QString m_descNewPoint;
    QString m_latitudeNewPoint;
    QString m_longitudeNewPoint;
    QPointF m_newPointMapPoint;
    QString m_infoText;
    bool m_infoButtonsVisible = false;
    bool m_routePanelShown = false;
};
