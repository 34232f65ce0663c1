#pragma once

#include "database/TileCacheStore.h"
#include "utility/Singleton.h"

// Cache of the New Zealand charts (map type 22).
class SQLMapsNewZealand : public Singleton<SQLMapsNewZealand>, public TileCacheStore
{
public:
    SQLMapsNewZealand()
        : TileCacheStore("SQLMAPSNEWZEALAND")
    {
    }
};
