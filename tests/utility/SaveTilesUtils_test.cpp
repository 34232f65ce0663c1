/*
 * Runs single tile downloads against a local server and checks what reaches the offline store. An
 * item goes to a slot's loadAndSave, the slot fetches and checks the picture, the shared batch
 * writes it, and the slot then signals stored or failed. Both the network and the signals need the
 * event loop, so the tests wait with qWaitFor or a spy instead of blocking.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <stdexcept>

#include "database/SQLMapsOffLine.h"
#include "fixtures/LoopbackTileServer.h"
#include "model/Model.h"
#include "model/Tile.h"
#include "utility/AreaTileAddress.h"
#include "utility/MapUtils.h"
#include "utility/OfflineTileBatch.h"
#include "utility/SaveTilesUtils.h"

namespace {

constexpr int WaitMs = 5000;
using Reply = LoopbackTileServer::Reply;

// The server belongs to one test, so its scripted replies and request counts start afresh. The
// offline flag and the tile store are process-wide and would carry over, hence their reset in
// SetUp.
class SaveTilesSlot : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        Model::instance().setIsOffline(false);
        SQLMapsOffLine::getInstance().deleteAll();
    }

    // The world imagery's tile of level 5, row 12, column 17, and its path on the server.
    static CacheItem item(double row = 12)
    {
        // Tile takes column, row and level here. The default row 12 is stored under the key
        // l5r12c17, and another row gives a test a tile of its own.
        return AreaTileAddress::downloadItem(Tile(17, row, 5), MapUtils::WORLDMAP);
    }
    static QString path(double row = 12) { return item(row).urlRequest.url().path(); }

    // Fetches the item with a fresh slot; whether it was stored.
    bool fetch(const CacheItem &what, int timeoutMs = SaveTilesUtils::FetchTimeoutMs)
    {
        SaveTilesUtils slot;
        slot.limits.timeoutMs = timeoutMs;
        // Both spies are attached before the fetch starts, so no report can be missed. The wait
        // ends at the first report of either kind, and the sum of 1 then rules out a slot that
        // reports both.
        QSignalSpy stored(&slot, &SaveTilesUtils::stored);
        QSignalSpy failed(&slot, &SaveTilesUtils::failed);
        EXPECT_TRUE(slot.loadAndSave(what));
        EXPECT_FALSE(slot.isFree);
        EXPECT_TRUE(QTest::qWaitFor([&] { return stored.size() + failed.size() > 0; }, WaitMs));
        EXPECT_TRUE(slot.isFree);
        EXPECT_EQ(stored.size() + failed.size(), 1);
        for (const QSignalSpy *spy : {&stored, &failed})
            for (const QList<QVariant> &report : *spy)
                EXPECT_EQ(report[0].value<CacheItem>().path(), what.path());
        return stored.size() == 1;
    }

    LoopbackTileServer server;
};

} // namespace

TEST_F(SaveTilesSlot, StoresAPictureUnderTheTilesKey)
{
    server.setSlow(path());
    ASSERT_TRUE(fetch(item()));
    const auto bytes = SQLMapsOffLine::getInstance().loadMaps("l5r12c17");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, LoopbackTileServer::tileBytes(path()));
    EXPECT_EQ(server.requestsOf(path()), 1);
}

// The report comes once the tile is written; a slot gone before that still
// has its tile written.
TEST_F(SaveTilesSlot, StoredMeansWrittenEvenForASlotThatHasGone)
{
    SaveTilesUtils slot;
    bool inStore = false;
    QObject::connect(&slot, &SaveTilesUtils::stored, [&inStore](const CacheItem &it) {
        // The lookup runs inside the signal handler, so it proves the tile was readable at the
        // moment of the report, not some time later.
        inStore = SQLMapsOffLine::getInstance().loadMaps(it.path()).has_value();
    });
    ASSERT_TRUE(slot.loadAndSave(item()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return inStore; }, WaitMs));

    auto gone = std::make_unique<SaveTilesUtils>();
    QSignalSpy freed(gone.get(), &SaveTilesUtils::freed);
    ASSERT_TRUE(gone->loadAndSave(item(13)));
    // Waits for freed rather than stored: the slot can be destroyed once its fetch is over, while
    // the write may still be pending.
    ASSERT_TRUE(freed.wait(WaitMs));
    gone.reset();
    EXPECT_TRUE(QTest::qWaitFor([] { return SQLMapsOffLine::getInstance().loadMaps("l5r13c17").has_value(); }, WaitMs));

    // One gone with its fetch open: the fetch ends with it, nothing stored.
    server.setSlow(path(16));
    gone = std::make_unique<SaveTilesUtils>();
    ASSERT_TRUE(gone->loadAndSave(item(16)));
    gone.reset();
    // Waits 100 ms beyond the server's delay, so a fetch that had outlived its slot would have had
    // time to store its tile.
    QTest::qWait(server.slowMs + 100);
    EXPECT_FALSE(SQLMapsOffLine::getInstance().loadMaps("l5r16c17"));
}

// A new download empties the old chart only when its first tile is written.
TEST_F(SaveTilesSlot, AStepBeforeTheNextWriteRunsOnce)
{
    SQLMapsOffLine::getInstance().addMaps(LoopbackTileServer::tileBytes("/old"), "l1r0c0");
    int steps = 0;
    OfflineTileBatch::shared().beforeNextWrite([&steps] {
        ++steps;
        SQLMapsOffLine::getInstance().deleteAll();
    });
    server.setReply(path(), Reply::NotImage);
    EXPECT_FALSE(fetch(item()));
    // A rejected picture leads to no write, so the step stays pending and the old chart is still
    // there.
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(SQLMapsOffLine::getInstance().loadMaps("l1r0c0"));

    EXPECT_TRUE(fetch(item(13)));
    EXPECT_TRUE(fetch(item(14)));
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(SQLMapsOffLine::getInstance().loadMaps("l1r0c0"));
    // Row 13 is the write that triggers the step. Had the step run again for row 14, its deleteAll
    // would have removed this tile.
    EXPECT_TRUE(SQLMapsOffLine::getInstance().loadMaps("l5r13c17"));
    EXPECT_TRUE(SQLMapsOffLine::getInstance().loadMaps("l5r14c17"));

    // A failing step fails its batch: nothing of it is stored.
    OfflineTileBatch::shared().beforeNextWrite([] { throw std::runtime_error("disk gone"); });
    EXPECT_FALSE(fetch(item(15)));
    EXPECT_FALSE(SQLMapsOffLine::getInstance().loadMaps("l5r15c17"));
}

TEST_F(SaveTilesSlot, OpenStreetMapTilesAreNotSwapped)
{
    const CacheItem osm = AreaTileAddress::downloadItem(Tile(17, 12, 5), MapUtils::OPENSEAMAP);
    ASSERT_TRUE(fetch(osm));
    EXPECT_TRUE(SQLMapsOffLine::getInstance().loadMaps("l5r12c17"));
    // With row and column exchanged, the tile would be under this key instead.
    EXPECT_FALSE(SQLMapsOffLine::getInstance().loadMaps("l5r17c12"));
}

// Nothing is stored, the slot is free again and says so.
TEST_F(SaveTilesSlot, WhatIsNoWholePictureIsNotStored)
{
    const struct {
        const char *name;
        Reply reply;
    } cases[] = {
        {"failing", Reply::Failing},
        {"not an image", Reply::NotImage},
        {"cut off", Reply::Truncated},
        {"hung", Reply::Silent},
    };
    double row = 20;
    // The cases use rows 20 to 23, so each scripted reply has its own path and cannot affect the
    // next case.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.setReply(path(row), c.reply);
        // The 300 ms limit lets the silent server end as a failed fetch well within the 5000 ms
        // that the helper waits for a report.
        EXPECT_FALSE(fetch(item(row), 300));
        EXPECT_FALSE(SQLMapsOffLine::getInstance().mapExist());
        ++row;
    }
}

TEST_F(SaveTilesSlot, AStoredTileReplacesTheOneUnderTheSameKey)
{
    SQLMapsOffLine::getInstance().addMaps(LoopbackTileServer::tileBytes("/older"), "l5r12c17");
    ASSERT_TRUE(fetch(item()));
    EXPECT_EQ(*SQLMapsOffLine::getInstance().loadMaps("l5r12c17"), LoopbackTileServer::tileBytes(path()));
}

TEST_F(SaveTilesSlot, OfflineOrBusyItFetchesNothing)
{
    SaveTilesUtils slot;
    QSignalSpy stored(&slot, &SaveTilesUtils::stored);
    Model::instance().setIsOffline(true);
    EXPECT_FALSE(slot.loadAndSave(item()));
    EXPECT_TRUE(slot.isFree);
    Model::instance().setIsOffline(false);

    // The slow reply keeps the first fetch open, so the next call meets a busy slot. That call is
    // refused, not queued: one request reaches the server and row 13 is never stored.
    server.setSlow(path());
    EXPECT_TRUE(slot.loadAndSave(item()));
    EXPECT_FALSE(slot.loadAndSave(item(13)));
    ASSERT_TRUE(stored.wait(WaitMs));
    EXPECT_EQ(stored.size(), 1);
    EXPECT_EQ(server.tileRequests(), 1);
    EXPECT_FALSE(SQLMapsOffLine::getInstance().loadMaps("l5r13c17"));
}
