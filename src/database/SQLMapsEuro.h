#pragma once

#include "database/TileCacheStore.h"
#include "utility/Singleton.h"

// Cache of the Europe charts (map type 20).
class SQLMapsEuro : public Singleton<SQLMapsEuro>, public TileCacheStore
{
public:
    SQLMapsEuro()
        : TileCacheStore("SQLMAPSEURO")
    {
    }
};
