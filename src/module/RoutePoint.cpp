/*
 * Keeps a route's fields and announces their changes. Each setter hands its member, signal and
 * Field value to store(), which emits nothing unless assignIfChanged() returns true.
 */
#include "module/RoutePoint.h"

#include <QQmlEngine>

#include "utility/Observable.h"

RoutePoint::RoutePoint(const QString &name, const QString &note, const QString &sync)
    : m_name(name)
    , m_note(note)
    , m_sync(sync)
{
    // Held by shared pointers: the QML engine must never collect it or its
    // list of points.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    // The list is a member inside this object, so a delete of it by the engine would corrupt the
    // route.
    QQmlEngine::setObjectOwnership(&waypoints, QQmlEngine::CppOwnership);
}

template <class T>
void RoutePoint::store(T &member, const T &value, void (RoutePoint::*notify)(), Field field)
{
    if (!assignIfChanged(member, value))
        return;
    emit(this->*notify)();
    emit fieldChanged(field);
}

void RoutePoint::setName(const QString &v)
{
    store(m_name, v, &RoutePoint::nameChanged, Field::Name);
}
void RoutePoint::setNote(const QString &v)
{
    store(m_note, v, &RoutePoint::noteChanged, Field::Note);
}
void RoutePoint::setView(const QString &v)
{
    store(m_view, v, &RoutePoint::viewChanged, Field::View);
}
void RoutePoint::setSync(const QString &v)
{
    store(m_sync, v, &RoutePoint::syncChanged, Field::Sync);
}
void RoutePoint::setDistanza(double v)
{
    store(m_distanza, v, &RoutePoint::distanzaChanged, Field::Distanza);
}

void RoutePoint::addWaypoint(WayPointPtr wp)
{
    // No fieldChanged goes out here; a RouteList learns of the new point count from the row
    // signals of the list itself.
    waypoints.append(std::move(wp));
}
