/*
 * Manages groups, their members, favourites and requests to join. Each handler reads its
 * arguments, resolves the caller (0 meaning no valid account), checks rights through the shared
 * access object and then runs its SQL. Listings share one select prefix so that their records have
 * the same fields. A request to an invitation group lives in the invitations table, and an
 * administrator's decision on it is carried over to the members table, which must be kept in step.
 */
#include "services/GroupService.h"

#include "AmfRows.h"
#include "Limits.h"
#include "ServiceContext.h"
#include "platform/remoting/AmfObject.h"

namespace {
// The public fields of a group; the password only where the contract sends it.
const QByteArray kGroupColumns = "SELECT g.id AS IDGROUP, g.name AS CNOME, g.description AS CDESCRIZIONE, "
                                 "g.city AS CCITY, g.state AS CSTATE, g.avatar AS CAVATAR, g.type AS NTYPE, "
                                 "g.owner_id AS IDUSER";
// The spaces at both ends matter, since this is joined directly between the column list and a tail
// such as "WHERE".
const QByteArray kFromGroups = " FROM groups g ";

// The arguments that creating and updating a group have in common.
struct GroupFields {
    QString name, description, password, city, state, avatar;
    qint64 type = 0;
};

// Positions 2 to 8 are the same for both calls; updateGroup adds the group's id at 9. The name is
// trimmed here so that valid() refuses one made of blanks.
GroupFields readFields(const CallArguments &a)
{
    GroupFields f;
    f.name = a.text(2, Limits::kName).trimmed();
    f.description = a.text(3, Limits::kText);
    f.password = a.text(4, Limits::kPassword);
    f.city = a.text(5, Limits::kName);
    f.state = a.text(6, Limits::kName);
    f.avatar = a.text(7, Limits::kAvatar);
    f.type = a.id(8);
    return f;
}

// Type 2 is the password group and needs a password; type 3 admits by invitation and type 1 is
// open. Type 2 with an empty password fails, type 1 with one passes and the callers then clear it.
bool valid(const GroupFields &f)
{
    return !f.name.isEmpty() && f.type >= 1 && f.type <= 3 && (f.type != 2 || !f.password.isEmpty());
}
}

GroupService::GroupService(ServiceContext &ctx)
    : RemoteService(QStringLiteral("Group"), ctx)
{
    // Handlers capture this helper by copy, because they run long after the constructor's locals
    // are gone. The joined statement is a temporary that lives until the query call has returned.
    auto groups = [this](const QByteArray &tail, const QVariantList &params) {
        return AmfRows::list(m_ctx.db.query((kGroupColumns + kFromGroups + tail).constData(), params));
    };

    add(QStringLiteral("createGroup"), [this](const CallArguments &a) -> AmfValue {
        GroupFields f = readFields(a);
        const qint64 user = caller(a);
        if (user == 0 || !valid(f))
            return false;
        // Only type 2 keeps a password, so one sent along with another type is never stored.
        if (f.type != 2)
            f.password.clear();
        m_ctx.db.run(
            "INSERT INTO groups(owner_id, name, description, password, city, state, avatar, type, created) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {user, f.name, f.description, f.password, f.city, f.state, f.avatar, f.type, ServiceContext::now()});
        // The new group's id must be read before any other insert changes it. The ADMIN record
        // makes the creator a member from the start.
        m_ctx.db.run("INSERT INTO members(group_id, user_id, role) VALUES (?, ?, 'ADMIN')",
                     {m_ctx.db.lastInsertId(), user});
        return true;
    });
    // All fields are overwritten, so a password group must send its password again with each
    // change; moving it to type 1 or 3 erases the password.
    add(QStringLiteral("updateGroup"), [this](const CallArguments &a) -> AmfValue {
        GroupFields f = readFields(a);
        const qint64 group = a.id(9);
        const qint64 user = caller(a);
        if (!valid(f) || !m_ctx.access.isAdmin(user, group))
            return false;
        if (f.type != 2)
            f.password.clear();
        return m_ctx.db.run("UPDATE groups SET name = ?, description = ?, password = ?, city = ?, state = ?, "
                            "avatar = ?, type = ? WHERE id = ?",
                            {f.name, f.description, f.password, f.city, f.state, f.avatar, f.type, group})
            > 0;
    });
    add(QStringLiteral("deleteGroup"), [this](const CallArguments &a) -> AmfValue {
        const qint64 group = a.id(2);
        const qint64 user = caller(a);
        return m_ctx.access.isAdmin(user, group) && m_ctx.db.run("DELETE FROM groups WHERE id = ?", {group}) > 0;
    });

    add(QStringLiteral("loadALL"),
        [groups](const CallArguments &) -> AmfValue { return groups("ORDER BY g.name LIMIT ?", {Limits::kListRows}); });
    add(QStringLiteral("loadRand"),
        [groups](const CallArguments &) -> AmfValue { return groups("ORDER BY random() LIMIT 10", {}); });
    // The busiest groups first.
    add(QStringLiteral("loadFull"), [groups](const CallArguments &) -> AmfValue {
        return groups("ORDER BY (SELECT COUNT(*) FROM members m WHERE m.group_id = g.id) DESC, g.name LIMIT 20", {});
    });
    // The numbered parameter ?1 is bound once and used in all four comparisons. ESCAPE makes a
    // backslash in the pattern turn % and _ into plain characters.
    add(QStringLiteral("loadSearchGroup"), [groups](const CallArguments &a) -> AmfValue {
        return groups("WHERE g.name LIKE ?1 ESCAPE '\\' OR g.description LIKE ?1 ESCAPE '\\' "
                      "OR g.city LIKE ?1 ESCAPE '\\' OR g.state LIKE ?1 ESCAPE '\\' ORDER BY g.name LIMIT ?2",
                      {containsPattern(a.text(0, Limits::kSearch)), Limits::kListRows});
    });
    add(QStringLiteral("loadGroupFavorite"), [this, groups](const CallArguments &a) -> AmfValue {
        return groups("JOIN favourites f ON f.group_id = g.id WHERE f.user_id = ? ORDER BY g.name", {caller(a)});
    });
    // Type 0 means that there is no such group. Adding a favourite twice still answers true, since
    // OR IGNORE skips the duplicate.
    add(QStringLiteral("addFavoriteGroup"), [this](const CallArguments &a) -> AmfValue {
        const qint64 group = a.id(2);
        const qint64 user = caller(a);
        if (user == 0 || m_ctx.access.type(group) == 0)
            return false;
        m_ctx.db.run("INSERT OR IGNORE INTO favourites(user_id, group_id) VALUES (?, ?)", {user, group});
        return true;
    });
    add(QStringLiteral("removeFavoriteGroup"), [this](const CallArguments &a) -> AmfValue {
        const qint64 group = a.id(2);
        const qint64 user = caller(a);
        return user != 0
            && m_ctx.db.run("DELETE FROM favourites WHERE user_id = ? AND group_id = ?", {user, group}) > 0;
    });
    // The detail record carries the password: the app compares it when a user joins.
    add(QStringLiteral("loadByKey"), [this](const CallArguments &a) -> AmfValue {
        const qint64 group = a.id(2);
        const qint64 user = caller(a);
        // The parameter in the column list comes before the one in WHERE, so the user is bound
        // first and the group second. Without a valid account REQUSER is null, not 0.
        return AmfRows::list(m_ctx.db.query(
            (kGroupColumns + ", g.password AS CPASSWORD, ? AS REQUSER" + kFromGroups + "WHERE g.id = ?").constData(),
            {user == 0 ? QVariant() : QVariant(user), group}));
    });
    add(QStringLiteral("loadMyGroup"), [this](const CallArguments &a) -> AmfValue {
        const qint64 user = caller(a);
        return AmfRows::list(m_ctx.db.query(
            (kGroupColumns + ", g.password AS CPASSWORD" + kFromGroups + "WHERE g.owner_id = ? ORDER BY g.name")
                .constData(),
            {user}));
    });

    // The order of the checks decides the answer: an administrator gets ADMIN before anything
    // else, and the block is tested before any admission, so a blocked user cannot rejoin even an
    // open group.
    add(QStringLiteral("requestInvite"), [this](const CallArguments &a) -> AmfValue {
        const qint64 group = a.id(2);
        const qint64 user = caller(a);
        const int type = m_ctx.access.type(group);
        if (user == 0 || type == 0)
            return QStringLiteral("LOGIN");
        if (m_ctx.access.isAdmin(user, group))
            return QStringLiteral("ADMIN");
        if (m_ctx.access.isBlocked(user, group))
            return QStringLiteral("BLOCK");
        if (m_ctx.access.isMember(user, group))
            return QStringLiteral("USER");
        if (type != 3) {
            // Open groups admit at once; a password group's password is checked by the app.
            m_ctx.db.run("INSERT OR IGNORE INTO members(group_id, user_id, role) VALUES (?, ?, 'USER')", {group, user});
            return QStringLiteral("USER");
        }
        // The update doubles as the test for an earlier request. It changes only the time, so the
        // accepted and blocked marks survive a renewal; if no record matched, a new one is
        // inserted.
        if (m_ctx.db.run("UPDATE invitations SET requested = ? WHERE group_id = ? AND user_id = ?",
                         {ServiceContext::now(), group, user})
            > 0)
            return QStringLiteral("RENEW");
        m_ctx.db.run("INSERT INTO invitations(group_id, user_id, requested) VALUES (?, ?, ?)",
                     {group, user, ServiceContext::now()});
        return QStringLiteral("NEW");
    });
    add(QStringLiteral("removeInvite"), [this](const CallArguments &a) -> AmfValue {
        const qint64 group = a.id(2);
        const qint64 user = caller(a);
        if (user == 0)
            return QStringLiteral("LOGIN");
        if (m_ctx.access.isAdmin(user, group))
            return QStringLiteral("ADMIN");
        // A block stays: withdrawing a request must not lift it.
        if (m_ctx.db.run("DELETE FROM invitations WHERE group_id = ? AND user_id = ? AND blocked = 0", {group, user})
            == 0)
            return QStringLiteral("NOTINVITE");
        // Withdrawing the request also ends the membership it led to. The role test spares an
        // administrator's record.
        m_ctx.db.run("DELETE FROM members WHERE group_id = ? AND user_id = ? AND role = 'USER'", {group, user});
        return QStringLiteral("REMOVEINVITE");
    });
    // The left join keeps requesters who have no profile, with an empty nick; the newest requests
    // come first.
    add(QStringLiteral("loadInvite"), [this](const CallArguments &a) -> AmfValue {
        const qint64 group = a.id(2);
        const qint64 user = caller(a);
        if (!m_ctx.access.isAdmin(user, group))
            return AmfValue::list({});
        return AmfRows::list(m_ctx.db.query(
            "SELECT i.id AS IDINVITE, i.group_id AS IDGROUP, i.user_id AS IDUSER, i.accepted AS BINVITE, "
            "i.blocked AS BLOCKED, coalesce(p.nick, '') AS CNICK, a.email AS CEMAIL FROM invitations i "
            "JOIN accounts a ON a.id = i.user_id LEFT JOIN profiles p ON p.user_id = i.user_id "
            "WHERE i.group_id = ? ORDER BY i.requested DESC LIMIT ?",
            {group, Limits::kListRows}));
    });

    // The four answers to a join request: accept, withdraw, block, lift the block.
    struct Decision {
        const char *operation;
        // Bound with the invitation's id first, then the group.
        const char *update;
        // Here the order is the reverse kind: ?1 is the group and ?2 the requester's user id, not
        // the invitation's id.
        const char *members; // then applied to the membership, or nullptr
    };
    // Blocking leaves the accepted mark as it is, which is what allows deBlockUser to tell whether
    // the user had been a member.
    static const Decision kDecisions[] = {
        {"acceptInvite", "UPDATE invitations SET accepted = 1 WHERE id = ? AND group_id = ?",
         "INSERT OR IGNORE INTO members(group_id, user_id, role) VALUES (?1, ?2, 'USER')"},
        {"disacceptInvite", "UPDATE invitations SET accepted = 0 WHERE id = ? AND group_id = ?",
         "DELETE FROM members WHERE group_id = ?1 AND user_id = ?2 AND role = 'USER'"},
        {"blockUser", "UPDATE invitations SET blocked = 1 WHERE id = ? AND group_id = ?",
         "DELETE FROM members WHERE group_id = ?1 AND user_id = ?2 AND role = 'USER'"},
        {"deBlockUser", "UPDATE invitations SET blocked = 0 WHERE id = ? AND group_id = ?", nullptr},
    };
    for (const Decision &d : kDecisions) {
        // The entry is captured by copy; its pointers refer to string literals, which last as long
        // as the program.
        add(QString::fromLatin1(d.operation), [this, d](const CallArguments &a) -> AmfValue {
            const qint64 group = a.id(2);
            const qint64 invite = a.id(3);
            const qint64 user = caller(a);
            if (!m_ctx.access.isAdmin(user, group))
                return false;
            // The group is part of the condition, so an administrator can decide only on
            // invitations to that group. With no match the value converts to 0 and the call
            // answers false.
            const qint64 requester
                = m_ctx.db.scalar("SELECT user_id FROM invitations WHERE id = ? AND group_id = ?", {invite, group})
                      .toLongLong();
            if (requester == 0 || m_ctx.db.run(d.update, {invite, group}) == 0)
                return false;
            // Must be read after the update to see the new marks. It matters only for deBlockUser:
            // accepted 1 and blocked now 0 gives 1 and the membership is restored, while a request
            // never accepted gives 0 and the user stays out.
            const bool accepted
                = m_ctx.db.scalar("SELECT accepted AND NOT blocked FROM invitations WHERE id = ?", {invite})
                      .toLongLong()
                != 0;
            if (d.members)
                m_ctx.db.run(d.members, {group, requester});
            else if (accepted)
                m_ctx.db.run("INSERT OR IGNORE INTO members(group_id, user_id, role) VALUES (?, ?, 'USER')",
                             {group, requester});
            return true;
        });
    }
}
