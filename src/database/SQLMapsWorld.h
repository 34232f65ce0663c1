#pragma once

#include "database/TileCacheStore.h"
#include "utility/Singleton.h"

// Cache of the world imagery (map type 5).
class SQLMapsWorld : public Singleton<SQLMapsWorld>, public TileCacheStore
{
public:
    SQLMapsWorld()
        : TileCacheStore("MAPSWORLD")
    {
    }
};
