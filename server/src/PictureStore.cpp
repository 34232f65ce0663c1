/*
 * Saves, lists, searches, shows and deletes rows of the pictures table. Group 0 is stored as NULL,
 * and the queries that filter or check by group fold NULL back to 0 with coalesce, so one SQL text
 * serves gallery and groups. The column aliases become the column names of the result handed to
 * AmfRows, so renaming one changes what leaves the server.
 */
#include "PictureStore.h"

#include "AmfRows.h"
#include "Limits.h"
#include "ServiceContext.h"

namespace {
// Leaves out the full picture, so a list of up to 500 rows carries only thumbnails; detail adds it
// for one row.
const char *const kListColumns = "SELECT id AS IDIMAGE, thumbnail AS CAVATAR, nick AS CNICK, description AS CDESC, "
                                 "city AS CCITY, state AS CSTATE, user_id AS IDUSER FROM pictures ";
}

bool PictureStore::save(qint64 user, qint64 group, const CallArguments &a)
{
    const QString thumbnail = a.text(2, Limits::kAvatar);
    const QString picture = a.text(3, Limits::kPicture);
    const QString state = a.text(4, Limits::kName);
    const QString city = a.text(5, Limits::kName);
    const QString nick = a.text(6, Limits::kName);
    const QString description = a.text(7, Limits::kText);
    const QString height = a.text(8, Limits::kName);
    const QString width = a.text(9, Limits::kName);
    // Only the picture itself is required; the other texts may be empty.
    if (user == 0 || picture.isEmpty())
        return false;
    // The group must be NULL for the gallery: group_id is a foreign key, and 0 would need a groups
    // row with that id.
    m_ctx.db.run("INSERT INTO pictures(user_id, group_id, thumbnail, picture, state, city, nick, description, "
                 "height, width, created) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {user, group == 0 ? QVariant() : QVariant(group), thumbnail, picture, state, city, nick, description,
                  height, width, ServiceContext::now()});
    return true;
}

AmfValue PictureStore::list(qint64 group)
{
    return AmfRows::list(m_ctx.db.query(
        (QByteArray(kListColumns) + "WHERE coalesce(group_id, 0) = ? ORDER BY id DESC LIMIT ?").constData(),
        {group, Limits::kListRows}));
}

AmfValue PictureStore::search(const QString &pattern, qint64 group)
{
    // Numbered parameters let one bound pattern serve four columns. The pattern must already be
    // escaped with '\', as RemoteService::containsPattern does.
    return AmfRows::list(m_ctx.db.query(
        (QByteArray(kListColumns)
         + "WHERE coalesce(group_id, 0) = ?1 AND (description LIKE ?2 ESCAPE '\\' OR nick LIKE ?2 ESCAPE '\\' "
           "OR city LIKE ?2 ESCAPE '\\' OR state LIKE ?2 ESCAPE '\\') ORDER BY id DESC LIMIT ?3")
            .constData(),
        {group, pattern, Limits::kListRows}));
}

AmfValue PictureStore::detail(qint64 picture, qint64 caller)
{
    // Parameters bind in order of appearance, so the caller, echoed as IDUSERREQ, comes before the
    // picture id.
    const auto r
        = m_ctx.db.query("SELECT id AS IDIMAGE, nick AS CNICK, description AS CDESC, city AS CCITY, state AS CSTATE, "
                         "user_id AS IDUSER, ? AS IDUSERREQ, picture AS CIMAGE, thumbnail AS CAVATAR, width AS CWIDTH, "
                         "height AS CHEIGHT, group_id AS IDGROUP FROM pictures WHERE id = ?",
                         {caller == 0 ? QVariant() : QVariant(caller), picture});
    return AmfRows::list(r);
}

bool PictureStore::remove(qint64 picture, qint64 caller)
{
    if (caller == 0)
        return false;
    const auto r = m_ctx.db.query("SELECT user_id, coalesce(group_id, 0) FROM pictures WHERE id = ?", {picture});
    if (r.rows.isEmpty())
        return false;
    const qint64 owner = r.rows[0][0].toLongLong();
    const qint64 group = r.rows[0][1].toLongLong();
    // For a picture in group 7, its uploader or an administrator of group 7 passes; in group 0
    // only the uploader does.
    if (owner != caller && !(group != 0 && m_ctx.access.isAdmin(caller, group)))
        return false;
    return m_ctx.db.run("DELETE FROM pictures WHERE id = ?", {picture}) > 0;
}
