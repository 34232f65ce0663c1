/*
 * Answers remote calls about harbours: the nearest to a position, a text search, the list of
 * states, the regions of one state and the harbours of one region. Each handler registered in the
 * constructor reads its arguments by position, queries the harbours table and turns the result
 * into rows. Three of the handlers share one column list, so their rows carry the same field
 * names. Nothing is written, and no account is asked for.
 */
#include "services/PortsWayPointsService.h"

#include <algorithm>
#include <cmath>

#include "AmfRows.h"
#include "CallError.h"
#include "Limits.h"
#include "ServiceContext.h"

namespace {
// The trailing space lets a WHERE clause be appended directly; loadDistance runs it bare and so
// gets the whole table.
const char *const kHarbourColumns = "SELECT id AS IDPORT, name AS CNOME, note AS NOTE, region AS CREGION, "
                                    "state AS CSTATE, latitude AS LATITUDE, longitude AS LONGITUDE FROM harbours ";

// Haversine formula on a unit sphere, in radians. With no earth radius it isn't a distance, but it
// orders harbours the same way. From (0, 0) to (0, 90), h is 0.5 and the angle pi/2.
double centralAngle(double lat1, double lon1, double lat2, double lon2)
{
    constexpr double kRad = M_PI / 180.0;
    const double dLat = (lat2 - lat1) * kRad, dLon = (lon2 - lon1) * kRad;
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2)
        + std::cos(lat1 * kRad) * std::cos(lat2 * kRad) * std::sin(dLon / 2) * std::sin(dLon / 2);
    // Rounding can lift h just above 1 for opposite points, where asin would give NaN and spoil
    // the sort order.
    return 2 * std::asin(std::min(1.0, std::sqrt(h)));
}
}

PortsWayPointsService::PortsWayPointsService(ServiceContext &ctx)
    : RemoteService(QStringLiteral("PortsWayPoints"), ctx)
{
    // The nearest harbours to the position, nearest first.
    add(QStringLiteral("loadDistance"), [this](const CallArguments &a) -> AmfValue {
        const double lat = a.number(0), lon = a.number(1);
        // NaN compares false with everything, so the range tests alone would let it pass.
        if (!std::isfinite(lat) || !std::isfinite(lon) || std::abs(lat) > 90 || std::abs(lon) > 180)
            throw CallError(CallError::kBadArgument, QStringLiteral("no position"));
        ServerDatabase::Result all = m_ctx.db.query(kHarbourColumns);
        const int latColumn = int(all.columns.indexOf(QStringLiteral("LATITUDE")));
        const int lonColumn = int(all.columns.indexOf(QStringLiteral("LONGITUDE")));
        std::stable_sort(all.rows.begin(), all.rows.end(), [&](const QVariantList &x, const QVariantList &y) {
            return centralAngle(lat, lon, x[latColumn].toDouble(), x[lonColumn].toDouble())
                < centralAngle(lat, lon, y[latColumn].toDouble(), y[lonColumn].toDouble());
        });
        // Guarded because resize would also lengthen a shorter list with empty rows.
        if (all.rows.size() > Limits::kNearbyHarbours)
            all.rows.resize(Limits::kNearbyHarbours);
        return AmfRows::list(all);
    });
    add(QStringLiteral("loadSearch"), [this](const CallArguments &a) -> AmfValue {
        return AmfRows::list(m_ctx.db.query((QByteArray(kHarbourColumns)
                                             + "WHERE name LIKE ?1 ESCAPE '\\' OR region LIKE ?1 ESCAPE '\\' "
                                               "OR state LIKE ?1 ESCAPE '\\' ORDER BY name LIMIT ?2")
                                                .constData(),
                                            {containsPattern(a.text(0, Limits::kSearch)), Limits::kListRows}));
    });
    add(QStringLiteral("loadStateList"), [this](const CallArguments &) -> AmfValue {
        return AmfRows::list(m_ctx.db.query("SELECT DISTINCT state AS CSTATE FROM harbours ORDER BY state"));
    });
    add(QStringLiteral("loadRegionList"), [this](const CallArguments &a) -> AmfValue {
        return AmfRows::list(m_ctx.db.query(
            "SELECT DISTINCT region AS CREGION, state AS CSTATE FROM harbours WHERE state = ? ORDER BY region",
            {a.text(0, Limits::kName)}));
    });
    add(QStringLiteral("loadALL"), [this](const CallArguments &a) -> AmfValue {
        // The joined QByteArray is a temporary that lives until the statement ends, so the pointer
        // from constData stays valid during the query.
        return AmfRows::list(m_ctx.db.query(
            (QByteArray(kHarbourColumns) + "WHERE state = ? AND region = ? ORDER BY name LIMIT ?").constData(),
            {a.text(0, Limits::kName), a.text(1, Limits::kName), Limits::kListRows}));
    });
}
