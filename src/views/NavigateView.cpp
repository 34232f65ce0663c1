/*
 * Drives navigation towards one target, which is a waypoint, the first point of a route or a
 * harbour position. Opening reads the data object, settles the target and draws the route; the
 * map's load then centres the map and places the start mark, target mark and course line. Both
 * steps can be reached from the screen being shown or from the map loading, so flags keep the
 * opening from running twice. After that, changes in the shared position, heading and speed
 * rewrite the value texts, while the frame's own steps turn the needle. Choosing another waypoint
 * restarts the course from the boat's present position.
 */
#include "views/NavigateView.h"

#include <cmath>

#include "components/NavigationSpeed.h"
#include "platform/webmap/Graphic.h"
#include "platform/webmap/GraphicsLayer.h"
#include "platform/webmap/InfoWindow.h"
#include "platform/webmap/MapGeometry.h"
#include "platform/webmap/PictureMarkerSymbol.h"
#include "platform/webmap/SimpleLineSymbol.h"
#include "platform/webmap/SimpleMarkerSymbol.h"
#include "platform/webmap/TextSymbol.h"
#include "platform/webmap/WebMap.h"
#include "services/records/ServerRecord.h"
#include "utility/ConstVar.h"
#include "utility/DistanceConverter.h"
#include "utility/LocaleManager.h"
#include "utility/NumberText.h"
#include "utility/SettingObj.h"
#include "views/AddPointBack.h"
#include "views/NavigateReturnTag.h"

namespace {

const QString startPicture = QStringLiteral("qrc:/Corvale/resources/images/navStart.svg");
const QString targetPicture = QStringLiteral("qrc:/Corvale/resources/images/navTarget.svg");
constexpr double startMarkSide = 22;
constexpr double targetMarkSide = 30;
const QColor courseLineColour(0xff, 0x2d, 0xa0);
constexpr double courseLineWidth = 3;
// The route's start and finish letters in 15-point bold (at 96 dpi), on
// route marks wide enough to hold them.
constexpr double routeMarkTextPixels = 20;
constexpr double routeMarkSide = 24;

SettingObj &settings()
{
    return SettingObj::getInstance();
}

const DistanceConverter &convert()
{
    return DistanceConverter::getInstance();
}

// Points here are (longitude, latitude), so x is the longitude and y the latitude. Callers of the
// distance and course functions pass y before x for that reason.
std::optional<QPointF> position(double latitude, double longitude)
{
    // The comparisons are negated so that NaN, which fails both of them, is rejected together with
    // values out of range. A plain "greater than" test would let NaN through as a position.
    if (!(std::abs(latitude) <= 90) || !(std::abs(longitude) <= 180))
        return std::nullopt;
    return QPointF(longitude, latitude);
}

// A coordinate text; a blank one is no coordinate (not 0).
double coordinate(const QString &text)
{
    return text.trimmed().isEmpty() ? std::nan("") : NumberText::fromText(text);
}

// A harbour row's field as the harbour screen sets it: a number or a number text.
double coordinate(const QObject *data, const QString &field)
{
    // A server record is read by field name through its own value call; another object is read
    // through its Qt properties. Either way, what is neither number nor number text becomes NaN,
    // which position() turns into no position.
    if (const auto *row = qobject_cast<const ServerRecord *>(data)) {
        const AmfValue v = row->value(field);
        if (v.isNumber())
            return v.toDouble();
        return v.isString() ? coordinate(v.toString()) : std::nan("");
    }
    const QVariant v = data->property(field.toLatin1().constData());
    if (v.typeId() == QMetaType::QString)
        return coordinate(v.toString());
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : std::nan("");
}

double heading()
{
    return NumberText::fromText(ConstVar::getInstance().myDirection());
}

}

NavigateView::NavigateView(QObject *parent)
    : Screen(parent)
    , m_frame(new MapFrame(*this, MapFrameOptions::forCarrier(MapFrameOptions::Carrier::Navigation)))
    , m_bussola(this)
    , m_elevation(this)
    , m_graphicsLineStartEnd(new GraphicsLayer(this))
    , m_trackLineStartEnd(
          new Graphic(MapGeometry::polyline(),
                      new SimpleLineSymbol(courseLineColour, courseLineWidth, SimpleLineSymbol::Dash, this)))
    , m_startIcon(new PictureMarkerSymbol(startPicture, startMarkSide, startMarkSide, 0, this))
    , m_endIcon(new PictureMarkerSymbol(targetPicture, targetMarkSide, targetMarkSide, 0, this))
{
    for (TextSymbol *letter : {m_frame->startText(), m_frame->finishText()}) {
        letter->setFontSize(routeMarkTextPixels);
        letter->setBold(true);
    }
    m_frame->sms()->setSize(routeMarkSide);
    m_graphicsLineStartEnd->add(m_trackLineStartEnd);
    // The course line has a layer of its own, apart from the one holding the marks. It can be
    // hidden alone, and clearing the marks' layer in moveToWayPoint leaves it in place.
    m_frame->addDrawingLayer(m_graphicsLineStartEnd);

    connect(m_frame, &MapFrame::loaded, this, [this] { guard("myMap_loadHandler", [this] { myMap_loadHandler(); }); });
    connect(m_frame, &MapFrame::ownStep, this, [this] { turnNeedle(); });
    // The marks are put back from the stored start and end points, so the start mark stays where
    // the course began and doesn't jump to the boat's present position.
    connect(m_frame, &MapFrame::screenDrawingsCleared, this, [this] { drawStartEnd(); });
    connect(m_frame, &MapFrame::routeMarkerClicked, this,
            [this](const QString &, int number) { guard("handlesClickMarker", [&] { handlesClickMarker(number); }); });
    connect(m_frame, &MapFrame::pointProposed, this, [this] { onPointProposed(); });
    connect(m_frame, &MapFrame::addPointToggled, this, [this] { hideInfoWindow(); });
    connect(m_frame, &MapFrame::routeRowSelected, this, [this](WayPoint *wp) { onRowSelected(wp); });

    ConstVar &state = ConstVar::getInstance();
    // The four shared values all feed the same texts, so one handler rewrites them together. It
    // doesn't turn the needle, which follows the frame's ownStep signal.
    const auto values = [this] { guard("updateValues", [this] { updateValues(); }); };
    listen(&state, &ConstVar::myLatitudineChanged, values);
    listen(&state, &ConstVar::myLongitudineChanged, values);
    listen(&state, &ConstVar::myDirectionChanged, values);
    listen(&state, &ConstVar::mySpeedChanged, values);
}

// ---- target

std::optional<QPointF> NavigateView::targetPosition() const
{
    // A selected waypoint takes precedence over the harbour. When its coordinates are unusable the
    // result is no target, not the harbour position.
    if (m_waypointSelected)
        return position(coordinate(m_waypointSelected->latitude()), coordinate(m_waypointSelected->longitude()));
    return m_harbour;
}

std::optional<QPointF> NavigateView::ownPosition() const
{
    const ConstVar &state = ConstVar::getInstance();
    return position(state.myLatitudine(), state.myLongitudine());
}

void NavigateView::setTarget(WayPointPtr wp)
{
    m_waypointSelected = std::move(wp);
    emit targetChanged();
}

void NavigateView::setWaArray(WayPointList *list)
{
    // The list is compared by address: the same list with changed contents sends no signal from
    // here.
    if (m_waArray == list)
        return;
    m_waArray = list;
    emit waArrayChanged();
}

bool NavigateView::courseLineShown() const
{
    return m_graphicsLineStartEnd->isVisible();
}

// ---- opening

void NavigateView::view1_initializeHandler()
{
    // Both shown() and the map's load handler call this, in either order. A second pass would take
    // the return tag again and put the target back to the first one, losing a waypoint chosen
    // since.
    if (m_opened)
        return;
    m_opened = true;
    QObject *object = dataObject();
    // The add-point screens wrote their own tag: the one from before the visit
    // comes back, also when the device's back key (not their back button) left them.
    const QString tag = returnTag(object);
    // Example: opened with "ROUTEVIEW", the screen keeps that tag and writes the add-point one
    // before the visit. Here the kept tag is taken out and written back, so the back button leads
    // to the route editor again. With nothing kept, the tag stays as it is.
    if (tag == AddPointBack::navigate) {
        const QString before = NavigateReturnTag::take(object);
        if (!before.isEmpty())
            setReturnTag(object, before);
    } else {
        // Another tag means the object was opened from elsewhere, so a tag kept from an earlier
        // visit no longer applies. The group variant needs no kept tag, because it can only stand
        // for the group tag.
        NavigateReturnTag::forget(object);
        if (tag == AddPointBack::groupNavigate)
            setReturnTag(object, groupTag);
    }

    // The order decides the target: a waypoint, then a route, then a group row that holds its
    // waypoint under "wp". What remains is read as a harbour row with latitude and longitude
    // fields.
    if (const WayPointPtr wp = dataAs<WayPoint>()) {
        setTarget(wp);
        m_ownList.setItems({wp});
    } else if (const RoutePointPtr route = dataAs<RoutePoint>()) {
        m_routeSelect = route;
        setBaseWaypoint();
    } else if (returnTag(object) == groupTag) {
        const auto *row = qobject_cast<const ServerRecord *>(object);
        if (const WayPointPtr wp = row ? row->objectAs<WayPoint>(QStringLiteral("wp")) : nullptr) {
            setTarget(wp);
            m_ownList.setItems({wp});
        }
    } else if (object) {
        m_harbour
            = position(coordinate(object, QStringLiteral("latitude")), coordinate(object, QStringLiteral("longitude")));
        // The harbour is stored without setTarget, so the change has to be announced here.
        emit targetChanged();
    }

    if (settings().elevationGrafico() == 1) {
        setElevationShown(true);
        m_elevation.dispatchEvent(GraphicsDeep::NAVIGATION_ENTER);
    } else {
        setElevationShown(false);
    }
    updateValues();
    turnNeedle();
}

void NavigateView::setBaseWaypoint()
{
    if (!m_routeSelect)
        return;
    if (!m_routeSelect->waypoints.isEmpty()) {
        // The side panel gets a raw pointer into the route's own list. m_routeSelect must
        // therefore keep holding this route for as long as m_waArray points there. An empty route
        // leaves the panel on m_ownList and sets no target.
        setWaArray(&m_routeSelect->waypoints);
        setTarget(m_routeSelect->waypoints.at(0));
    }
    droawRoute();
}

void NavigateView::droawRoute()
{
    if (m_routeSelect)
        m_frame->drawRoute(*m_routeSelect);
}

void NavigateView::shown()
{
    guard("view1_initializeHandler", [this] { view1_initializeHandler(); });
    // A map that loaded before the screen was shown has no load event left to send.
    WebMap *map = m_frame->myMap();
    // m_mapLoadDone keeps a later return to this screen from centring the map again and moving the
    // start point to where the boat is by then.
    if (map && map->isLoaded() && !m_mapLoadDone)
        guard("myMap_loadHandler", [this] { myMap_loadHandler(); });
    m_elevation.dispatchEvent(GraphicsDeep::NAVIGATION_ENTER);
}

void NavigateView::left()
{
    m_elevation.dispatchEvent(GraphicsDeep::NAVIGATION_CLOSE);
}

// ---- map

void NavigateView::myMap_loadHandler()
{
    // The map can load before the screen is shown. The target has to be known first, since the
    // zoom level and the end point below depend on it.
    view1_initializeHandler();
    m_mapLoadDone = true;
    centreOnOwnPosition();
    m_startPoint = ownPosition();
    const std::optional<QPointF> target = targetPosition();
    // Without a target the end falls together with the start, giving a course line of no length.
    // Without an own position either, both stay empty and nothing is drawn.
    m_endPoint = target ? target : m_startPoint;
    drawStartEnd();
}

void NavigateView::centreOnOwnPosition()
{
    const std::optional<QPointF> own = ownPosition();
    const std::optional<QPointF> target = targetPosition();
    double miles = 0;
    // The distance is needed only for the zoom level. If either position is missing, or the result
    // is NaN, 0 miles is used so that a level can still be worked out.
    if (own && target)
        miles = convert().distanceFromPointMiles(own->y(), own->x(), target->y(), target->x());
    if (std::isnan(miles))
        miles = 0;
    const double level = convert().googleZoom(miles, NumberText::toInt(settings().typeMap()));
    m_frame->centerMapToPointCurrent(NumberText::toInt(level));
}

void NavigateView::drawStartEnd()
{
    GraphicsLayer *layer = m_frame->myGraphicsLayer();
    // The marks are held by QPointer, which turns null when a graphic is destroyed elsewhere, for
    // instance along with a cleared layer. Only marks that still exist are removed.
    for (const QPointer<Graphic> &g : {m_startGraphic, m_endGraphic})
        if (g)
            layer->remove(g);
    const auto project
        = [this](const std::optional<QPointF> &p) { return p ? m_frame->geographicToWebMercator(*p) : std::nullopt; };
    const std::optional<QPointF> start = project(m_startPoint);
    const std::optional<QPointF> end = project(m_endPoint);
    if (start) {
        m_startGraphic = new Graphic(MapGeometry::point(*start), m_startIcon);
        layer->add(m_startGraphic);
    }
    if (end) {
        m_endGraphic = new Graphic(MapGeometry::point(*end), m_endIcon);
        layer->add(m_endGraphic);
    }
    // The same line graphic is reused and gets new geometry. If either end is missing or can't be
    // projected, an empty polyline wipes the old line, which would otherwise point at a former
    // target.
    m_trackLineStartEnd->setGeometry(start && end ? MapGeometry::polyline({{*start, *end}}) : MapGeometry::polyline());
}

void NavigateView::moveToWayPoint(const WayPointPtr &wp)
{
    if (!wp)
        return;
    setTarget(wp);
    // The old marks go before new ones are made. The start is then read afresh, so the new course
    // line runs from the boat's present position to the chosen waypoint.
    m_frame->myGraphicsLayer()->clear();
    m_startPoint = ownPosition();
    const std::optional<QPointF> target = targetPosition();
    m_endPoint = target ? target : m_startPoint;
    drawStartEnd();
    hideInfoWindow();
    updateValues();
    turnNeedle();
}

// ---- values

void NavigateView::updateValues()
{
    const ConstVar &state = ConstVar::getInstance();
    m_speedText = MapFrame::speedString(state.mySpeed());
    const std::optional<QPointF> own = ownPosition();
    const std::optional<QPointF> target = targetPosition();
    // The speed needs no target, so it is already set above; the other three texts fall back to
    // dashes. The signal is sent on this path too, or the display would keep the old figures.
    if (!own || !target) {
        m_courseText = m_distanceText = m_timeText = noValue;
        emit valuesChanged();
        return;
    }
    const double course = convert().direzioneInGradiNew(own->y(), own->x(), target->y(), target->x());
    m_courseText
        = std::isfinite(course) ? NumberText::toText(NumberText::toInt(course)) + QStringLiteral("°") : noValue;
    // The distance is fetched once in kilometres, and both the distance text and the arrival time
    // derive from it, so the two agree whatever unit the settings choose.
    const QString km = convert().distanceFromPoint(own->y(), own->x(), target->y(), target->x(), ConstVar::KM);
    m_distanceText = createStringDistanza(km);
    m_timeText = timeToArrive(state.mySpeed(), course, heading(), convert().KmToMilesNautic(NumberText::fromText(km)));
    emit valuesChanged();
}

QString NavigateView::createStringDistanza(const QString &km)
{
    if (km.isEmpty())
        return QStringLiteral("0.000");
    QString text = km;
    // One "NaN" in the text is replaced by 0, so "NaN" alone is shown as 0.000 with the chosen
    // unit.
    const qsizetype nan = text.indexOf(QLatin1String("NaN"));
    if (nan >= 0)
        text.replace(nan, 3, QStringLiteral("0"));
    const double value = NumberText::fromText(text);
    // What is still no number after the one replacement cannot be written.
    if (!std::isfinite(value))
        return QStringLiteral("Loading");
    const SettingObj &s = settings();
    // The first unit switched on wins, in the order kilometres, nautical miles, miles. With none
    // on, kilometres are used.
    if (s.KM())
        return NumberText::toFixed(value, 3) + ConstVar::KM;
    if (s.Nmi())
        return NumberText::toFixed(convert().KmToMilesNautic(value), 3) + ConstVar::NMI;
    if (s.Mi())
        return NumberText::toFixed(convert().KmToMiles(value), 3) + ConstVar::MI;
    return NumberText::toFixed(value, 3) + ConstVar::KM;
}

QString NavigateView::timeToArrive(double speed, double course, double heading, double nauticalMiles)
{
    const QString never = QStringLiteral("+oo");
    // Zero, negative and NaN speeds all end here, before the division. The colour is then left as
    // it was.
    if (!(speed > 0))
        return never;
    // The speed comes in metres per second. At 5 m/s that is 18 km/h or about 9.72 knots, so 3
    // nautical miles take 18.5 minutes, shown as "19min".
    const double knots = convert().KmToMilesNautic(speed * NavigationSpeed::KmhPerMps);
    const double minutes = nauticalMiles / knots * 60;
    if (!std::isfinite(minutes))
        return never;
    // The difference is folded across north. Course 5 with heading 350 gives -345, then 15, which
    // is on course. Course 350 with heading 10 gives 340, then 20, which is off course because the
    // limit itself doesn't count. The sign may be lost in folding, but the test is symmetric.
    double d = course - heading;
    if (d > 180)
        d = 360 - d;
    if (d < -180)
        d = 360 + d;
    m_timeColour = -OnCourseDegrees < d && d < OnCourseDegrees ? OnCourse : OffCourse;
    return NumberText::toText(NumberText::roundHalfUp(minutes)) + QStringLiteral("min");
}

void NavigateView::turnNeedle()
{
    const std::optional<QPointF> own = ownPosition();
    const std::optional<QPointF> target = targetPosition();
    // With either position missing, the needle keeps its last angle.
    if (!own || !target)
        return;
    generateAgoImage(convert().direzioneInGradiNew(own->y(), own->x(), target->y(), target->x()), heading());
}

void NavigateView::generateAgoImage(double course, double)
{
    // The heading is read again here: the caller's may be older.
    double a = course - heading();
    // Course 10 with heading 350 gives -340, which becomes 20, a needle slightly to the right. One
    // turn is enough while both angles lie between 0 and 360. NaN, as from an unreadable heading,
    // points the needle straight up at 0.
    if (a < 0)
        a += 360;
    m_frame->generateAgoImage(std::isnan(a) ? 0 : std::trunc(a));
}

// ---- taps

void NavigateView::showInfo(InfoContent content, const QPointF &mapPoint, const QString &title,
                            const QColor &background)
{
    WebMap *map = m_frame->myMap();
    if (m_infoContent != content) {
        m_infoContent = content;
        emit infoContentChanged();
    }
    if (!map)
        return;
    // The layout must hand over the content before the window shows, so this signal comes after
    // the content change and ahead of show().
    emit infoWindowOpening();
    InfoWindow *window = map->infoWindow();
    window->setTitle(title);
    window->setBackgroundColor(background);
    window->show(mapPoint);
}

void NavigateView::hideInfoWindow()
{
    if (WebMap *map = m_frame->myMap())
        map->infoWindow()->hide();
    if (m_infoContent != NoInfo) {
        m_infoContent = NoInfo;
        emit infoContentChanged();
    }
}

void NavigateView::onPointProposed()
{
    const std::optional<QPointF> geo = position(NumberText::fromText(m_frame->latitudeNewPoint()),
                                                NumberText::fromText(m_frame->longitudeNewPoint()));
    const std::optional<QPointF> p = geo ? m_frame->geographicToWebMercator(*geo) : std::nullopt;
    if (p)
        showInfo(InfoWP, *p, m_frame->descNewPoint(), MapFrame::InfoBackground);
}

void NavigateView::onRowSelected(WayPoint *wp)
{
    // The row arrives as a raw pointer, while moveToWayPoint needs the list's own pointer type, so
    // it is looked up by index. A row no longer in the list is ignored.
    const int i = m_waArray->indexOf(wp);
    if (i >= 0)
        moveToWayPoint(m_waArray->at(i));
}

void NavigateView::handlesClickMarker(int number)
{
    // While a point is being added, taps on route marks neither open the window nor change the
    // selected number.
    if (m_frame->activeAddPoint())
        return;
    m_indexMarkerSelected = number;
    const QString name = NumberText::toText(number);
    // Route marks carry their number as their name. The window opens at the first point of the
    // matching mark's geometry; without a match nothing opens, though the number is already
    // stored.
    for (Graphic *mark : m_frame->myGraphicsRoute()->graphics()) {
        if (mark->name() != name)
            continue;
        showInfo(InfoRoutePoint, mark->geometry().parts().value(0).value(0),
                 LocaleManager::getInstance().getString(LocaleManager::GROUPWPPOINT_NAVIGATE), RouteInfoBackground);
        return;
    }
}

void NavigateView::botGoRoutePoint_clickHandler()
{
    guard("botGoRoutePoint_clickHandler", [this] {
        if (!m_routeSelect)
            return;
        // Marks count from 1 and the list from 0, so mark 3 is entry 2. The initial 0 becomes -1
        // and is refused, as is a number beyond the route's end.
        const int i = m_indexMarkerSelected - 1;
        if (i >= 0 && i < m_routeSelect->waypoints.size())
            moveToWayPoint(m_routeSelect->waypoints.at(i));
    });
}

void NavigateView::button1_clickHandler()
{
    guard("button1_clickHandler", [this] {
        const QString tag = returnTag(dataObject());
        // The waypoint editor is the fallback for a tag not matched below, which includes
        // addWaypointTag and an empty one.
        QString screen = waypointEditorScreen;
        if (tag == groupTag)
            screen = groupPointScreen;
        else if (tag == routeViewTag)
            screen = routeEditorScreen;
        else if (tag == portTag)
            screen = portScreen;
        else if (tag == waypointsTag)
            screen = waypointListScreen;
        push(screen, data());
    });
}

void NavigateView::button2_clickHandler()
{
    guard("button2_clickHandler", [this] {
        m_frame->setToolCOOpen(false);
        QObject *object = dataObject();
        const QString tag = returnTag(object);
        if (tag == groupTag) {
            setReturnTag(object, AddPointBack::groupNavigate);
            push(positionFormScreen, data());
            return;
        }
        // The opener's tag must be kept before it is overwritten below. If the add-point tag is
        // already there, keeping it would replace the remembered opener with the add-point tag
        // itself.
        if (tag != AddPointBack::navigate)
            NavigateReturnTag::remember(object, tag);
        setReturnTag(object, AddPointBack::navigate);
        push(createScreen, data());
    });
}

void NavigateView::centerButton_clickHandler()
{
    guard("centerButton_clickHandler", [this] {
        centreOnOwnPosition();
        m_frame->setToolCOOpen(false);
    });
}

void NavigateView::courseLineButton_clickHandler()
{
    guard("courseLineButton_clickHandler", [this] {
        // Only visibility changes. drawStartEnd goes on updating the hidden line, so it is current
        // when shown again.
        m_graphicsLineStartEnd->setVisible(!m_graphicsLineStartEnd->isVisible());
        emit courseLineShownChanged();
        m_frame->setToolCOOpen(false);
    });
}

void NavigateView::setElevationShown(bool shown)
{
    if (m_elevationShown == shown)
        return;
    m_elevationShown = shown;
    emit elevationShownChanged();
}

void NavigateView::elevationButton_clickHandler()
{
    guard("elevationButton_clickHandler", [this] {
        SettingObj &s = settings();
        // Any stored value other than 1 counts as off and becomes 1. The setting is read back
        // afterwards, so the display follows what was really stored.
        s.setElevationGrafico(s.elevationGrafico() == 1 ? 0 : 1);
        const bool on = s.elevationGrafico() == 1;
        setElevationShown(on);
        m_elevation.dispatchEvent(on ? GraphicsDeep::NAVIGATION_ENTER : GraphicsDeep::NAVIGATION_CLOSE);
        s.saveSetting();
        m_frame->setToolCOOpen(false);
    });
}

void NavigateView::zoomIn()
{
    if (WebMap *map = m_frame->myMap())
        map->zoomIn();
}

void NavigateView::zoomOut()
{
    if (WebMap *map = m_frame->myMap())
        map->zoomOut();
}
