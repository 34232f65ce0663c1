#pragma once

#include "database/TileCacheStore.h"
#include "utility/Singleton.h"

// Cache of the OpenStreetMap base tiles (map type 8), whose keys carry the
// column after "r" and the row after "c".
class SQLMapsOpenSea : public Singleton<SQLMapsOpenSea>, public TileCacheStore
{
public:
    SQLMapsOpenSea()
        : TileCacheStore("OPENSEAMAP")
    {
    }

    QString keyFor(double level, double row, double col) const override;
};
