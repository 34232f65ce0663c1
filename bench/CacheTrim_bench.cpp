// One cache trim of a 50,000-tile "repos.txt" (eight tables, 2 KB tiles
// written in turns, encrypted as the app's files are): the longest slice of
// the trim as the upkeep runs it, against the 16 ms limit and the 4 ms goal,
// and the whole trim's time against one plain pass of the same deletes and
// compaction. Each round trims fresh copies of one file, sliced and plain in
// turns. Run by hand: ./build/bench/CacheTrim_bench
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

#include "database/CacheTrim.h"
#include "database/DatabaseKey.h"
#include "database/TileCacheStore.h"

namespace {
constexpr int tileCount = 50000;
// A multiple of 4, because each tile is filled as whole 32-bit words: 2048 / 4 = 512 of them.
constexpr int tileBytes = 2048;
// Odd, so the sorted ratios have a true middle, at index 3 / 2 = 1.
constexpr int rounds = 3;
constexpr double limitMs = 16;
constexpr double goalMs = 4;
const char *const tables[] = {"MAPS",      "SQLMAPSEURO", "MAPSOCEAN",         "OPENSEAMAP",
                              "MAPSWORLD", "SQLMAPSNOAA", "SQLMAPSNEWZEALAND", "SQLMAPSMEDITERRANEO"};

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// Opens one table of a cache file and hands out the connection behind it, so the sliced trim and
// the plain deletes both run on a real store's connection.
class BenchTable : public TileCacheStore
{
public:
    BenchTable(const char *table, const QString &path)
        : TileCacheStore(table, path, DatabaseKey::rawKeyHex())
    {
    }
    // The reference holds only while the table lives, so a user of it, such as the trim, is
    // declared after the table and destroyed before it.
    DbConnection &connection() { return dbConn; }
};

// Builds the source file on the first call; later calls only return its path. The eight stores are
// destroyed before the path is returned, so no copy is taken while they exist.
QString original()
{
    static const QString path = [] {
        const QString file = folder().filePath("original.txt");
        std::vector<std::unique_ptr<BenchTable>> stores;
        for (const char *t : tables)
            stores.push_back(std::make_unique<BenchTable>(t, file));
        // The fixed seed gives the same tile bytes on every run.
        QRandomGenerator rng(7);
        QByteArray tile(tileBytes, Qt::Uninitialized);
        qint64 now = 1'700'000'000'000;
        TileCacheStore::clock = [&now] { return now++; };
        const int perTable = tileCount / int(stores.size());
        // 50,000 / 8 gives 6,250 tiles per table: twelve turns of 500 and a last one of 250. The
        // turns keep one table from being written whole before the next begins.
        for (int start = 0; start < perTable; start += 500) {
            for (auto &store : stores) {
                TileWrites batch;
                for (int i = start; i < std::min(perTable, start + 500); ++i) {
                    rng.fillRange(reinterpret_cast<quint32 *>(tile.data()), tileBytes / 4);
                    // The quotient and the rest by 256 give each tile of a table its own pair:
                    // tile 6249 becomes 24 and 105.
                    batch.append({store->keyFor(16, i / 256, i % 256), tile});
                }
                store->addMapsBatch(batch);
            }
        }
        return file;
    }();
    return path;
}

QString freshCopy(const QString &name)
{
    const QString path = folder().filePath(name);
    // QFile::copy does not overwrite, so without the removal the second round would get the file
    // that the first one trimmed.
    QFile::remove(path);
    QFile::copy(original(), path);
    return path;
}

// Counts only the time the calling thread runs, not its waits for the disk or for a processor.
// Seconds are widened to 64 bits before they are multiplied.
qint64 threadCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

void TrimOf50000Tiles(benchmark::State &state)
{
    QStringList tableNames;
    for (const char *t : tables)
        tableNames.append(QString::fromLatin1(t));
    for (auto _ : state) {
        std::vector<double> ratios;
        double longestMs = 0, longestCpuMs = 0, longestDeleteMs = 0, longestCompactMs = 0, slicedMs = 0, plainMs = 0;
        qint64 slices = 0, overLimit = 0;
        for (int round = 0; round < rounds; ++round) {
            {
                // One table object is enough, since all eight tables lie in this file and are
                // reached through its connection. The copy is made before the timer starts, and
                // the block ends the store before the plain pass.
                BenchTable db("MAPS", freshCopy("sliced.txt"));
                CacheTrim trim(db.connection(), tableNames);
                QElapsedTimer whole;
                whole.start();
                bool more = true;
                while (more) {
                    // Asked before the step, because the step may change the phase: the one that
                    // ends the deleting still counts as a delete slice.
                    const bool compacting = trim.isCompacting();
                    QElapsedTimer slice;
                    slice.start();
                    const qint64 cpu = threadCpuNs();
                    more = trim.step();
                    const double ms = slice.nsecsElapsed() / 1e6;
                    longestMs = std::max(longestMs, ms);
                    double &phase = compacting ? longestCompactMs : longestDeleteMs;
                    phase = std::max(phase, ms);
                    // Adds 0 or 1; a slice of exactly 16 ms counts as over.
                    overLimit += ms >= limitMs;
                    longestCpuMs = std::max(longestCpuMs, (threadCpuNs() - cpu) / 1e6);
                    ++slices;
                }
                slicedMs = whole.nsecsElapsed() / 1e6;
            }
            {
                BenchTable db("MAPS", freshCopy("plain.txt"));
                QElapsedTimer whole;
                whole.start();
                for (const char *t : tables) {
                    // Takes the 300 rows with the lowest TIME from each table in one statement, so
                    // up to 8 * 300 = 2,400 rows go before the compaction.
                    const QByteArray sql = QByteArray("DELETE FROM ") + t + " WHERE CID IN (SELECT CID FROM " + t
                        + " ORDER BY TIME LIMIT 300)";
                    db.connection().write(sql.constData());
                }
                db.compact();
                plainMs = whole.nsecsElapsed() / 1e6;
            }
            // Both times come from the same round, so a slow spell of the machine weighs less on
            // the ratio than on either time.
            ratios.push_back(slicedMs / plainMs);
        }
        std::sort(ratios.begin(), ratios.end());
        // The reported time, in seconds, is the last round's sliced trim, while the longest slices
        // below are taken over all the rounds.
        state.SetIterationTime(slicedMs / 1000);
        state.counters["slices_per_trim"] = double(slices) / rounds;
        state.counters["longest_slice_ms"] = longestMs;
        state.counters["longest_delete_ms"] = longestDeleteMs;
        state.counters["longest_compact_ms"] = longestCompactMs;
        // An average over the rounds: two late slices in three rounds print as 0.67.
        state.counters["slices_over_limit"] = double(overLimit) / rounds;
        state.counters["longest_per_limit"] = longestMs / limitMs;
        state.counters["longest_per_goal"] = longestMs / goalMs;
        state.counters["longest_cpu_per_goal"] = longestCpuMs / goalMs;
        state.counters["trim_per_plain_pass"] = ratios[ratios.size() / 2];
    }
}
}

BENCHMARK(TrimOf50000Tiles)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
