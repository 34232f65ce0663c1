/*
 * Fills editable texts from a harbour record and turns them into a navigation target or a new
 * waypoint. The two exits use different data: navigate works from the record's own position, while
 * saveWaypoint reads the texts as they stand now. The red marks are the shared result of both
 * checks, and fill clears them again.
 */
#include "views/PortPointView.h"

#include "module/WayPoint.h"
#include "utility/CoordinateNotation.h"
#include "utility/LocaleManager.h"
#include "utility/NameClash.h"
#include "utility/NumberText.h"
#include "utility/SettingObj.h"
#include "utility/TypedPosition.h"
#include "utility/WayPointsOBJ.h"
#include "views/AppServices.h"
#include "views/HarbourPosition.h"
#include "views/NavigateView.h"

namespace {
QString text(const char *key)
{
    return LocaleManager::getInstance().getString(key);
}
}

PortPointView::PortPointView(QObject *parent)
    : Screen(parent)
    , m_title(text(LocaleManager::MENUVIEW_HARBORS))
{
}

// Backs all four text setters. They share one signal, and equal text emits nothing, so an input
// that writes back what it was given causes no further round.
void PortPointView::setText(QString &field, const QString &text)
{
    if (text == field)
        return;
    field = text;
    emit textsChanged();
}

void PortPointView::setNome(const QString &text)
{
    setText(m_nome, text);
}

void PortPointView::setLatitude(const QString &text)
{
    setText(m_latitude, text);
}

void PortPointView::setLongitude(const QString &text)
{
    setText(m_longitude, text);
}

void PortPointView::setNote(const QString &text)
{
    setText(m_note, text);
}

// Takes all three flags at once, so a caller that judges only the position has to hand the current
// name mark back in, as navigate does.
void PortPointView::setMarks(bool nome, bool latitude, bool longitude)
{
    if (nome == m_nomeRed && latitude == m_latitudeRed && longitude == m_longitudeRed)
        return;
    m_nomeRed = nome;
    m_latitudeRed = latitude;
    m_longitudeRed = longitude;
    emit marksChanged();
}

void PortPointView::fill()
{
    guard("fill", [this] {
        const PortRecordPtr harbour = dataAs<PortRecord>();
        if (!harbour)
            return;
        const int code = services().store<SettingObj>().coordinatePrefrence();
        // Both conversions come before the first setter, so if one throws, no field has changed
        // yet.
        const QString lat = CoordinateNotation::shown(harbour->text(QStringLiteral("LATITUDE")), code);
        const QString lon = CoordinateNotation::shown(harbour->text(QStringLiteral("LONGITUDE")), code);
        setNome(harbour->text(QStringLiteral("CNOME")));
        setNote(harbour->text(QStringLiteral("NOTE")));
        setLatitude(lat);
        setLongitude(lon);
        setMarks(false, false, false);
    });
}

void PortPointView::navigate()
{
    guard("navigate", [this] {
        const PortRecordPtr harbour = dataAs<PortRecord>();
        if (!harbour || !stack())
            return;
        // The record's own position, never the edited texts; one the server
        // sent unusable has nothing to navigate to.
        if (!HarbourPosition::of(*harbour).valid) {
            setMarks(m_nomeRed, true, true);
            return;
        }
        // The record itself carries the target: it is tagged with the view and given its position
        // before the push, since the next screen receives this record as its data.
        harbour->setView(NavigateView::portTag);
        harbour->setLatitude(harbour->LATITUDE());
        harbour->setLongitude(harbour->LONGITUDE());
        push(QStringLiteral("NavigateView"), harbour);
    });
}

void PortPointView::saveWaypoint()
{
    guard("saveWaypoint", [this] {
        if (!stack())
            return;
        WayPointsOBJ &store = services().store<WayPointsOBJ>();
        // A store never loaded would save a document of this point alone.
        if (store.waypoints.isEmpty())
            store.load();
        // The position is read in whatever notation the user typed, and each half is judged on its
        // own.
        const TypedPosition typed = TypedPosition::read(m_latitude, m_longitude);
        const bool blank = m_nome.trimmed().isEmpty();
        const bool taken = !blank && NameClash::heldByOther(nullptr, m_nome);
        // Marks are set before any return, so every bad field shows at once: a blank name with an
        // unreadable latitude reddens both and leaves the longitude plain.
        setMarks(blank || taken, typed.latitudeBad, typed.longitudeBad);
        if (taken)
            m_alert.show(text(LocaleManager::MENUVIEW_WAYPOINTS), text(LocaleManager::NAME_TAKEN));
        if (blank || taken || !typed.ok())
            return;
        // The position is stored as number text made from the parsed values, not as typed. The
        // name was trimmed only for the blank check and is stored with its spaces.
        store.addWayPoint(std::make_shared<WayPoint>(m_nome, NumberText::toText(typed.latitude),
                                                     NumberText::toText(typed.longitude), m_note,
                                                     QStringLiteral("false")));
        m_alert.show(text(LocaleManager::MENUVIEW_WAYPOINTS), text(LocaleManager::GROUPWPPOINT_IMPORT));
    });
}

void PortPointView::backButton()
{
    push(QStringLiteral("PortsWayPointView"));
}
