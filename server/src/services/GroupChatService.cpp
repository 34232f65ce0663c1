/*
 * Keeps a group's chat in two tables: the lines written, and one presence record per user with the
 * time last seen. Logging in creates the presence record, while sending and polling only refresh
 * it, so a client must log in before it is listed. Entry rights are checked through the shared
 * access object before a line is stored or read.
 */
#include "services/GroupChatService.h"

#include <cmath>

#include "AmfRows.h"
#include "Limits.h"
#include "ServiceContext.h"

namespace {
// A user counts as present while the chat screen polls; it polls every few seconds.
constexpr qint64 kPresenceMs = 60000;
}

GroupChatService::GroupChatService(ServiceContext &ctx)
    : RemoteService(QStringLiteral("GroupChat"), ctx)
{
    // Entering again writes a fresh record with the current nick, avatar and time.
    add(QStringLiteral("loginChat"), [this](const CallArguments &a) -> AmfValue {
        const qint64 group = a.id(2);
        const QString nick = a.text(3, Limits::kName);
        const QString avatar = a.text(4, Limits::kAvatar);
        const qint64 user = caller(a);
        if (!m_ctx.access.mayEnter(user, group))
            return false;
        m_ctx.db.run(
            "INSERT OR REPLACE INTO chat_presence(group_id, user_id, nick, avatar, seen) VALUES (?, ?, ?, ?, ?)",
            {group, user, nick, avatar, ServiceContext::now()});
        return true;
    });
    // The nick and avatar are stored with each line, so older lines keep those they were sent
    // with.
    add(QStringLiteral("chat"), [this](const CallArguments &a) -> AmfValue {
        const QString nick = a.text(2, Limits::kName);
        const QString avatar = a.text(3, Limits::kAvatar);
        const QString text = a.text(4, Limits::kChatLine);
        const qint64 group = a.id(5);
        // Taken only if finite, above 0 and below 1.0e15, which keeps the cast to qint64 in range:
        // 1.7e12 is kept, while 0, NaN or 1.0e16 gives the server's time.
        const double sent = a.number(6);
        const qint64 user = caller(a);
        if (text.trimmed().isEmpty() || !m_ctx.access.mayEnter(user, group))
            return false;
        // The device's clock names the line's time; a missing one takes the server's.
        const qint64 dlocal = std::isfinite(sent) && sent > 0 && sent < 1.0e15 ? qint64(sent) : ServiceContext::now();
        m_ctx.db.run("INSERT INTO chat_lines(group_id, user_id, nick, avatar, text, dlocal) VALUES (?, ?, ?, ?, ?, ?)",
                     {group, user, nick, avatar, text, dlocal});
        // Touches an existing record only; a user who logged out is not made present again by
        // sending.
        m_ctx.db.run("UPDATE chat_presence SET seen = ? WHERE group_id = ? AND user_id = ?",
                     {ServiceContext::now(), group, user});
        return true;
    });
    add(QStringLiteral("logout"), [this](const CallArguments &a) -> AmfValue {
        const qint64 group = a.id(2);
        const qint64 user = caller(a);
        return user != 0
            && m_ctx.db.run("DELETE FROM chat_presence WHERE group_id = ? AND user_id = ?", {group, user}) > 0;
    });
    // With the clock at 1000000, records seen at 940000 or later are listed; stale ones stay in
    // the table but are left out.
    add(QStringLiteral("loadALL"), [this](const CallArguments &a) -> AmfValue {
        return AmfRows::list(
            m_ctx.db.query("SELECT user_id AS IDUSER, nick AS CNICK, avatar AS CAVATAR FROM chat_presence "
                           "WHERE group_id = ? AND seen >= ? ORDER BY nick",
                           {a.id(0), ServiceContext::now() - kPresenceMs}));
    });
    // The group's newest lines, the newest last.
    add(QStringLiteral("loadChat"), [this](const CallArguments &a) -> AmfValue {
        const qint64 group = a.id(2);
        const qint64 user = caller(a);
        if (!m_ctx.access.mayEnter(user, group))
            return AmfValue::list({});
        m_ctx.db.run("UPDATE chat_presence SET seen = ? WHERE group_id = ? AND user_id = ?",
                     {ServiceContext::now(), group, user});
        // The inner query picks the highest ids, the outer one turns them round. With a limit of 3
        // and ids 1 to 5, it picks 5, 4, 3 and returns 3, 4, 5.
        return AmfRows::list(
            m_ctx.db.query("SELECT * FROM (SELECT id AS IDCHAT, user_id AS IDUSER, nick AS CNICK, avatar AS CAVATAR, "
                           "text AS CTEXT, CAST(dlocal AS REAL) AS DLOCAL FROM chat_lines WHERE group_id = ? ORDER BY "
                           "id DESC LIMIT ?) "
                           "ORDER BY IDCHAT",
                           {group, Limits::kChatLines}));
    });
}
