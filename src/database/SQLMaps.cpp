/*
 * Lists the eight tile cache stores by index and trims them together. beginTrim collects the
 * stores' table names in index order and hands them to one CacheTrim on this store's connection.
 * resizeDataBaseExternal runs that same trim to its end in one call.
 */
#include "database/SQLMaps.h"

#include "database/SQLMapsEuro.h"
#include "database/SQLMapsMediterraneo.h"
#include "database/SQLMapsNOAA.h"
#include "database/SQLMapsNewZealand.h"
#include "database/SQLMapsOcean.h"
#include "database/SQLMapsOpenSea.h"
#include "database/SQLMapsWorld.h"

TileCacheStore &SQLMaps::cacheStore(int i)
{
    switch (i) {
    case 0:
        return SQLMaps::getInstance();
    case 1:
        return SQLMapsEuro::getInstance();
    case 2:
        return SQLMapsOcean::getInstance();
    case 3:
        return SQLMapsOpenSea::getInstance();
    case 4:
        return SQLMapsWorld::getInstance();
    case 5:
        return SQLMapsNOAA::getInstance();
    case 6:
        return SQLMapsNewZealand::getInstance();
    // Index 7, the last one cacheStores asks for, lands here, as does any number outside 0 to 6.
    default:
        return SQLMapsMediterraneo::getInstance();
    }
}

QList<TileCacheStore *> SQLMaps::cacheStores()
{
    QList<TileCacheStore *> stores;
    for (int i = 0; i < cacheStoreCount; ++i)
        stores.append(&cacheStore(i));
    return stores;
}

std::unique_ptr<CacheTrim> SQLMaps::beginTrim()
{
    QStringList tables;
    for (const TileCacheStore *store : cacheStores())
        tables.append(store->tableName());
    return std::make_unique<CacheTrim>(dbConn, tables);
}

void SQLMaps::resizeDataBaseExternal()
{
    const std::unique_ptr<CacheTrim> trim = beginTrim();
    // The work happens in the condition: step is called until it returns false.
    while (trim->step()) {
    }
}
