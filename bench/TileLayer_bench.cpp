// Tiles answered from a warm encrypted cache through the cache-backed layer
// (lookup plus inline answer) against the bare store lookup of the same keys,
// in the same run: rounds in turns, the median of the rounds' ratios printed
// against the limit of 1.1 times the bare lookup.
// Run by hand: ./build/bench/TileLayer_bench
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

#include "components/OfflineTiledMapServiceLayer.h"
#include "database/PictureTile.h"
#include "database/SQLMapsWorld.h"
#include "model/Model.h"
#include "platform/device/StoragePaths.h"
#include "utility/MapUtils.h"
#include "utility/SettingObj.h"

namespace {
constexpr int tileCount = 2000;
constexpr int tileBytes = 20 * 1024;
constexpr int level = 16;
constexpr int side = 50; // tiles stored in rows and columns 0 to 49
constexpr double limit = 1.1;

struct Tile {
    int row;
    int col;
};

// The imagery cache of the app's own encrypted file, filled once.
void fillCache()
{
    QByteArray payload(tileBytes, Qt::Uninitialized);
    QRandomGenerator rng(7);
    rng.fillRange(reinterpret_cast<quint32 *>(payload.data()), tileBytes / 4);
    const QByteArray picture = pictureTile(payload);
    SQLMapsWorld &store = SQLMapsWorld::getInstance();
    TileWrites tiles;
    for (int i = 0; i < tileCount; ++i)
        tiles.append({store.keyFor(level, i / side, i % side), picture});
    store.addMapsBatch(tiles);
}

std::vector<Tile> randomTiles(int n, quint32 seed)
{
    QRandomGenerator rng(seed);
    std::vector<Tile> tiles;
    for (int i = 0; i < n; ++i) {
        const int t = int(rng.bounded(tileCount));
        tiles.push_back({t / side, t % side});
    }
    return tiles;
}

double bareMs(const std::vector<Tile> &tiles)
{
    SQLMapsWorld &store = SQLMapsWorld::getInstance();
    QElapsedTimer clock;
    clock.start();
    for (const Tile &t : tiles)
        benchmark::DoNotOptimize(store.loadMaps(store.keyFor(level, t.row, t.col)));
    return clock.nsecsElapsed() / 1e6;
}

double layerMs(OfflineTiledMapServiceLayer &layer, const std::vector<Tile> &tiles)
{
    QElapsedTimer clock;
    clock.start();
    for (const Tile &t : tiles)
        benchmark::DoNotOptimize(layer.getTileURL(level, t.row, t.col));
    return clock.nsecsElapsed() / 1e6;
}

void LayerAgainstBareLookup(benchmark::State &state)
{
    constexpr int perRound = 1000;
    constexpr int rounds = 7;
    // No address: every tile is a hit, and no description is asked of the network.
    OfflineTiledMapServiceLayer layer;
    const std::vector<Tile> warm = randomTiles(tileCount, 3);
    bareMs(warm); // the file's pages read once before any round
    layerMs(layer, warm);
    for (auto _ : state) {
        std::vector<double> ratios;
        double layerTotal = 0;
        double bareTotal = 0;
        for (int round = 0; round < rounds; ++round) {
            const std::vector<Tile> tiles = randomTiles(perRound, quint32(round + 11));
            // Which goes first alternates, so neither profits from the other's reads.
            double bare = 0;
            double through = 0;
            if (round % 2) {
                bare = bareMs(tiles);
                through = layerMs(layer, tiles);
            } else {
                through = layerMs(layer, tiles);
                bare = bareMs(tiles);
            }
            ratios.push_back(through / bare);
            layerTotal += through;
            bareTotal += bare;
        }
        std::sort(ratios.begin(), ratios.end());
        state.SetIterationTime(layerTotal / 1000);
        state.counters["layer_tiles_per_s"] = rounds * perRound / (layerTotal / 1000);
        state.counters["bare_tiles_per_s"] = rounds * perRound / (bareTotal / 1000);
        state.counters["overhead"] = ratios[rounds / 2];
        state.counters["overhead_per_limit"] = ratios[rounds / 2] / limit;
    }
    if (!Model::instance().cacheItemDict.isEmpty())
        state.SkipWithError("a tile held in the cache was queued");
}
}

BENCHMARK(LayerAgainstBareLookup)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    if (!root.isValid())
        return 2;
    StoragePaths::setRoots(root.filePath(QStringLiteral("app-storage")), root.filePath(QStringLiteral("documents")));
    SettingObj::getInstance().setTypeMap(MapUtils::WORLDMAP);
    fillCache();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
