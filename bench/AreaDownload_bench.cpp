// The area download's working parts. Slots: tiles per second downloaded by
// fifteen slots into the encrypted offline store from a loopback server,
// against a plain parallel fetch of the same number of tiles with fifteen
// requests in flight, in the same run (the limit; target 0.9). Analysis:
// points per millisecond for a large area and the longest slice against 4 ms.
// Run by hand: ./build/bench/AreaDownload_bench
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

#include "customThread/MapAnalyzeRunnable.h"
#include "database/PictureTile.h"
#include "database/SQLMapsOffLine.h"
#include "fixtures/LoopbackHttpServer.h"
#include "platform/device/NetworkClient.h"
#include "platform/device/StoragePaths.h"
#include "platform/webmap/WebMercator.h"
#include "utility/AreaTileAddress.h"
#include "utility/BuildConfig.h"
#include "utility/MapUtils.h"
#include "utility/SaveTilesUtils.h"

namespace {

constexpr int Slots = 15;
constexpr int TilesPerRound = 1500;
constexpr int Rounds = 5;
constexpr double SlotLimit = 0.9;
constexpr double SliceLimitMs = 4;
// About the size of a chart tile.
constexpr int TileBytes = 15 * 1024;

// The server answers on a thread of its own, as a remote one would go on
// serving while the app writes a batch.
LoopbackHttpServer &server()
{
    static QThread thread;
    static LoopbackHttpServer *http = [] {
        auto *made = new LoopbackHttpServer;
        const QByteArray tile = pictureTile(QByteArray(TileBytes, 'x'));
        made->setHandler([tile](const LoopbackHttpServer::Request &) {
            LoopbackHttpServer::Response r;
            r.contentType = "image/png";
            r.body = tile;
            return r;
        });
        made->moveToThread(&thread);
        thread.start();
        bool started = false;
        QMetaObject::invokeMethod(
            made, [made, &started] { started = made->start(); }, Qt::BlockingQueuedConnection);
        if (!started)
            qFatal("The loopback server did not start");
        BuildConfig::setValue(QStringLiteral("WORLD_IMAGERY_HOST"), made->baseUrl());
        return made;
    }();
    return *http;
}

// The main thread's own processor time in seconds: what the slots' work
// costs the app's one loop, whatever else the machine is doing.
double mainThreadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The tiles of one round, each a tile of its own.
std::vector<CacheItem> items(int round)
{
    std::vector<CacheItem> out;
    for (int i = 0; i < TilesPerRound; ++i)
        out.push_back(AreaTileAddress::downloadItem(Tile(i % 1000, 100 * round + i / 1000, 16), MapUtils::WORLDMAP));
    return out;
}

// Seconds for fifteen slots to fetch and store every item, each slot handed
// the next item as soon as it is free, until the last is reported.
double bySlots(const std::vector<CacheItem> &all, int *stored)
{
    std::vector<std::unique_ptr<SaveTilesUtils>> pool;
    QEventLoop loop;
    size_t next = 0;
    size_t ended = 0;
    *stored = 0;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < Slots; ++i) {
        pool.push_back(std::make_unique<SaveTilesUtils>());
        SaveTilesUtils *slot = pool.back().get();
        const auto ended1 = [&](bool ok) {
            *stored += ok ? 1 : 0;
            if (++ended == all.size())
                loop.quit();
        };
        QObject::connect(slot, &SaveTilesUtils::stored, slot, [ended1] { ended1(true); });
        QObject::connect(slot, &SaveTilesUtils::failed, slot, [ended1] { ended1(false); });
        QObject::connect(slot, &SaveTilesUtils::freed, slot, [&, slot] {
            if (next < all.size())
                slot->loadAndSave(all[next++]);
        });
    }
    for (auto &slot : pool)
        if (next < all.size())
            slot->loadAndSave(all[next++]);
    loop.exec();
    return double(clock.nsecsElapsed()) / 1e9;
}

// Seconds to fetch the same addresses, fifteen requests in flight, the
// bytes read and dropped: with a plain access manager (the limit), or
// through the app's network client as the slots fetch (where the slots'
// time goes).
double plainFetch(const std::function<QNetworkReply *(const QNetworkRequest &, QObject *)> &get,
                  const std::vector<CacheItem> &all)
{
    QEventLoop loop;
    size_t next = 0;
    size_t ended = 0;
    QElapsedTimer clock;
    clock.start();
    std::function<void()> fetch = [&] {
        QNetworkReply *reply = get(all[next++].urlRequest, &loop);
        QObject::connect(reply, &QNetworkReply::finished, &loop, [&, reply] {
            benchmark::DoNotOptimize(reply->readAll());
            reply->deleteLater();
            if (++ended == all.size())
                loop.quit();
            else if (next < all.size())
                fetch();
        });
    };
    for (int i = 0; i < Slots; ++i)
        fetch();
    loop.exec();
    return double(clock.nsecsElapsed()) / 1e9;
}

// The two take turns, so both meet the same load of a shared machine; the
// median of the rounds' ratios is printed.
void SlotsIntoTheOfflineStore(benchmark::State &state)
{
    server();
    QNetworkAccessManager manager;
    const auto plain = [&manager](const QNetworkRequest &request, QObject *) { return manager.get(request); };
    const auto client = [](const QNetworkRequest &request, QObject *owner) {
        NetworkLimits limits;
        limits.timeoutMs = SaveTilesUtils::FetchTimeoutMs;
        return NetworkClient::shared().get(request, owner, limits);
    };
    SQLMapsOffLine::getInstance().deleteAll();
    for (auto _ : state) {
        std::vector<double> ratios;
        double slotRate = 0;
        double plainRate = 0;
        double clientRate = 0;
        double slotCpu = 0;
        double clientCpu = 0;
        int stored = 0;
        for (int round = 0; round < Rounds; ++round) {
            const auto all = items(round);
            const double plainSeconds = plainFetch(plain, all);
            const double clientStart = mainThreadSeconds();
            clientRate = TilesPerRound / plainFetch(client, all);
            clientCpu += mainThreadSeconds() - clientStart;
            const double slotStart = mainThreadSeconds();
            const double slotSeconds = bySlots(all, &stored);
            slotCpu += mainThreadSeconds() - slotStart;
            if (stored != TilesPerRound)
                state.SkipWithError("not every tile was stored");
            slotRate = TilesPerRound / slotSeconds;
            plainRate = TilesPerRound / plainSeconds;
            ratios.push_back(slotRate / plainRate);
        }
        std::sort(ratios.begin(), ratios.end());
        state.SetIterationTime(TilesPerRound / slotRate);
        state.counters["slot_tiles_per_s"] = slotRate;
        state.counters["plain_tiles_per_s"] = plainRate;
        state.counters["client_tiles_per_s"] = clientRate;
        // Main-thread processor time per tile: fetched and stored by the
        // slots, and fetched alone through the app's client.
        state.counters["slot_main_us_per_tile"] = slotCpu / (Rounds * TilesPerRound) * 1e6;
        state.counters["client_main_us_per_tile"] = clientCpu / (Rounds * TilesPerRound) * 1e6;
        state.counters["slots_vs_plain"] = ratios[Rounds / 2];
        state.counters["slots_vs_plain_per_limit"] = ratios[Rounds / 2] / SlotLimit;
    }
}

// A square of 500 km about the Tyrrhenian Sea at the default depth of 16
// levels: about 330,000 tiles.
void AnalysisOfALargeArea(benchmark::State &state)
{
    const QPointF sw = WebMercator::geographicToWebMercator({10.0, 38.0});
    const QPointF ne = WebMercator::geographicToWebMercator({15.7, 42.0});
    for (auto _ : state) {
        customThread::MapAnalyzeRunnable job(sw.x(), ne.x(), sw.y(), ne.y());
        job.zMax = 16;
        qint64 totalNs = 0;
        qint64 longestNs = 0;
        QElapsedTimer clock;
        while (!job.isComplete()) {
            clock.start();
            job.process();
            const qint64 ns = clock.nsecsElapsed();
            totalNs += ns;
            longestNs = std::max(longestNs, ns);
        }
        state.SetIterationTime(double(totalNs) / 1e9);
        state.counters["tiles"] = double(job.getMap().size());
        state.counters["points_per_ms"] = double(job.getMap().size()) / (double(totalNs) / 1e6);
        state.counters["longest_slice_ms"] = double(longestNs) / 1e6;
        state.counters["longest_slice_per_4ms"] = double(longestNs) / 1e6 / SliceLimitMs;
    }
}

} // namespace

BENCHMARK(SlotsIntoTheOfflineStore)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(AnalysisOfALargeArea)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    StoragePaths::setRoots(root.filePath(QStringLiteral("app-storage")), root.filePath(QStringLiteral("documents")));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The server's thread is left running, so the process ends here, and
    // the tiles it wrote go first.
    root.remove();
    std::_Exit(0);
}
