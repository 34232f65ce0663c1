/*
 * Fills a form with a name, a position and a note, and sends it as a new point of the group's
 * current category. The boat's position, a tapped waypoint and the converter all write through
 * setLatitude and setLongitude, so a red mark goes and formChanged is emitted whichever source is
 * used. The coordinates stay text until save reads them through TypedPosition; a refused text
 * marks its field and no call is made. The group's context supplies the group and category ids,
 * and is handed on to GroupWayPointView after a save or on the way back.
 */
#include "views/GroupWayPointAddPointView.h"

#include <cmath>

#include "module/Profile.h"
#include "module/WayPoint.h"
#include "services/AnswerReader.h"
#include "utility/ConstVar.h"
#include "utility/CoordinateNotation.h"
#include "utility/DistanceConverter.h"
#include "utility/LocaleManager.h"
#include "utility/NumberText.h"
#include "utility/ProfileOBJ.h"
#include "utility/SettingObj.h"
#include "utility/TypedPosition.h"
#include "utility/WayPointsOBJ.h"
#include "views/AppServices.h"

namespace {
// Returns true only when the value differs and was stored. The setters emit their signal on that
// result, so writing the same text back from a bound field ends there instead of notifying again.
template <class Field>
bool assign(Field &field, const Field &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}
}

GroupWayPointAddPointView::GroupWayPointAddPointView(QObject *parent)
    : Screen(parent)
{
}

void GroupWayPointAddPointView::setNome(const QString &text)
{
    if (assign(m_nome, text))
        emit formChanged();
}

void GroupWayPointAddPointView::setLatitude(const QString &text)
{
    // The mark goes only with a real change: setting the refused text once more leaves the field
    // red.
    if (assign(m_latitude, text)) {
        m_latitudeRed = false;
        emit formChanged();
    }
}

void GroupWayPointAddPointView::setLongitude(const QString &text)
{
    if (assign(m_longitude, text)) {
        m_longitudeRed = false;
        emit formChanged();
    }
}

void GroupWayPointAddPointView::setNote(const QString &text)
{
    if (assign(m_note, text))
        emit formChanged();
}

void GroupWayPointAddPointView::setConverter(const QString &dlat, const QString &mlat, const QString &slat,
                                             const QString &dlon, const QString &mlon, const QString &slon)
{
    // All six fields are stored before the one signal, so a listener never reads a mix of old and
    // new values.
    m_dlat = dlat;
    m_mlat = mlat;
    m_slat = slat;
    m_dlon = dlon;
    m_mlon = mlon;
    m_slon = slon;
    emit converterChanged();
}

QAbstractListModel *GroupWayPointAddPointView::waypointList()
{
    // The model is the store's own member, not a copy, so what changes in the store shows in this
    // list.
    return &services().store<WayPointsOBJ>().waypoints;
}

void GroupWayPointAddPointView::shown()
{
    guard("shown", [this] {
        WayPointsOBJ &store = services().store<WayPointsOBJ>();
        // Only an empty store is loaded; rows already in memory are kept as they are.
        if (store.waypoints.isEmpty())
            store.load();
        const ConstVar &state = ConstVar::getInstance();
        // Both coordinates are overwritten with the boat's position each time this runs, while
        // name and note keep their text.
        fillPosition(state.myLatitudine(), state.myLongitudine());
    });
}

void GroupWayPointAddPointView::currentPosition()
{
    guard("currentPosition", [this] {
        const ConstVar &state = ConstVar::getInstance();
        fillPosition(state.myLatitudine(), state.myLongitudine());
    });
}

void GroupWayPointAddPointView::fillPosition(double lat, double lon)
{
    // The notation is read from the settings at each fill, so a changed preference applies from
    // the next one; text already in the fields is not rewritten.
    const int code = services().store<SettingObj>().coordinatePrefrence();
    setLatitude(CoordinateNotation::shown(NumberText::toText(lat), code));
    setLongitude(CoordinateNotation::shown(NumberText::toText(lon), code));
}

void GroupWayPointAddPointView::itemClick(QObject *record)
{
    guard("itemClick", [this, record] {
        // The cast gives null for a null pointer or an object of another type, and such a tap is
        // ignored. The placeholder row is told apart by its name alone.
        const auto *wp = qobject_cast<const WayPoint *>(record);
        if (!wp || wp->name() == WayPointsOBJ::placeholderName)
            return;
        const int code = services().store<SettingObj>().coordinatePrefrence();
        setNome(wp->name());
        // The waypoint's stored coordinates pass through the same notation step as the boat's
        // position, so both sources look alike in the form.
        setLatitude(CoordinateNotation::shown(wp->latitude(), code));
        setLongitude(CoordinateNotation::shown(wp->longitude(), code));
        setNote(wp->note());
    });
}

void GroupWayPointAddPointView::showPanel(const char *titleKey, const char *messageKey)
{
    const LocaleManager &texts = LocaleManager::getInstance();
    m_panel.show(texts.getString(QString::fromLatin1(titleKey)), texts.getString(QString::fromLatin1(messageKey)));
}

void GroupWayPointAddPointView::convert()
{
    guard("convert", [this] {
        // One row for each converter field. The text is held by reference, which is fine because
        // the table lives no longer than this call.
        struct Check {
            const QString &text;
            double limit;
            bool limitRefused; // minutes: the limit itself is out of range
            const char *message;
        };
        // The order fixes the places in values: 0 to 2 are the latitude's degrees, minutes and
        // seconds, 3 to 5 the longitude's. Minutes of 60 are refused because the limit itself is
        // excluded, while degrees of exactly 90 or 180 pass.
        const Check checks[] = {
            {m_dlat, 90, false, LocaleManager::ADDPOINTVIEW_CONVERTER_DEGREES_LATITUDE},
            {m_mlat, 60, true, LocaleManager::ADDPOINTVIEW_CONVERTER_MINUTES_LATITUDE},
            {m_slat, 59.99999999, false, LocaleManager::ADDPOINTVIEW_CONVERTER_MINUTES_LATITUDE_60},
            {m_dlon, 180, false, LocaleManager::ADDPOINTVIEW_CONVERTER_DEGREES_LONGITUDE_180},
            {m_mlon, 60, true, LocaleManager::ADDPOINTVIEW_CONVERTER_MINUTES_LONGITUDE},
            {m_slon, 59.99999999, false, LocaleManager::ADDPOINTVIEW_CONVERTER_MINUTES_LONGITUDE_60},
        };
        double values[6];
        int i = 0;
        for (const Check &check : checks) {
            const double v = NumberText::fromText(check.text);
            // Limits apply to the size without the sign: -45 degrees of latitude is tested as 45
            // against 90 and passes, and -91 is refused.
            const double size = std::fabs(v);
            // A field that is no number is refused too, so no "NaN" reaches the form.
            if (std::isnan(v) || size > check.limit || (check.limitRefused && size == check.limit)) {
                // The first refused field ends the conversion with its own message, before either
                // coordinate of the form has been touched.
                showPanel(LocaleManager::ADDPOINTVIEW_CONVERTER, check.message);
                return;
            }
            values[i++] = v;
        }
        const DistanceConverter &converter = DistanceConverter::getInstance();
        // The result goes in as plain decimal text, not in the notation the user prefers.
        setLatitude(NumberText::toText(converter.DegToNumberGPSLAT(values[0], values[1], values[2])));
        setLongitude(NumberText::toText(converter.DegToNumberGPSLON(values[3], values[4], values[5])));
    });
}

void GroupWayPointAddPointView::save()
{
    guard("save", [this] {
        const GroupContextPtr group = context();
        // While a save is pending a second tap does nothing, so the point is not sent twice.
        if (!group || m_calls.pending(saveCall))
            return;
        const TypedPosition typed = TypedPosition::read(m_latitude, m_longitude);
        if (!typed.ok()) {
            // Both marks are set from the same reading, so two bad coordinates show together and
            // one that has become good loses its mark.
            m_latitudeRed = typed.latitudeBad;
            m_longitudeRed = typed.longitudeBad;
            emit formChanged();
            return;
        }
        const Profile &account = services().store<ProfileOBJ>().profile();
        // The order is that of the proxy's parameters. The lambda keeps its own copy of this list,
        // so later typing in the form does not alter what is sent.
        const QList<AmfValue> args = {
            account.email(),
            account.password(),
            m_nome,
            NumberText::toText(typed.latitude),
            NumberText::toText(typed.longitude),
            m_note,
            AnswerReader::asNumber(group->IDGROUP()),
            AnswerReader::asNumber(group->IDCATEGORY()),
        };
        const bool started = m_calls.start(
            saveCall,
            [this, args] {
                // The last argument is where GroupWayPointPointView passes the id of the point it
                // changes; a new point has none yet, so -1 goes there.
                return m_proxy.save(args[0], args[1], args[2], args[3], args[4], args[5], args[6], args[7], -1);
            },
            [this](const AmfValue &) {
                // The list loads the category anew, the new point included.
                push(QStringLiteral("GroupWayPointView"), data());
            },
            [this](const AmfFault &) {
                // Only the panel changes on a failure; the form keeps its text and can be sent
                // again.
                showPanel(LocaleManager::GROUPCHATVIEW_GROUP, LocaleManager::GROUPCHATVIEW_CONNECTION);
            });
        // The waiting text appears only if the call really started. It uses the same panel as the
        // failure message, which takes its place.
        if (started)
            showPanel(LocaleManager::MENUVIEW_WAYPOINTS, LocaleManager::GROUPWAYPOINTSADDPOINTVIEW_WAIT);
    });
}

void GroupWayPointAddPointView::backButton()
{
    // The same context goes back, so the list still knows its group and category.
    guard("backButton", [this] { push(QStringLiteral("GroupWayPointView"), data()); });
}
