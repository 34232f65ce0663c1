/*
 * Keeps waypoint documents per account: save inserts a set, two handlers list the sets, FileSync
 * returns one document and deleteFileSync removes one. The handlers' own arguments start at
 * position 2; the account comes from caller. Its id goes into each statement, so a set is reached
 * only through the account that saved it.
 */
#include "services/WayPointSyncService.h"

#include "AmfRows.h"
#include "Limits.h"
#include "ServiceContext.h"

namespace {
// Leaves out the document itself, which FileSync fetches by IDSYNC.
const char *const kSetColumns = "SELECT id AS IDSYNC, label AS CDESCRIZIONE, entries AS NCOUNT, created AS DINSERT "
                                "FROM sync_sets ";
}

WayPointSyncService::WayPointSyncService(ServiceContext &ctx)
    : RemoteService(QStringLiteral("WayPointSync"), ctx)
{
    add(QStringLiteral("save"), [this](const CallArguments &a) -> AmfValue {
        const QString document = a.text(2, Limits::kDocument);
        const QString label = a.text(3, Limits::kName);
        // The caller's own figure, kept as text and handed back as NCOUNT.
        const QString count = a.text(4, Limits::kName);
        const qint64 user = caller(a);
        // A user of 0 means no account was found, and nothing is stored then.
        if (user == 0 || document.isEmpty())
            return false;
        m_ctx.db.run("INSERT INTO sync_sets(user_id, label, document, entries, created) VALUES (?, ?, ?, ?, ?)",
                     {user, label, document, count, ServiceContext::now()});
        return true;
    });
    add(QStringLiteral("loadALL"), [this](const CallArguments &a) -> AmfValue {
        const qint64 user = caller(a);
        return AmfRows::list(
            m_ctx.db.query((QByteArray(kSetColumns) + "WHERE user_id = ? ORDER BY id DESC LIMIT ?").constData(),
                           {user, Limits::kListRows}));
    });
    add(QStringLiteral("loadSearch"), [this](const CallArguments &a) -> AmfValue {
        const QString text = a.text(2, Limits::kSearch);
        const qint64 user = caller(a);
        return AmfRows::list(m_ctx.db.query(
            (QByteArray(kSetColumns) + "WHERE user_id = ? AND label LIKE ? ESCAPE '\\' ORDER BY id DESC LIMIT ?")
                .constData(),
            {user, containsPattern(text), Limits::kListRows}));
    });
    add(QStringLiteral("FileSync"), [this](const CallArguments &a) -> AmfValue {
        const qint64 set = a.id(2);
        const qint64 user = caller(a);
        const QVariant document
            = m_ctx.db.scalar("SELECT document FROM sync_sets WHERE id = ? AND user_id = ?", {set, user});
        // No row for this id and user: a missing set and another account's set both answer null.
        if (!document.isValid())
            return nullptr;
        return document.toString();
    });
    add(QStringLiteral("deleteFileSync"), [this](const CallArguments &a) -> AmfValue {
        const qint64 set = a.id(2);
        const qint64 user = caller(a);
        // True only if a row went; another account's set leaves the count at 0.
        return m_ctx.db.run("DELETE FROM sync_sets WHERE id = ? AND user_id = ?", {set, user}) > 0;
    });
}
