/*
 * Answers the database's questions about settings through one process-wide set of installed
 * functions, each replaced by a default value while it is empty.
 */
#include "database/StorageSettings.h"

StorageSettings::Readers &StorageSettings::readers()
{
    static Readers installed;
    return installed;
}

void StorageSettings::install(Readers readers)
{
    StorageSettings::readers() = std::move(readers);
}

double StorageSettings::mbCache()
{
    return readers().mbCache ? readers().mbCache() : defaultCacheMb;
}

QString StorageSettings::pathOfflineMap()
{
    return readers().pathOfflineMap ? readers().pathOfflineMap() : QString();
}
