/*
 * Stores and returns one profile per user, which other queries join to show a nick. Both
 * operations take the user from the call's account arguments, so a client reaches only the profile
 * of the account it names.
 */
#include "services/GroupProfileService.h"

#include "AmfRows.h"
#include "Limits.h"
#include "ServiceContext.h"

GroupProfileService::GroupProfileService(ServiceContext &ctx)
    : RemoteService(QStringLiteral("GroupProfile"), ctx)
{
    add(QStringLiteral("createUpdateGroupProfile"), [this](const CallArguments &a) -> AmfValue {
        const QString nick = a.text(2, Limits::kName);
        const QString city = a.text(3, Limits::kName);
        const QString state = a.text(4, Limits::kName);
        const QString avatar = a.text(5, Limits::kAvatar);
        const qint64 user = caller(a);
        if (user == 0 || nick.trimmed().isEmpty())
            return false;
        // Replaces the whole record rather than merging it, so a call must send every field: an
        // empty city erases the stored one.
        m_ctx.db.run("INSERT OR REPLACE INTO profiles(user_id, nick, city, state, avatar) VALUES (?, ?, ?, ?, ?)",
                     {user, nick, city, state, avatar});
        return true;
    });
    add(QStringLiteral("loadProfile"), [this](const CallArguments &a) -> AmfValue {
        const qint64 user = caller(a);
        // The result is a list even for one profile; it is empty for a user without one, and a
        // caller of 0 is not refused separately.
        return AmfRows::list(
            m_ctx.db.query("SELECT user_id AS IDUSER, nick AS CNICK, city AS CCITY, state AS CSTATE, avatar AS CAVATAR "
                           "FROM profiles WHERE user_id = ?",
                           {user}));
    });
}
