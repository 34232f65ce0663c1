#pragma once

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
    // file once. A failing statement ends the trim there.
    void resizeDataBaseExternal();

    static constexpr int trimRows = 300;
};
