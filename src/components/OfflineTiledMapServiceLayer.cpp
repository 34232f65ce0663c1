#include "components/OfflineTiledMapServiceLayer.h"

#include <QUrl>
#include <exception>
#include <limits>

#include "database/SQLMapsOffLine.h"
#include "database/TileCacheStore.h"
#include "model/Model.h"
#include "model/TileKey.h"
#include "utility/MapUtils.h"
#include "utility/SettingObj.h"

namespace {
// A lookup that fails counts as a miss: the tile is fetched (or, offline,
// stays empty) rather than the map's update ending in an exception.
template <class Lookup>
std::optional<QByteArray> lookUp(Lookup lookup)
{
    try {
        // An exception and an empty answer end up the same for the callers: no bytes.
        return lookup();
    } catch (const std::exception &e) {
        qWarning("Tile lookup failed: %s", e.what());
    } catch (...) {
        qWarning("Tile lookup failed");
    }
    return std::nullopt;
}
}

bool OfflineTiledMapServiceLayer::StringContains(const QString &text, const QString &pattern)
{
    return text.contains(pattern, Qt::CaseInsensitive);
}

QString OfflineTiledMapServiceLayer::storedTileAddress(int level, int row, int col)
{
    return QStringLiteral("data://") + TileKey::make(level, row, col);
}

TileRequest OfflineTiledMapServiceLayer::getTileURL(int level, int row, int col)
{
    const double typeMap = SettingObj::getInstance().typeMap();
    if (typeMap == MapUtils::OFFLINE)
        return offlineChartTile(level, row, col);

    // A type without a cache gives no store here and goes straight to the addresses below.
    if (TileCacheStore *store = TileCacheStore::forMapType(typeMap)) {
        // Each cache is read under the key form it is written with (type 8 swaps).
        const auto bytes = lookUp([&] { return store->loadMaps(store->keyFor(level, row, col)); });
        if (bytes)
            return TileRequest(storedTileAddress(level, row, col), *bytes);
    }
    // The qualified call asks the base class for the address; an unqualified one would come back
    // into this override without end.
    const QString standard = TiledMapServiceLayer::getTileURL(level, row, col).url;
    // Offline the layer's address is the local description: this reaches no tile.
    if (Model::instance().isOffline())
        return TileRequest(standard);

    if (typeMap == MapUtils::OPENSEAMAP) {
        // The address takes row and column in their true order and only the queue entry swaps
        // them: level 5, row 10, column 12 is queued as row 12, column 10.
        const QString address = MapUtils::tileAddress(typeMap, level, row, col);
        // Queued with column and row swapped, so the item's path is the cache's key.
        enqueue(address, level, col, row, typeMap);
        return TileRequest(address);
    }
    if (!MapUtils::tmsAddress(typeMap).isEmpty()) {
        const QString address = MapUtils::tileAddress(typeMap, level, row, col);
        enqueue(address, level, row, col, typeMap);
        return TileRequest(address);
    }
    // On the layer's own address the cache type comes from the address itself, not from the
    // setting, so the tile is filed under the service it was really fetched from.
    enqueue(standard, level, row, col, typeOfAddress(standard));
    return TileRequest(standard);
}

TileRequest OfflineTiledMapServiceLayer::offlineChartTile(int level, int row, int col)
{
    const auto bytes = lookUp([&] { return SQLMapsOffLine::getInstance().loadMaps(TileKey::make(level, row, col)); });
    if (bytes)
        return TileRequest(storedTileAddress(level, row, col), *bytes);
    // A gap in the offline store shows the default tile; nothing is queued, since this path asks
    // no network source.
    return TileRequest(defaultTileAddress());
}

void OfflineTiledMapServiceLayer::enqueue(const QString &address, double level, double row, double col, double typeMap)
{
    QMap<QString, CacheItem> &queue = Model::instance().cacheItemDict;
    if (queue.contains(address))
        return;
    // Reached only for an address not yet waiting, so a tile requested again keeps its first
    // entry.
    CacheItem item;
    item.urlRequest = QNetworkRequest(QUrl(address));
    item.level = level;
    item.row = row;
    item.col = col;
    item.typeMap = typeMap;
    queue.insert(address, item);
}

double OfflineTiledMapServiceLayer::typeOfAddress(const QString &address)
{
    if (StringContains(address, QStringLiteral("Ocean_Basemap")))
        return MapUtils::OCEANMAP;
    if (StringContains(address, QStringLiteral("World_Topo_Map")))
        return MapUtils::BASEMAP;
    if (StringContains(address, QStringLiteral("World_Imagery")))
        return MapUtils::WORLDMAP;
    // NaN compares unequal to every type, itself included, so readers of the queue must test for
    // it with isnan.
    return std::numeric_limits<double>::quiet_NaN();
}
