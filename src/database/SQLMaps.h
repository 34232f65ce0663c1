#pragma once

#include <memory>

#include "database/CacheTrim.h"
#include "database/TileCacheStore.h"
#include "utility/Singleton.h"

// Cache of the topographic map (map type 1); also trims all eight caches.
class SQLMaps : public Singleton<SQLMaps>, public TileCacheStore
{
public:
    SQLMaps()
        : TileCacheStore("MAPS")
    {
    }

    // Deletes the 300 oldest tiles of each cache table, then compacts the
    // file once, all in one call. A failing statement ends the trim there.
    void resizeDataBaseExternal();
    // The same trim, to be run a slice at a time.
    std::unique_ptr<CacheTrim> beginTrim();

    // The eight cache stores in the order they are trimmed and emptied;
    // obtaining them makes sure every table exists.
    static QList<TileCacheStore *> cacheStores();
    // The i-th of them alone, for work that opens one store at a time.
    static TileCacheStore &cacheStore(int i);
    static constexpr int cacheStoreCount = 8;
};
