/*
 * Stores, lists and searches the waypoints that users share in a group's categories. Saving checks
 * the coordinates, the right to enter the group and that the category belongs to it, then either
 * inserts a point or changes one. The reading calls share a column list that also returns the
 * asking user's id with each record.
 */
#include "services/GroupWayPointsService.h"

#include <cmath>

#include "AmfRows.h"
#include "Limits.h"
#include "ServiceContext.h"
#include "utility/NumberText.h"

namespace {
// ?1 is taken by the asking user, so statements built on this must bind that first and number
// their own parameters from ?2.
const char *const kPointColumns = "SELECT id AS IDWAYPOINTS, category_id AS IDCATEGORY, group_id AS IDGROUP, "
                                  "name AS CNOME, lat AS LAT, lon AS LON, note AS NOTE, user_id AS IDUSER, "
                                  "?1 AS REQUSER FROM shared_points ";

// Both limits are included: with a limit of 90, "90" and "-45.5" pass and "95" fails. The test for
// finite values keeps out infinities and NaN, and blank text is refused whatever it converts to.
bool inRange(const QString &text, double limit)
{
    const double v = NumberText::fromText(text);
    return !text.trimmed().isEmpty() && std::isfinite(v) && std::abs(v) <= limit;
}

// Gives null instead of 0 when there is no valid account.
QVariant requester(qint64 user)
{
    return user == 0 ? QVariant() : QVariant(user);
}
}

GroupWayPointsService::GroupWayPointsService(ServiceContext &ctx)
    : RemoteService(QStringLiteral("GroupWayPoints"), ctx)
{
    add(QStringLiteral("save"), [this](const CallArguments &a) -> AmfValue {
        const QString name = a.text(2, Limits::kName).trimmed();
        const QString lat = a.text(3, Limits::kCoordinate).trimmed();
        const QString lon = a.text(4, Limits::kCoordinate).trimmed();
        const QString note = a.text(5, Limits::kText);
        const qint64 group = a.id(6);
        const qint64 category = a.id(7);
        const qint64 point = a.id(8);
        const qint64 user = caller(a);
        // The category must lie in the group whose entry right was checked, or a point could be
        // filed under a category of another group. It also applies when an existing point is
        // moved.
        if (name.isEmpty() || !inRange(lat, 90) || !inRange(lon, 180) || !m_ctx.access.mayEnter(user, group)
            || m_ctx.access.groupOfCategory(category) != group)
            return false;
        // Point 0 asks for a new point, owned by the caller.
        if (point == 0) {
            m_ctx.db.run("INSERT INTO shared_points(category_id, group_id, user_id, name, lat, lon, note, created) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                         {category, group, user, name, lat, lon, note, ServiceContext::now()});
            return true;
        }
        // The point's creator or the group's administrator changes it.
        const qint64 owner
            = m_ctx.db.scalar("SELECT user_id FROM shared_points WHERE id = ? AND group_id = ?", {point, group})
                  .toLongLong();
        // Owner 0 means that no such point exists in this group. A point of user 4 can be changed
        // by user 4 or an administrator; any other member gets false.
        if (owner == 0 || (owner != user && !m_ctx.access.isAdmin(user, group)))
            return false;
        // The creator and the group are left unchanged, so an administrator's edit does not take
        // the point over.
        return m_ctx.db.run("UPDATE shared_points SET category_id = ?, name = ?, lat = ?, lon = ?, note = ? "
                            "WHERE id = ?",
                            {category, name, lat, lon, note, point})
            > 0;
    });
    add(QStringLiteral("loadALL"), [this](const CallArguments &a) -> AmfValue {
        const qint64 category = a.id(2);
        const qint64 user = caller(a);
        return AmfRows::list(
            m_ctx.db.query((QByteArray(kPointColumns) + "WHERE category_id = ?2 ORDER BY name LIMIT ?3").constData(),
                           {requester(user), category, Limits::kListRows}));
    });
    add(QStringLiteral("loadSearch"), [this](const CallArguments &a) -> AmfValue {
        const qint64 category = a.id(2);
        const QString pattern = containsPattern(a.text(3, Limits::kSearch));
        const qint64 user = caller(a);
        return AmfRows::list(m_ctx.db.query((QByteArray(kPointColumns)
                                             + "WHERE category_id = ?2 AND (name LIKE ?3 ESCAPE '\\' "
                                               "OR note LIKE ?3 ESCAPE '\\') ORDER BY name LIMIT ?4")
                                                .constData(),
                                            {requester(user), category, pattern, Limits::kListRows}));
    });
    // The app sends the point's id alone, with no account: the contract
    // leaves the server no caller to check, so any client may delete.
    add(QStringLiteral("deleteFileSync"), [this](const CallArguments &a) -> AmfValue {
        return m_ctx.db.run("DELETE FROM shared_points WHERE id = ?", {a.id(0)}) > 0;
    });
}
