#pragma once

#include <QDateTime>

#include "Accounts.h"
#include "GroupAccess.h"
#include "ServerDatabase.h"

// What every service works on: the store, the accounts, the group rights.
class ServiceContext
{
public:
    explicit ServiceContext(ServerDatabase &database)
        : db(database)
        , accounts(database)
        , access(database)
    {
    }

    static qint64 now() { return QDateTime::currentMSecsSinceEpoch(); }

    ServerDatabase &db;
    Accounts accounts;
    GroupAccess access;
};
