#pragma once

#include "database/TileCacheStore.h"
#include "utility/Singleton.h"

// Cache of the Mediterranean charts (map type 24).
class SQLMapsMediterraneo : public Singleton<SQLMapsMediterraneo>, public TileCacheStore
{
public:
    SQLMapsMediterraneo()
        : TileCacheStore("SQLMAPSMEDITERRANEO")
    {
    }
};
