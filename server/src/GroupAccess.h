#pragma once

#include <QtGlobal>

class ServerDatabase;

// Who may do what in a group. The owner administers it; a blocked user may
// do nothing in it; an invitation group lets in only its accepted members.
class GroupAccess
{
public:
    explicit GroupAccess(ServerDatabase &db)
        : m_db(db)
    {
    }

    // 1 public, 2 password, 3 invitation; 0 when there is no such group.
    int type(qint64 group);
    bool isAdmin(qint64 user, qint64 group);
    bool isMember(qint64 user, qint64 group);
    bool isBlocked(qint64 user, qint64 group);
    bool mayEnter(qint64 user, qint64 group);
    // The group of a category, or 0.
    qint64 groupOfCategory(qint64 category);

private:
    ServerDatabase &m_db;
};
