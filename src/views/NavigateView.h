#pragma once

#include <QColor>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <optional>

#include "components/BussolaNorth.h"
#include "components/GraphicsDeep.h"
#include "components/MapFrame.h"
#include "module/RoutePoint.h"
#include "module/WayPoint.h"
#include "module/WayPointList.h"
#include "views/Screen.h"

class Graphic;
class GraphicsLayer;
class PictureMarkerSymbol;

// The go-to screen: the map frame with a start mark where the boat was, a
// target mark and the course line between them, a route's legs, a needle
// towards the target, the north rose, the elevation chart and the five
// values (heading, speed, course, distance, time to arrival). Its data
// object is the opener's own record (a waypoint, a route, a group context or
// a harbour row); the only field it writes there is `view`.
class NavigateView : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The screen stack makes the screens")
    Q_MOC_INCLUDE("platform/webmap/GraphicsLayer.h")
    Q_PROPERTY(MapFrame *frame READ frame CONSTANT)
    Q_PROPERTY(BussolaNorth *bussola READ bussola CONSTANT)
    Q_PROPERTY(GraphicsDeep *elevation READ elevation CONSTANT)
    Q_PROPERTY(GraphicsLayer *graphicsLineStartEnd READ graphicsLineStartEnd CONSTANT)
    Q_PROPERTY(WayPointList *waArray READ waArray NOTIFY waArrayChanged)
    Q_PROPERTY(WayPoint *waypointSelected READ waypointSelectedRecord NOTIFY targetChanged)
    Q_PROPERTY(bool hasTarget READ hasTarget NOTIFY targetChanged)
    Q_PROPERTY(QString speedText READ speedText NOTIFY valuesChanged)
    Q_PROPERTY(QString courseText READ courseText NOTIFY valuesChanged)
    Q_PROPERTY(QString distanceText READ distanceText NOTIFY valuesChanged)
    Q_PROPERTY(QString timeText READ timeText NOTIFY valuesChanged)
    Q_PROPERTY(QColor timeColour READ timeColour NOTIFY valuesChanged)
    Q_PROPERTY(bool elevationShown READ elevationShown NOTIFY elevationShownChanged)
    Q_PROPERTY(bool courseLineShown READ courseLineShown NOTIFY courseLineShownChanged)
    // What the map's pop-up window holds: none, a tapped point, or a route mark's go button.
    Q_PROPERTY(int infoContent READ infoContent NOTIFY infoContentChanged)

public:
    enum InfoContent { NoInfo = 0, InfoWP = 1, InfoRoutePoint = 2 };
    Q_ENUM(InfoContent)

    static inline const QString navigateTitle = QStringLiteral("Navigate");
    // Return tags and the screens that back opens for them.
    static inline const QString groupTag = QStringLiteral("GROUP");
    static inline const QString routeViewTag = QStringLiteral("ROUTEVIEW");
    static inline const QString addWaypointTag = QStringLiteral("ADDWAYPOINT");
    static inline const QString portTag = QStringLiteral("PORT");
    static inline const QString waypointsTag = QStringLiteral("WAYPOINTS");
    static inline const QString groupPointScreen = QStringLiteral("GroupWayPointPointView");
    static inline const QString routeEditorScreen = QStringLiteral("RouteView");
    static inline const QString waypointEditorScreen = QStringLiteral("AddWaypointView");
    static inline const QString portScreen = QStringLiteral("PortPointView");
    static inline const QString waypointListScreen = QStringLiteral("WayPointsView");
    static inline const QString positionFormScreen = QStringLiteral("AddPointView");
    static inline const QString createScreen = QStringLiteral("AddPointRouteView");
    // Heading within this many degrees of the course: the time text is white.
    static constexpr double OnCourseDegrees = 20;
    static inline const QColor OnCourse = QColor(0xFF, 0xFF, 0xFF);
    static inline const QColor OffCourse = QColor(0xD7, 0xD7, 0xD7);
    static inline const QColor RouteInfoBackground = QColor(0x3b, 0x60, 0x93);
    static inline const QString noValue = QStringLiteral("--");

    explicit NavigateView(QObject *parent = nullptr);

    QString title() const override { return navigateTitle; }
    MapFrame *frame() const { return m_frame; }
    BussolaNorth *bussola() { return &m_bussola; }
    GraphicsDeep *elevation() { return &m_elevation; }
    GraphicsLayer *graphicsLineStartEnd() const { return m_graphicsLineStartEnd; }
    WayPointList *waArray() const { return m_waArray; }
    const WayPointPtr &waypointSelected() const { return m_waypointSelected; }
    const RoutePointPtr &routeSelect() const { return m_routeSelect; }
    // The target as (longitude, latitude); none without a target or a position.
    std::optional<QPointF> targetPosition() const;
    bool hasTarget() const { return targetPosition().has_value(); }
    std::optional<QPointF> startPoint() const { return m_startPoint; }
    std::optional<QPointF> endPoint() const { return m_endPoint; }
    int indexMarkerSelected() const { return m_indexMarkerSelected; }
    Graphic *trackLineStartEnd() const { return m_trackLineStartEnd; }
    Graphic *startGraphic() const { return m_startGraphic; }
    Graphic *endGraphic() const { return m_endGraphic; }
    PictureMarkerSymbol *startIcon() const { return m_startIcon; }
    PictureMarkerSymbol *endIcon() const { return m_endIcon; }
    QString speedText() const { return m_speedText; }
    QString courseText() const { return m_courseText; }
    QString distanceText() const { return m_distanceText; }
    QString timeText() const { return m_timeText; }
    QColor timeColour() const { return m_timeColour; }
    bool elevationShown() const { return m_elevationShown; }
    bool courseLineShown() const;
    int infoContent() const { return m_infoContent; }

    // Opening: the target and the side panel's list from the data, the route
    // drawn, the elevation chart and the side panel from the settings.
    void view1_initializeHandler();
    // The map's load: centred at the level for the distance to the target,
    // start mark, target mark and course line.
    void myMap_loadHandler();
    // Turns the needle towards the target, relative to the shared heading.
    void generateAgoImage(double course, double heading);
    // "1.350Nmi" for "2.5" with Nmi set; "0.000" for no text.
    static QString createStringDistanza(const QString &km);
    // "12min", or "+oo" without a speed; sets the text's colour by the heading.
    QString timeToArrive(double speed, double course, double heading, double nauticalMiles);
    void setBaseWaypoint();
    void droawRoute();
    void moveToWayPoint(const WayPointPtr &wp);

    Q_INVOKABLE void handlesClickMarker(int number);
    Q_INVOKABLE void botGoRoutePoint_clickHandler();
    Q_INVOKABLE void button1_clickHandler();
    Q_INVOKABLE void button2_clickHandler();
    Q_INVOKABLE void centerButton_clickHandler();
    Q_INVOKABLE void courseLineButton_clickHandler();
    Q_INVOKABLE void elevationButton_clickHandler();
    Q_INVOKABLE void zoomIn();
    Q_INVOKABLE void zoomOut();
    Q_INVOKABLE void hideInfoWindow();

signals:
    void waArrayChanged();
    void targetChanged();
    void valuesChanged();
    void elevationShownChanged();
    void courseLineShownChanged();
    void infoContentChanged();
    // Before the pop-up window shows: the layout hands it the content.
    void infoWindowOpening();

protected:
    void shown() override;
    void left() override;

private:
    WayPoint *waypointSelectedRecord() const { return m_waypointSelected.get(); }
    void setTarget(WayPointPtr wp);
    void setWaArray(WayPointList *list);
    // Start and target marks at startPoint and endPoint, and the course line between them.
    void drawStartEnd();
    // On the own position, at the level that shows the distance to the target.
    void centreOnOwnPosition();
    void updateValues();
    void turnNeedle();
    void showInfo(InfoContent content, const QPointF &mapPoint, const QString &title, const QColor &background);
    void setElevationShown(bool shown);
    void onPointProposed();
    void onRowSelected(WayPoint *wp);
    std::optional<QPointF> ownPosition() const;

    MapFrame *m_frame;
    BussolaNorth m_bussola;
    GraphicsDeep m_elevation;
    GraphicsLayer *m_graphicsLineStartEnd;
    Graphic *m_trackLineStartEnd;
    PictureMarkerSymbol *m_startIcon;
    PictureMarkerSymbol *m_endIcon;
    QPointer<Graphic> m_startGraphic;
    QPointer<Graphic> m_endGraphic;

    bool m_opened = false;
    bool m_mapLoadDone = false;
    WayPointPtr m_waypointSelected;
    RoutePointPtr m_routeSelect;
    std::optional<QPointF> m_harbour;
    WayPointList m_ownList;
    WayPointList *m_waArray = &m_ownList;
    std::optional<QPointF> m_startPoint;
    std::optional<QPointF> m_endPoint;
    int m_indexMarkerSelected = 0;
    int m_infoContent = NoInfo;
    bool m_elevationShown = false;

    QString m_speedText;
    QString m_courseText;
    QString m_distanceText;
    QString m_timeText;
    QColor m_timeColour = OnCourse;
};
