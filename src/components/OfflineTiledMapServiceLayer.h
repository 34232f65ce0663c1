#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>

#include "platform/webmap/TiledMapServiceLayer.h"

// The base chart of every map screen: each tile answered from the offline
// store for the offline chart, else from its source's cache, else from the
// network, in which case the tile is queued in Model's cacheItemDict for
// the write-behind caching.
class OfflineTiledMapServiceLayer : public TiledMapServiceLayer
{
    Q_OBJECT
    QML_ELEMENT
public:
    using TiledMapServiceLayer::TiledMapServiceLayer;

    TileRequest getTileURL(int level, int row, int col) override;

    // True when the pattern occurs in the text, letters compared without regard to case.
    Q_INVOKABLE static bool StringContains(const QString &text, const QString &pattern);

    // The name of a tile answered from a store: "data://l<level>r<row>c<col>",
    // in this order whatever the store's key.
    static QString storedTileAddress(int level, int row, int col);

private:
    TileRequest offlineChartTile(int level, int row, int col);
    // Queues the tile under its network address unless it is queued already.
    void enqueue(const QString &address, double level, double row, double col, double typeMap);
    // The cache type of a tile on the layer's own address, NaN for none.
    static double typeOfAddress(const QString &address);
};
