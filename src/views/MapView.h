#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "components/GraphicsDeep.h"
#include "components/MapFrame.h"
#include "components/NewBussolaNorth.h"
#include "module/RoutePoint.h"
#include "module/WayPoint.h"
#include "views/Screen.h"

// The chart screen: a full-screen map with the own position and track, the
// heading, rose, speed box and elevation panel, a crosshair with its
// distance and coordinates, the offline toggle, and an editor that makes,
// moves, deletes and opens waypoints and routes at the crosshair. It has no
// action bar: the menu button, the map picture and the editors lead away.
class MapView : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The screen stack makes the screens")
    Q_PROPERTY(MapFrame *frame READ frame CONSTANT)
    Q_PROPERTY(NewBussolaNorth *bussola READ bussola CONSTANT)
    Q_PROPERTY(GraphicsDeep *graficoElevation READ graficoElevation CONSTANT)
    Q_PROPERTY(bool elevationVisible READ elevationVisible CONSTANT)
    Q_PROPERTY(QString targetlat READ targetlat NOTIFY crosshairChanged)
    Q_PROPERTY(QString targetlon READ targetlon NOTIFY crosshairChanged)
    Q_PROPERTY(QString targetdist READ targetdist NOTIFY crosshairChanged)
    Q_PROPERTY(bool activeAddPoint READ activeAddPoint NOTIFY editorChanged)
    Q_PROPERTY(bool activeWaypointCreate READ activeWaypointCreate NOTIFY editorChanged)
    Q_PROPERTY(bool activeAddRoute READ activeAddRoute NOTIFY editorChanged)
    Q_PROPERTY(int indexMarkerSelected READ indexMarkerSelected NOTIFY editorChanged)
    Q_PROPERTY(bool offlinemode READ offlinemode NOTIFY offlinemodeChanged)

public:
    // Decimals of the crosshair's coordinates, which a waypoint made there takes.
    static constexpr int CrosshairDecimals = 6;
    // The level a tap on the map or the rose keeps; the level of the first centring.
    static constexpr int FirstLevel = 12;
    static constexpr double DefaultLastMap = 1;
    static inline const QString waypointEditor = QStringLiteral("AddWaypointView");
    static inline const QString routeEditor = QStringLiteral("RouteView");

    explicit MapView(QObject *parent = nullptr);

    bool actionBarVisible() const override { return false; }

    MapFrame *frame() const { return m_frame; }
    NewBussolaNorth *bussola() { return &m_bussola; }
    GraphicsDeep *graficoElevation() { return &m_graficoElevation; }
    bool elevationVisible() const { return m_elevationVisible; }

    QString targetlat() const { return m_targetlat; }
    QString targetlon() const { return m_targetlon; }
    QString targetdist() const { return m_targetdist; }
    // Whether the last crosshair readout turned the rose blue.
    bool roseBlue() const { return m_roseBlue; }

    bool activeAddPoint() const { return m_activeAddPoint; }
    bool activeWaypointCreate() const { return m_activeWaypointCreate; }
    bool activeAddRoute() const { return m_activeAddRoute; }
    const WayPointPtr &lastWp() const { return m_lastWp; }
    const RoutePointPtr &route() const { return m_route; }
    int indexMarkerSelected() const { return m_indexMarkerSelected; }
    bool offlinemode() const { return m_offlinemode; }
    double lastMapID() const { return m_lastMapID; }

    // Controls.
    Q_INVOKABLE void mapPicture();
    Q_INVOKABLE void btnOffLineMap_clickHandler();
    Q_INVOKABLE void zoomIn();
    Q_INVOKABLE void zoomOut();
    Q_INVOKABLE void centerMapToPointCurrentNoZoom();
    // A tap on the map at a map point: centred there, level kept.
    void onMapClick(const QPointF &mapPoint);

    // The editor and its waypoint tool.
    Q_INVOKABLE void addPoinOnMap_clickHandler();
    Q_INVOKABLE void botCPOI_clickHandler();
    Q_INVOKABLE void createWaypoints();
    Q_INVOKABLE void moveWaypoints();
    Q_INVOKABLE void deleteWaypoints();
    Q_INVOKABLE void editWaypoint();
    // A waypoint marker, by its position in the waypoint store's list.
    void handlesClickMarker(int index);

    // The route tool.
    Q_INVOKABLE void bottonemappa_clickHandler();
    Q_INVOKABLE void addRoute_clickHandler();
    Q_INVOKABLE void moveRoute_clickHandler();
    Q_INVOKABLE void deleteRouteWaypoint();
    Q_INVOKABLE void editRouteView();
    // A route marker: the route's name and the point's 1-based position.
    void handlesClickMarkerRoute(const QString &routeName, int number);

    // The crosshair's readouts for the map centre as it stands.
    void updateCrosshair();

signals:
    void crosshairChanged();
    void editorChanged();
    void offlinemodeChanged();

protected:
    void shown() override;
    void left() override;

private:
    void mapLoaded();
    void followMap();
    // The map centre in degrees, (longitude, latitude); none without a map or outside the world.
    std::optional<QPointF> centreDegrees() const;
    void openWaypointTool(bool open);
    void openRouteTool(bool open, bool newRoute);
    void openEditor();
    // A new waypoint at the crosshair under a free name, stored and selected.
    void addWaypointAtCrosshair();
    // A new route point at the map centre; none when the centre cannot be converted.
    WayPointPtr routePointAtCentre() const;
    // Stores the route under edit: replaced where it is stored, else appended; saved either way.
    void storeRoute();
    // The selected point's index in the route, or -1 when there is none.
    int selectedPointIndex() const;
    void redraw();
    void setOfflinemode(bool on);
    void saveSettings();

    MapFrame *m_frame;
    NewBussolaNorth m_bussola;
    GraphicsDeep m_graficoElevation;
    bool m_elevationVisible = false;
    QMetaObject::Connection m_mapFollow;

    QString m_targetlat;
    QString m_targetlon;
    QString m_targetdist;
    bool m_roseBlue = false;

    bool m_activeAddPoint = false;
    bool m_activeWaypointCreate = false;
    bool m_activeAddRoute = false;
    WayPointPtr m_lastWp;
    RoutePointPtr m_route;
    int m_indexMarkerSelected = 0;
    bool m_offlinemode = false;
    double m_lastMapID = DefaultLastMap;
};
