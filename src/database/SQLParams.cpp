/*
 * Opens the main file's document table on the path the recovery check returns.
 */
#include "database/SQLParams.h"

#include "database/FileSchema.h"
#include "database/MainDatabaseRecovery.h"

SQLParams::SQLParams()
{
    openAt(MainDatabaseRecovery::checkedPath(), FileSchema::createMain);
}

void SQLParams::dropTable()
{
    // Dropping the table also drops its index; createDataBase makes both again.
    dbConn.write("DROP TABLE IF EXISTS PARAMS");
    createDataBase();
}
