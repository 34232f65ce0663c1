// Tile lookups and inserts on a cache table of 10,000 tiles of 20 KB,
// encrypted as the app's files are and unencrypted, so the cost of the
// encryption shows as a ratio; and 1,000 tile inserts in batches against the
// same inserts one transaction each, against the limit of 20 times faster.
// Run by hand: ./build/bench/TileStore_bench
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <vector>

#include "database/DatabaseKey.h"
#include "database/PictureTile.h"
#include "database/TileCacheStore.h"

namespace {
constexpr int tileCount = 10000;
constexpr int tileBytes = 20 * 1024;

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

class BenchTable : public TileCacheStore
{
public:
    BenchTable(const QString &file, QByteArray key, bool filled = true)
        : TileCacheStore("MAPSWORLD", folder().filePath(file), std::move(key))
    {
        if (!filled)
            return;
        QByteArray tile(tileBytes, Qt::Uninitialized);
        QRandomGenerator rng(7);
        rng.fillRange(reinterpret_cast<quint32 *>(tile.data()), tileBytes / 4);
        // Stored tiles must make pictures: bytes that do not read as misses.
        const QByteArray picture = pictureTile(tile);
        TileWrites tiles;
        for (int i = 0; i < tileCount; ++i)
            tiles.append({keyFor(16, i / 100, i % 100), picture});
        addMapsBatch(tiles);
    }
};

BenchTable &table(bool encrypted)
{
    static std::unique_ptr<BenchTable> tables[2];
    auto &t = tables[encrypted ? 1 : 0];
    if (!t)
        t = std::make_unique<BenchTable>(encrypted ? "encrypted.txt" : "plain.txt",
                                         encrypted ? DatabaseKey::rawKeyHex() : QByteArray());
    return *t;
}

// Random keys at a level: 16 holds the tiles, 17 none.
void lookups(benchmark::State &state, double level)
{
    BenchTable &t = table(state.range(0));
    QRandomGenerator rng(1);
    for (auto _ : state) {
        const int i = int(rng.bounded(tileCount));
        benchmark::DoNotOptimize(t.loadMaps(t.keyFor(level, i / 100, i % 100)));
    }
    state.SetItemsProcessed(state.iterations());
}

void LoadHit(benchmark::State &state)
{
    lookups(state, 16);
}

void LoadMiss(benchmark::State &state)
{
    lookups(state, 17);
}

void Add(benchmark::State &state)
{
    BenchTable &t = table(state.range(0));
    const QByteArray tile(tileBytes, 'x');
    int n = 0;
    for (auto _ : state) {
        t.addMaps(tile, t.keyFor(18, n / 1000, n % 1000));
        ++n;
    }
    state.SetItemsProcessed(state.iterations());
}

// 1,000 tiles in batches of 100, as write-behind caching and downloads write
// them, against the same tiles one transaction each. The two take turns in
// blocks of 100 tiles, each on keys of its own, so both meet the same file
// and the same load of a shared machine; the median of the rounds' ratios is
// printed against the limit. Argument: the tile's size in bytes.
void BatchedInserts(benchmark::State &state)
{
    constexpr int tiles = 1000;
    constexpr int batchSize = 100;
    constexpr int rounds = 5;
    constexpr double limit = 20;
    BenchTable t(QStringLiteral("batches%1.txt").arg(state.range(0)), DatabaseKey::rawKeyHex(), false);
    const QByteArray tile(int(state.range(0)), 'x');
    for (auto _ : state) {
        std::vector<double> ratios;
        qint64 batchedNs = 0;
        for (int round = 0; round < rounds; ++round) {
            qint64 singleNs = 0;
            batchedNs = 0;
            QElapsedTimer clock;
            for (int start = 0; start < tiles; start += batchSize) {
                clock.start();
                for (int i = start; i < start + batchSize; ++i)
                    t.addMaps(tile, t.keyFor(2 * round, i / 100, i % 100));
                singleNs += clock.nsecsElapsed();
                clock.start();
                TileWrites batch;
                for (int i = start; i < start + batchSize; ++i)
                    batch.append({t.keyFor(2 * round + 1, i / 100, i % 100), tile});
                t.addMapsBatch(batch);
                batchedNs += clock.nsecsElapsed();
            }
            ratios.push_back(double(singleNs) / double(batchedNs));
        }
        std::sort(ratios.begin(), ratios.end());
        state.SetIterationTime(double(batchedNs) / 1e9);
        state.counters["speedup"] = ratios[rounds / 2];
        state.counters["speedup_per_limit"] = ratios[rounds / 2] / limit;
    }
}
}

// Argument 1: encrypted with the app's key; 0: the same engine without a key.
BENCHMARK(LoadHit)->Arg(1)->Arg(0);
BENCHMARK(LoadMiss)->Arg(1)->Arg(0);
BENCHMARK(Add)->Arg(1)->Arg(0)->Iterations(300);
BENCHMARK(BatchedInserts)->Arg(2048)->Arg(tileBytes)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
