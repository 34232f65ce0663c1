/*
 * Works out what a list row shows for either a waypoint or a route. setRecord() swaps the
 * connections through follow() and then calls draw(), which fills the stored fields and emits
 * drawn(). The same draw() runs on edits of the record, on changes to a route's points and on each
 * change of the current position. The distance is not stored: distanza() computes it from the
 * reference position whenever it is read.
 */
#include "views/itemRender/PointItemRenderer.h"

#include "module/RoutePoint.h"
#include "module/WayPoint.h"
#include "utility/ConstVar.h"
#include "utility/DistanceConverter.h"
#include "utility/NumberText.h"
#include "utility/SettingObj.h"
#include "utility/WayPointsOBJ.h"

void PointItemRenderer::setRecord(QObject *record)
{
    if (record == m_record)
        return;
    m_record = record;
    follow(record);
    draw();
    emit recordChanged();
}

void PointItemRenderer::follow(QObject *record)
{
    // A waypoint leaves one connection and a route six, so they are kept in a list and dropped
    // together before the next record is followed.
    for (const auto &c : std::as_const(m_followed))
        disconnect(c);
    m_followed.clear();
    // The position does not depend on the record, so these two connections are made once and kept
    // out of m_followed. Made for each record, they would pile up and run draw() several times for
    // one move.
    if (!m_positionFollowed) {
        // The distance label, not the list's order, follows the boat.
        ConstVar &state = ConstVar::getInstance();
        connect(&state, &ConstVar::myLatitudineChanged, this, &PointItemRenderer::draw);
        connect(&state, &ConstVar::myLongitudineChanged, this, &PointItemRenderer::draw);
        m_positionFollowed = true;
    }
    if (auto *wp = qobject_cast<WayPoint *>(record)) {
        m_followed.append(connect(wp, &WayPoint::fieldChanged, this, &PointItemRenderer::draw));
    } else if (auto *route = qobject_cast<RoutePoint *>(record)) {
        m_followed.append(connect(route, &RoutePoint::fieldChanged, this, &PointItemRenderer::draw));
        // The reference position is the first point's, which any change of the points may move.
        const WayPointList *points = &route->waypoints;
        m_followed.append(connect(points, &QAbstractItemModel::rowsInserted, this, &PointItemRenderer::draw));
        m_followed.append(connect(points, &QAbstractItemModel::rowsRemoved, this, &PointItemRenderer::draw));
        m_followed.append(connect(points, &QAbstractItemModel::rowsMoved, this, &PointItemRenderer::draw));
        m_followed.append(connect(points, &QAbstractItemModel::modelReset, this, &PointItemRenderer::draw));
        m_followed.append(connect(points, &QAbstractItemModel::dataChanged, this, &PointItemRenderer::draw));
    }
}

void PointItemRenderer::draw()
{
    const ConstVar &state = ConstVar::getInstance();
    const auto *wp = qobject_cast<const WayPoint *>(m_record.data());
    const auto *route = qobject_cast<const RoutePoint *>(m_record.data());
    m_route = route != nullptr;
    m_placeholder = wp && wp->name() == WayPointsOBJ::placeholderName;
    m_descrizione = wp ? wp->name() : route ? route->name() : QString();
    const QString sync = wp ? wp->sync() : route ? route->sync() : QString();
    // Only the exact text "true" counts; an empty text or no record gives false.
    m_synced = sync == QLatin1String("true");
    // The reference position comes from the waypoint itself, else from the route's first point. A
    // route without points takes the current position, so both ends of its distance coincide and
    // it reads as zero.
    if (wp && !m_placeholder) {
        m_latPoint = NumberText::fromText(wp->latitude());
        m_lonPoint = NumberText::fromText(wp->longitude());
    } else if (route && !route->waypoints.isEmpty()) {
        const WayPoint &first = *route->waypoints.at(0);
        m_latPoint = NumberText::fromText(first.latitude());
        m_lonPoint = NumberText::fromText(first.longitude());
    } else if (route) {
        m_latPoint = state.myLatitudine();
        m_lonPoint = state.myLongitudine();
    }
    emit drawn();
}

QString PointItemRenderer::distanza() const
{
    return distanceFromHere(m_latPoint, m_lonPoint);
}

// Static, so that rows of other records, such as those of GroupWayPointItemRenderer, share the
// format and the "NaN" rule.
QString PointItemRenderer::distanceFromHere(double lat, double lon)
{
    const ConstVar &state = ConstVar::getInstance();
    // Read on every call, so a changed unit shows the next time the distance is asked for.
    const QString unit = SettingObj::getInstance().getSettingUnit();
    QString text = DistanceConverter::getInstance().distanceFromPoint(state.myLatitudine(), state.myLongitudine(), lat,
                                                                      lon, unit);
    // A point at the boat's own position (or an unreadable one) is as near
    // as the list sorts it: no "NaN" for the user.
    if (text == QLatin1String("NaN"))
        text = NumberText::toFixed(0, 3);
    // With the unit "km", a "NaN" distance ends as "0.000 km".
    return text + QLatin1Char(' ') + unit;
}

QString PointItemRenderer::labelOf(const QString &part)
{
    if (part == QLatin1String("modifica"))
        return MODIFICA;
    if (part == QLatin1String("del"))
        return DELETE;
    // Any other part, an empty one included, ends here, so an unknown name does not lead to an
    // edit or a deletion.
    return SELEZIONE;
}
