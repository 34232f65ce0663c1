#include "database/SQLMaps.h"

#include "database/SQLMapsEuro.h"
#include "database/SQLMapsMediterraneo.h"
#include "database/SQLMapsNOAA.h"
#include "database/SQLMapsNewZealand.h"
#include "database/SQLMapsOcean.h"
#include "database/SQLMapsOpenSea.h"
#include "database/SQLMapsWorld.h"

void SQLMaps::resizeDataBaseExternal()
{
    // Obtaining each store makes sure its table exists.
    const TileCacheStore *stores[] = {
        this,
        &SQLMapsEuro::getInstance(),
        &SQLMapsOcean::getInstance(),
        &SQLMapsOpenSea::getInstance(),
        &SQLMapsWorld::getInstance(),
        &SQLMapsNOAA::getInstance(),
        &SQLMapsNewZealand::getInstance(),
        &SQLMapsMediterraneo::getInstance(),
    };
    for (const TileCacheStore *store : stores) {
        const QByteArray t = store->tableName().toLatin1();
        const QByteArray sql = "DELETE FROM " + t + " WHERE CID IN (SELECT CID FROM " + t +
                               " ORDER BY TIME LIMIT " + QByteArray::number(trimRows) + ")";
        dbConn.write(sql.constData());
    }
    dbConn.compact();
}
