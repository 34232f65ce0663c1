/*
 * Answers questions about rights in a group, each with a fresh query, so a changed owner, member
 * or block counts at the next call. mayEnter combines the other checks.
 */
#include "GroupAccess.h"

#include "ServerDatabase.h"

int GroupAccess::type(qint64 group)
{
    return int(m_db.scalar("SELECT type FROM groups WHERE id = ?", {group}).toLongLong());
}

bool GroupAccess::isAdmin(qint64 user, qint64 group)
{
    // Without the test for 0, user 0 would match a group that doesn't exist, as its owner also
    // reads as 0.
    return user != 0 && m_db.scalar("SELECT owner_id FROM groups WHERE id = ?", {group}).toLongLong() == user;
}

bool GroupAccess::isMember(qint64 user, qint64 group)
{
    return user != 0
        && m_db.scalar("SELECT 1 FROM members WHERE group_id = ? AND user_id = ?", {group, user}).isValid();
}

bool GroupAccess::isBlocked(qint64 user, qint64 group)
{
    return m_db.scalar("SELECT blocked FROM invitations WHERE group_id = ? AND user_id = ?", {group, user}).toLongLong()
        != 0;
}

bool GroupAccess::mayEnter(qint64 user, qint64 group)
{
    // The order matters: the owner enters even with a block on record, and a block is tested
    // before membership, so it also shuts out members. Type 3 then needs a member row; type 2
    // passes here without any look at its password.
    const int t = type(group);
    if (user == 0 || t == 0)
        return false;
    if (isAdmin(user, group))
        return true;
    if (isBlocked(user, group))
        return false;
    return t != 3 || isMember(user, group);
}

qint64 GroupAccess::groupOfCategory(qint64 category)
{
    return m_db.scalar("SELECT group_id FROM categories WHERE id = ?", {category}).toLongLong();
}
