/*
 * Edits one waypoint, the screen's data object, through text fields and a map. Name and note stay
 * in the fields until updateBtn copies them, whereas a typed or tapped position goes into the
 * record at once and the marker is redrawn. The record reaches the stored document only through
 * store(), called by updateBtn, back and navigate. Map events and the screen's showing can come in
 * either order, so both start with begin(), which fills name and note a single time.
 */
#include "views/AddWaypointView.h"

#include <QHash>
#include <cmath>

#include "components/MapFrame.h"
#include "module/WayPoint.h"
#include "platform/webmap/InfoWindow.h"
#include "platform/webmap/WebMap.h"
#include "utility/ConstVar.h"
#include "utility/DistanceConverter.h"
#include "utility/LocaleManager.h"
#include "utility/NameClash.h"
#include "utility/NumberText.h"
#include "utility/SettingObj.h"
#include "utility/TypedPosition.h"
#include "utility/WayPointsOBJ.h"
#include "views/AppServices.h"

namespace {
const QString listScreen = QStringLiteral("WayPointsView");
const QString navigateScreen = QStringLiteral("NavigateView");
const QString navigateTag = QStringLiteral("ADDWAYPOINT");

QString text(const char *key)
{
    return LocaleManager::getInstance().getString(QString::fromLatin1(key));
}
}

AddWaypointView::AddWaypointView(QObject *parent)
    : Screen(parent)
    , m_frame(new MapFrame(*this, MapFrameOptions::forCarrier(MapFrameOptions::Carrier::WaypointEditor)))
{
    // Each map signal is handled inside guard, as the screen's own actions are.
    connect(m_frame, &MapFrame::loaded, this, [this] { guard("mapLoad", [this] { mapLoad(); }); });
    connect(m_frame, &MapFrame::routeMarkerClicked, this,
            [this](const QString &, int number) { guard("markerTapped", [&] { markerTapped(number); }); });
    connect(m_frame, &MapFrame::mapTapped, this,
            [this](const QPointF &point) { guard("mapTapped", [&] { mapTapped(point); }); });
}

// Null when the screen has no data object or one of another type, so the callers test it before
// use.
WayPoint *AddWaypointView::waypoint() const
{
    return qobject_cast<WayPoint *>(dataObject());
}

bool AddWaypointView::assign(QString &field, const QString &value, void (AddWaypointView::*notify)())
{
    if (field == value)
        return false;
    field = value;
    emit(this->*notify)();
    return true;
}

void AddWaypointView::mark(bool &flag, bool red, void (AddWaypointView::*notify)())
{
    if (flag != red) {
        flag = red;
        emit(this->*notify)();
    }
}

void AddWaypointView::setNome(const QString &value)
{
    assign(m_nome, value, &AddWaypointView::nomeChanged);
}

void AddWaypointView::setNote(const QString &value)
{
    assign(m_note, value, &AddWaypointView::noteChanged);
}

void AddWaypointView::setLatitude(const QString &value)
{
    if (assign(m_latitude, value, &AddWaypointView::latitudeChanged))
        mark(m_latitudeRed, false, &AddWaypointView::latitudeRedChanged);
}

void AddWaypointView::setLongitude(const QString &value)
{
    if (assign(m_longitude, value, &AddWaypointView::longitudeChanged))
        mark(m_longitudeRed, false, &AddWaypointView::longitudeRedChanged);
}

void AddWaypointView::setIsMove(bool on)
{
    if (m_isMove == on)
        return;
    m_isMove = on;
    emit isMoveChanged();
}

// Runs once, from shown or mapLoad, whichever comes first. A second run would overwrite a name or
// note the user has begun to change.
void AddWaypointView::begin()
{
    if (m_begun)
        return;
    m_begun = true;
    const WayPoint *wp = waypoint();
    if (!wp)
        return;
    // Taken at opening, so the map first centres where the point was then.
    m_startRoutePoint = m_frame->project(*wp);
    setNome(wp->name());
    setNote(wp->note());
}

void AddWaypointView::shown()
{
    guard("shown", [this] {
        begin();
        // Unlike begin this runs at each showing, so a typed position not yet applied gives way to
        // the record's.
        fillCoordinates();
    });
}

void AddWaypointView::fillCoordinates()
{
    const WayPoint *wp = waypoint();
    if (!wp)
        return;
    QString lat = wp->latitude();
    QString lon = wp->longitude();
    const DistanceConverter &converter = DistanceConverter::getInstance();
    // Decimal degrees and any code the settings do not know keep the stored texts.
    switch (services().store<SettingObj>().coordinatePrefrence()) {
    case ConstVar::DMS:
        lat = converter.coordinateToDMS(lat);
        lon = converter.coordinateToDMS(lon);
        break;
    case ConstVar::DegMin:
        lat = converter.coordinateToDegMin(lat);
        lon = converter.coordinateToDegMin(lon);
        break;
    default:
        break;
    }
    setLatitude(lat);
    setLongitude(lon);
    // Remembers what was put into the fields. applyCoordinates compares against it and leaves the
    // record alone when nothing was typed; otherwise merely leaving a field would read the
    // converted text back and could change the stored digits.
    m_positionLatitude = lat;
    m_positionLongitude = lon;
    // The setters clear a mark only when their text changes, so both are cleared here for the case
    // where it stays the same.
    mark(m_latitudeRed, false, &AddWaypointView::latitudeRedChanged);
    mark(m_longitudeRed, false, &AddWaypointView::longitudeRedChanged);
}

void AddWaypointView::drawMarker()
{
    if (const WayPoint *wp = waypoint())
        m_frame->drawEditedPoint(*wp);
}

void AddWaypointView::mapLoad()
{
    begin();
    WebMap *map = m_frame->myMap();
    if (!waypoint() || !map)
        return;
    if (m_startRoutePoint)
        map->centerAt(*m_startRoutePoint, Level);
    else
        m_frame->centerMapToPointCurrent(Level);
    drawMarker();
}

void AddWaypointView::markerTapped(int number)
{
    WebMap *map = m_frame->myMap();
    if (!waypoint() || !map || m_frame->inputPoints().isEmpty())
        return;
    m_indexMarkerSelected = number;
    InfoWindow *window = map->infoWindow();
    window->setTitle(text(LocaleManager::ROUTEVIEW_EDIT));
    // The window opens at the first input point, which is why an empty list ends the method above.
    window->show(m_frame->inputPoints().constFirst());
    emit popupOpened();
}

void AddWaypointView::moveButton()
{
    guard("moveButton", [this] {
        if (!waypoint())
            return;
        // Move mode starts even while there is no map; only hiding the popup needs one.
        setIsMove(true);
        if (WebMap *map = m_frame->myMap())
            map->infoWindow()->hide();
    });
}

void AddWaypointView::mapTapped(const QPointF &mapPoint)
{
    WayPoint *wp = waypoint();
    if (!m_isMove || !wp)
        return;
    // A tap off the world's coordinates places nothing; move mode waits for the next.
    const std::optional<QPointF> geo = m_frame->webMercatorToGeographic(mapPoint);
    // The comparisons are negated so that NaN is refused too: NaN <= 180 is false. A longitude of
    // 180 passes, 180.5 does not.
    if (!geo || !(std::abs(geo->x()) <= 180) || !(std::abs(geo->y()) <= 90))
        return;
    // Both values must be in the record before fillCoordinates, which reads them back from it.
    // Nothing is saved yet.
    wp->setLongitude(NumberText::toFixed(geo->x(), TapDecimals));
    wp->setLatitude(NumberText::toFixed(geo->y(), TapDecimals));
    fillCoordinates();
    drawMarker();
    setIsMove(false);
}

// Takes typed coordinates into the record, both or neither: a good latitude beside a bad longitude
// changes nothing but the red marks. The change stays in memory until store() runs.
void AddWaypointView::applyCoordinates()
{
    guard("applyCoordinates", [this] {
        WayPoint *wp = waypoint();
        // A field losing the focus as a left screen's layout goes changes nothing.
        if (!wp || !stack())
            return;
        if (m_latitude == m_positionLatitude && m_longitude == m_positionLongitude)
            return;
        const TypedPosition typed = TypedPosition::read(m_latitude, m_longitude);
        mark(m_latitudeRed, typed.latitudeBad, &AddWaypointView::latitudeRedChanged);
        mark(m_longitudeRed, typed.longitudeBad, &AddWaypointView::longitudeRedChanged);
        if (!typed.ok())
            return;
        wp->setLatitude(NumberText::toText(typed.latitude));
        wp->setLongitude(NumberText::toText(typed.longitude));
        // The typed text becomes the new reference, so losing the focus again without an edit does
        // nothing.
        m_positionLatitude = m_latitude;
        m_positionLongitude = m_longitude;
        drawMarker();
    });
}

// Looks for this very object, not its name, so another record of the same name does not count.
bool AddWaypointView::storeHolds(const WayPoint &wp) const
{
    return services().store<WayPointsOBJ>().waypoints.indexOf(&wp) >= 0;
}

void AddWaypointView::refuseName()
{
    m_frame->showAlert2(text(LocaleManager::MAPVIEW_WARNING), text(LocaleManager::NAME_TAKEN));
}

// Puts the record into the list and saves; false only when its name is refused. The argument must
// be the screen's own data object, because what gets stored is data(), not the reference.
bool AddWaypointView::store(WayPoint &wp)
{
    WayPointsOBJ &points = services().store<WayPointsOBJ>();
    const WayPointPtr record = std::static_pointer_cast<WayPoint>(data());
    if (storeHolds(wp)) {
        // Found by identity: no other entry of the name is touched.
        points.updateWayPoint(record, wp.name());
        return true;
    }
    // A record from outside the store joins it, under a name no other record holds.
    if (NameClash::heldByOther(&wp, wp.name())) {
        refuseName();
        return false;
    }
    points.addWayPoint(record);
    return true;
}

void AddWaypointView::updateBtn()
{
    guard("updateBtn", [this] {
        WayPoint *wp = waypoint();
        if (!wp || !stack())
            return;
        const bool renamed = m_nome != wp->name();
        // A listed record that keeps its name passes even if another bears the same one, so its
        // note can still be changed. A new name, or a record not yet listed, must be free.
        if ((renamed || !storeHolds(*wp)) && NameClash::heldByOther(wp, m_nome)) {
            refuseName();
            return;
        }
        // Name and note change only after the check, so a refusal leaves the record as it was. The
        // new name does not hinder store(), which finds a listed record by identity.
        wp->setName(m_nome);
        wp->setNote(m_note);
        store(*wp);
    });
}

void AddWaypointView::back()
{
    guard("back", [this] {
        if (!stack())
            return;
        // A refused name keeps the user on this screen; without a waypoint there is nothing to
        // store and the list opens directly. Name and note texts not confirmed with updateBtn are
        // not stored.
        if (WayPoint *wp = waypoint(); wp && !store(*wp))
            return;
        push(listScreen);
    });
}

void AddWaypointView::navigate()
{
    guard("navigate", [this] {
        WayPoint *wp = waypoint();
        if (!wp || !stack() || !store(*wp))
            return;
        // Set after the save and on the shared record, so the navigation screen can read it. The
        // waypoint document has no element for it.
        wp->setView(navigateTag);
        push(navigateScreen, data());
    });
}

// A record that is not in the store needs no removal or save; the screen just leaves for the list.
void AddWaypointView::deleteWaypoint()
{
    guard("deleteWaypoint", [this] {
        const WayPoint *wp = waypoint();
        if (!wp || !stack())
            return;
        // Only the record itself leaves: a search by name could take another of that name.
        if (storeHolds(*wp))
            services().store<WayPointsOBJ>().removeWayPointObject(*wp);
        push(listScreen);
    });
}

void AddWaypointView::zoomIn()
{
    // Does nothing while there is no map.
    if (WebMap *map = m_frame->myMap())
        map->zoomIn();
}

void AddWaypointView::zoomOut()
{
    if (WebMap *map = m_frame->myMap())
        map->zoomOut();
}

QString AddWaypointView::nextFocus(const QString &input) const
{
    // Landscape has no coordinate fields: the name leads to the note.
    if (input == QLatin1String("nome"))
        return portrait() ? QStringLiteral("latitude") : QStringLiteral("note");
    static const QHash<QString, QString> next = {
        {QStringLiteral("latitude"), QStringLiteral("longitude")},
        {QStringLiteral("longitude"), QStringLiteral("note")},
        {QStringLiteral("note"), QStringLiteral("updateBtn")},
    };
    // Any other input name gives an empty result.
    return next.value(input);
}
