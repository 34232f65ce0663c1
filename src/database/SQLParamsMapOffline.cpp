#include "database/SQLParamsMapOffline.h"

#include "database/OfflineDatabasePath.h"

SQLParamsMapOffline::SQLParamsMapOffline()
{
    openAt(OfflineDatabasePath::current());
}

void SQLParamsMapOffline::reset()
{
    openAt(OfflineDatabasePath::current());
}
