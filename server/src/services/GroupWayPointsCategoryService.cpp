/*
 * Keeps the categories under which a group's waypoints are filed. Saving and deleting require the
 * group's administrator, checked through the shared access object, while listing needs only the
 * group's id. Saving answers with a word and deleting with a boolean, so clients must treat the
 * two results differently.
 */
#include "services/GroupWayPointsCategoryService.h"

#include "AmfRows.h"
#include "Limits.h"
#include "ServiceContext.h"

GroupWayPointsCategoryService::GroupWayPointsCategoryService(ServiceContext &ctx)
    : RemoteService(QStringLiteral("GroupWayPointsCategory"), ctx)
{
    // Only the group's administrator keeps its categories.
    add(QStringLiteral("save"), [this](const CallArguments &a) -> AmfValue {
        const QString name = a.text(2, Limits::kName).trimmed();
        const QString icon = a.text(3, Limits::kAvatar);
        const qint64 group = a.id(4);
        const qint64 category = a.id(5);
        const qint64 user = caller(a);
        // A missing account is told apart from missing rights, so this test must come before the
        // administrator's, which answers ERROR.
        if (user == 0)
            return QStringLiteral("LOGIN");
        if (name.isEmpty() || !m_ctx.access.isAdmin(user, group))
            return QStringLiteral("ERROR");
        // Category 0 asks for a new one; another number names the category to change.
        if (category == 0) {
            m_ctx.db.run("INSERT INTO categories(group_id, name, icon) VALUES (?, ?, ?)", {group, name, icon});
            return QStringLiteral("INSERT");
        }
        // Rights were checked for the group in the call, so the update must also match it:
        // category 5 of group 2 sent with group 1 changes nothing and gives ERROR.
        return m_ctx.db.run("UPDATE categories SET name = ?, icon = ? WHERE id = ? AND group_id = ?",
                            {name, icon, category, group})
                > 0
            ? QStringLiteral("UPDATE")
            : QStringLiteral("ERROR");
    });
    // Nothing in the app calls it; it changes nothing.
    add(QStringLiteral("updateElement"), [](const CallArguments &) -> AmfValue { return false; });
    add(QStringLiteral("loadALL"), [this](const CallArguments &a) -> AmfValue {
        return AmfRows::list(m_ctx.db.query(
            "SELECT id AS IDCATEGORY, group_id AS IDGROUP, name AS CNOME, icon AS CAVATAR FROM categories "
            "WHERE group_id = ? ORDER BY name LIMIT ?",
            {a.id(0), Limits::kListRows}));
    });
    add(QStringLiteral("deleteFileSync"), [this](const CallArguments &a) -> AmfValue {
        const qint64 category = a.id(2);
        const qint64 user = caller(a);
        // This call names no group, so the rights are checked against the group the category
        // belongs to.
        if (!m_ctx.access.isAdmin(user, m_ctx.access.groupOfCategory(category)))
            return false;
        return m_ctx.db.run("DELETE FROM categories WHERE id = ?", {category}) > 0;
    });
}
