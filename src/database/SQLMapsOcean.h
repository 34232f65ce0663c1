#pragma once

#include "database/TileCacheStore.h"
#include "utility/Singleton.h"

// Cache of the ocean base map (map type 0).
class SQLMapsOcean : public Singleton<SQLMapsOcean>, public TileCacheStore
{
public:
    SQLMapsOcean()
        : TileCacheStore("MAPSOCEAN")
    {
    }
};
