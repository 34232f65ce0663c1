/*
 * Keeps a waypoint's fields and announces their changes. The setters all go through store(), which
 * emits the property's own signal and then fieldChanged, so a list can follow the whole record
 * through one connection.
 */
#include "module/WayPoint.h"

#include <QQmlEngine>

#include "utility/Observable.h"

// Fills the members directly, so construction emits no change signals; view and leg text start
// empty and the distance at zero.
WayPoint::WayPoint(const QString &name, const QString &latitude, const QString &longitude, const QString &note,
                   const QString &sync)
    : m_latitude(latitude)
    , m_longitude(longitude)
    , m_name(name)
    , m_note(note)
    , m_sync(sync)
{
    // Held by shared pointers: the QML engine must never collect it.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
}

// Defined here because only this file's setters use it; member and value must share one type,
// QString or double in the calls below.
template <class T>
void WayPoint::store(T &member, const T &value, void (WayPoint::*notify)(), Field field)
{
    if (!assignIfChanged(member, value))
        return;
    emit(this->*notify)();
    emit fieldChanged(field);
}

void WayPoint::setLatitude(const QString &v)
{
    store(m_latitude, v, &WayPoint::latitudeChanged, Field::Latitude);
}
void WayPoint::setLongitude(const QString &v)
{
    store(m_longitude, v, &WayPoint::longitudeChanged, Field::Longitude);
}
void WayPoint::setName(const QString &v)
{
    store(m_name, v, &WayPoint::nameChanged, Field::Name);
}
void WayPoint::setNote(const QString &v)
{
    store(m_note, v, &WayPoint::noteChanged, Field::Note);
}
void WayPoint::setView(const QString &v)
{
    store(m_view, v, &WayPoint::viewChanged, Field::View);
}
void WayPoint::setSync(const QString &v)
{
    store(m_sync, v, &WayPoint::syncChanged, Field::Sync);
}
void WayPoint::setDistanza(double v)
{
    store(m_distanza, v, &WayPoint::distanzaChanged, Field::Distanza);
}

// The text is stored as given, with no parsing or unit conversion.
void WayPoint::setDistanzaIntermedieRoute(const QString &v)
{
    store(m_distanzaIntermedieRoute, v, &WayPoint::distanzaIntermedieRouteChanged, Field::DistanzaIntermedieRoute);
}
