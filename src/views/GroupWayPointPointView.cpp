/*
 * Shows one shared point of a group and lets the user steer to it, import it as an own waypoint
 * or, where the context permits, change or delete it. The chosen record comes from the group's
 * context; shown copies it into the form, and later edits stay in the form without reaching the
 * record. Steering uses the record's stored position, while import and update use what the form
 * holds, read by readPosition. Update and deletion both end in change, which returns to the point
 * list once the server has answered.
 */
#include "views/GroupWayPointPointView.h"

#include "module/Profile.h"
#include "module/WayPoint.h"
#include "services/AnswerReader.h"
#include "services/records/GroupPointRecord.h"
#include "utility/CoordinateNotation.h"
#include "utility/LocaleManager.h"
#include "utility/NameClash.h"
#include "utility/NumberText.h"
#include "utility/ProfileOBJ.h"
#include "utility/SettingObj.h"
#include "utility/TypedPosition.h"
#include "utility/WayPointsOBJ.h"
#include "views/AppServices.h"
#include "views/HarbourPosition.h"
#include "views/NavigateView.h"

namespace {
// Tells the setters whether the text really changed; they clear a red mark and emit their signal
// only then.
bool assign(QString &field, const QString &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}
}

GroupWayPointPointView::GroupWayPointPointView(QObject *parent)
    : Screen(parent)
    , m_title(LocaleManager::getInstance().getString(LocaleManager::GROUPWPPOINT_POINT))
{
}

void GroupWayPointPointView::setNome(const QString &text)
{
    if (assign(m_nome, text)) {
        m_nomeRed = false;
        emit formChanged();
    }
}

void GroupWayPointPointView::setLatitude(const QString &text)
{
    if (assign(m_latitude, text)) {
        m_latitudeRed = false;
        emit formChanged();
    }
}

void GroupWayPointPointView::setLongitude(const QString &text)
{
    if (assign(m_longitude, text)) {
        m_longitudeRed = false;
        emit formChanged();
    }
}

void GroupWayPointPointView::setNote(const QString &text)
{
    if (assign(m_note, text))
        emit formChanged();
}

std::shared_ptr<GroupPointRecord> GroupWayPointPointView::point() const
{
    const GroupContextPtr group = context();
    // Null when there is no context or no point is chosen in it. A non-null result therefore
    // proves the context exists too, which is why callers test only the point before using the
    // group.
    return group ? group->waypointsSelect() : nullptr;
}

void GroupWayPointPointView::shown()
{
    guard("shown", [this] {
        const GroupContextPtr group = context();
        const std::shared_ptr<GroupPointRecord> chosen = point();
        if (!chosen)
            return;
        // The right is worked out for this very point and kept; update and deletePoint test the
        // same flag, so it governs the actions as well as the menu.
        m_adminMenu = group->mayEditPoint(*chosen);
        emit adminMenuChanged();
        const int code = services().store<SettingObj>().coordinatePrefrence();
        // Showing the screen again puts the stored texts back over whatever was typed. The
        // coordinates appear in the notation the settings hold at that moment.
        setNome(chosen->text(QStringLiteral("CNOME")));
        setLatitude(CoordinateNotation::shown(chosen->text(QStringLiteral("LAT")), code));
        setLongitude(CoordinateNotation::shown(chosen->text(QStringLiteral("LON")), code));
        setNote(chosen->text(QStringLiteral("NOTE")));
    });
}

void GroupWayPointPointView::navigate()
{
    guard("navigate", [this] {
        const GroupContextPtr group = context();
        const std::shared_ptr<GroupPointRecord> chosen = point();
        if (!chosen)
            return;
        // The stored position, whatever the coordinate fields hold now; one
        // the server sent unreadable or out of range has nothing to steer to.
        const HarbourPosition stored = HarbourPosition::read(chosen->LAT(), chosen->LON());
        if (!stored.valid) {
            // The stored position is judged as a whole, so both fields are marked, whichever
            // coordinate was unusable.
            m_latitudeRed = m_longitudeRed = true;
            emit formChanged();
            return;
        }
        // Name and note come from the form, the coordinates from the record. If the user has typed
        // a new latitude without saving it, the route still leads to the stored one, under the
        // name now in the form.
        group->setWp(std::make_shared<WayPoint>(m_nome, chosen->text(QStringLiteral("LAT")),
                                                chosen->text(QStringLiteral("LON")), m_note, QStringLiteral("false")));
        // The target and the view tag are set before the push, since NavigateView receives this
        // same context object.
        group->setLatitude(chosen->LAT());
        group->setLongitude(chosen->LON());
        group->setView(NavigateView::groupTag);
        push(QStringLiteral("NavigateView"), group);
    });
}

// Turns the two coordinate texts into decimal text for import and update. On false the output
// strings are untouched and the bad fields are already marked, so callers simply stop.
bool GroupWayPointPointView::readPosition(QString &lat, QString &lon)
{
    const TypedPosition typed = TypedPosition::read(m_latitude, m_longitude);
    if (!typed.ok()) {
        // Both marks are assigned, so a coordinate corrected since the last try does not stay red
        // because the other is still bad.
        m_latitudeRed = typed.latitudeBad;
        m_longitudeRed = typed.longitudeBad;
        emit formChanged();
        return false;
    }
    lat = NumberText::toText(typed.latitude);
    lon = NumberText::toText(typed.longitude);
    return true;
}

void GroupWayPointPointView::importPoint()
{
    guard("importPoint", [this] {
        // The chosen point is needed only as a condition; the values imported are those of the
        // form, edits included.
        if (!point())
            return;
        QString lat, lon;
        if (!readPosition(lat, lon))
            return;
        WayPointsOBJ &store = services().store<WayPointsOBJ>();
        // A store never loaded would save a document of this point alone.
        if (store.waypoints.isEmpty())
            store.load();
        // A blank name, or one another record holds, is refused: the store
        // would leave the other as it is and say nothing.
        const bool blank = m_nome.trimmed().isEmpty();
        // The blank test comes first, so a blank name is not looked up at all. No record is given
        // as the name's own holder because the waypoint does not exist yet. A blank name only
        // turns red; a taken one also brings up a panel saying why.
        if (blank || NameClash::heldByOther(nullptr, m_nome)) {
            m_nomeRed = true;
            emit formChanged();
            if (!blank)
                showPanel(LocaleManager::MENUVIEW_WAYPOINTS, LocaleManager::NAME_TAKEN);
            return;
        }
        // A new waypoint is built from the name and note as typed and the position in decimal
        // text, so the group's record is not shared with the store.
        store.addWayPoint(std::make_shared<WayPoint>(m_nome, lat, lon, m_note, QStringLiteral("false")));
        showPanel(LocaleManager::MENUVIEW_WAYPOINTS, LocaleManager::GROUPWPPOINT_IMPORT);
    });
}

void GroupWayPointPointView::update()
{
    guard("update", [this] {
        const GroupContextPtr group = context();
        const std::shared_ptr<GroupPointRecord> chosen = point();
        // Without the right found in shown, nothing is read or sent, even if the method is called
        // directly.
        if (!chosen || !m_adminMenu)
            return;
        QString lat, lon;
        if (!readPosition(lat, lon))
            return;
        const Profile &account = services().store<ProfileOBJ>().profile();
        // The arguments follow the order GroupWayPointAddPointView uses for a new point, except
        // that the last is the id of the chosen point, so this save is directed at that point.
        const QList<AmfValue> args = {account.email(),
                                      account.password(),
                                      m_nome,
                                      lat,
                                      lon,
                                      m_note,
                                      AnswerReader::asNumber(group->IDGROUP()),
                                      AnswerReader::asNumber(group->IDCATEGORY()),
                                      AnswerReader::asNumber(chosen->IDWAYPOINTS())};
        change([this, args] {
            return m_proxy.save(args[0], args[1], args[2], args[3], args[4], args[5], args[6], args[7], args[8]);
        });
    });
}

void GroupWayPointPointView::deletePoint()
{
    guard("deletePoint", [this] {
        const std::shared_ptr<GroupPointRecord> chosen = point();
        if (!chosen || !m_adminMenu)
            return;
        // The id is taken now and copied into the call, so it does not depend on what the context
        // holds later.
        const AmfValue id = AnswerReader::asNumber(chosen->IDWAYPOINTS());
        change([this, id] { return m_proxy.deleteFileSync(id); });
    });
}

// Runs an update or a deletion under one shared key, so asking whether changeCall is pending
// covers both. On an answer the screen is left; on a fault it stays open with the form as typed
// and a panel reports the connection.
void GroupWayPointPointView::change(const RemoteCalls::Call &call)
{
    // The list loads the category once the change is answered, so it shows it.
    m_calls.start(
        changeCall, call, [this](const AmfValue &) { push(QStringLiteral("GroupWayPointView"), data()); },
        [this](const AmfFault &) {
            showPanel(LocaleManager::GROUPCHATVIEW_GROUP, LocaleManager::GROUPCHATVIEW_CONNECTION);
        });
}

void GroupWayPointPointView::showPanel(const char *titleKey, const char *messageKey)
{
    const LocaleManager &texts = LocaleManager::getInstance();
    m_panel.show(texts.getString(QString::fromLatin1(titleKey)), texts.getString(QString::fromLatin1(messageKey)));
}

void GroupWayPointPointView::backButton()
{
    // Edits not sent are simply left behind, since the record in the context was never altered.
    guard("backButton", [this] { push(QStringLiteral("GroupWayPointView"), data()); });
}
