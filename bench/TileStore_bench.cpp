// Tile lookups and inserts on a cache table of 10,000 tiles of 20 KB,
// encrypted as the app's files are and unencrypted, so the cost of the
// encryption shows as a ratio. Run by hand: ./build/bench/TileStore_bench
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <memory>

#include "database/DatabaseKey.h"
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
    BenchTable(const QString &file, QByteArray key)
        : TileCacheStore("MAPSWORLD", folder().filePath(file), std::move(key))
    {
        QByteArray tile(tileBytes, Qt::Uninitialized);
        QRandomGenerator rng(7);
        rng.fillRange(reinterpret_cast<quint32 *>(tile.data()), tileBytes / 4);
        // Filled in one transaction: the stores themselves never use one.
        dbConn.write("BEGIN");
        for (int i = 0; i < tileCount; ++i)
            addMaps(tile, keyFor(16, i / 100, i % 100));
        dbConn.write("COMMIT");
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
}

// Argument 1: encrypted with the app's key; 0: the same engine without a key.
BENCHMARK(LoadHit)->Arg(1)->Arg(0);
BENCHMARK(LoadMiss)->Arg(1)->Arg(0);
BENCHMARK(Add)->Arg(1)->Arg(0)->Iterations(300);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
