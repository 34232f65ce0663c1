#include "database/SQLParams.h"

#include "platform/device/StoragePaths.h"
#include "utility/ConstVar.h"

SQLParams::SQLParams()
{
    openAt(StoragePaths::appStorageFile(ConstVar::dbname));
}

void SQLParams::dropTable()
{
    dbConn.write("DROP TABLE IF EXISTS PARAMS");
    createDataBase();
}
