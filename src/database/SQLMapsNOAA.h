#pragma once

#include "database/TileCacheStore.h"
#include "utility/Singleton.h"

// Cache of the NOAA charts (map type 2).
class SQLMapsNOAA : public Singleton<SQLMapsNOAA>, public TileCacheStore
{
public:
    SQLMapsNOAA()
        : TileCacheStore("SQLMAPSNOAA")
    {
    }
};
