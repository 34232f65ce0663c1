/*
 * Opens the offline file's document table; the path is looked up only at construction and in
 * reset.
 */
#include "database/SQLParamsMapOffline.h"

#include "database/FileSchema.h"
#include "database/OfflineDatabasePath.h"

SQLParamsMapOffline::SQLParamsMapOffline()
{
    openAt(OfflineDatabasePath::current(), FileSchema::createOffline);
}

void SQLParamsMapOffline::reset()
{
    openAt(OfflineDatabasePath::current(), FileSchema::createOffline);
}
