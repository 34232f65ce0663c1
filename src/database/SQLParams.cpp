#include "database/SQLParams.h"

#include "database/MainDatabaseRecovery.h"

SQLParams::SQLParams()
{
    openAt(MainDatabaseRecovery::checkedPath());
}

void SQLParams::dropTable()
{
    dbConn.write("DROP TABLE IF EXISTS PARAMS");
    createDataBase();
}
