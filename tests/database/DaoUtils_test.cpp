#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <ctime>

#include "database/CacheCheck.h"
#include "database/DaoUtils.h"
#include "database/DatabaseKey.h"
#include "database/DbConnection.h"
#include "database/PictureTile.h"
#include "database/SQLMaps.h"
#include "database/SQLMapsEuro.h"
#include "database/SQLMapsWorld.h"
#include "database/SQLParams.h"
#include "platform/device/FakeFrameSource.h"
#include "platform/device/StoragePaths.h"
#include "utility/ConstVar.h"
#include "utility/PseudoThread.h"
#include "utility/SettingObj.h"

namespace {
constexpr int topoTiles = 3000;
constexpr int euroTiles = 120;

QString key(int i)
{
    return QStringLiteral("l10r%1c7").arg(i);
}

qint64 fileSize()
{
    return QFileInfo(StoragePaths::appStorageFile(ConstVar::dbname)).size();
}

qint64 threadCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// Frames on the real clock. The runner reads the clock before each call of
// its job, so the longest gap between two readings bounds the longest slice.
// The gap is taken in this thread's processor time, which the other work on
// a shared machine does not stretch.
class TimedFrames : public FrameSource
{
public:
    TimedFrames() { m_clock.start(); }
    int frameRate() const override { return 60; }
    qint64 clockMs() const override
    {
        const qint64 cpu = threadCpuNs();
        if (m_lastCpu >= 0)
            longestGapNs = qMax(longestGapNs, cpu - m_lastCpu);
        m_lastCpu = cpu;
        return m_clock.elapsed();
    }
    void acquire() override {}
    void release() override {}
    // Gaps are taken within a frame only: what the test does between frames
    // is no slice.
    void step()
    {
        m_lastCpu = -1;
        emit enterFrame();
        emit render();
    }
    mutable qint64 longestGapNs = 0;

private:
    QElapsedTimer m_clock;
    mutable qint64 m_lastCpu = -1;
};

// A real encrypted "repos.txt" of about 13 MB: 3,000 topographic tiles of
// 4 KB written in key order, so key 0 is the oldest, and 120 European ones.
class DaoUtilsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SQLMaps::getInstance().deleteAll();
        SQLMapsEuro::getInstance().deleteAll();
        qint64 now = 1000;
        TileCacheStore::clock = [&now] { return now++; };
        TileWrites topo, euro;
        QByteArray bytes(4096, Qt::Uninitialized);
        for (int i = 0; i < topoTiles; ++i) {
            QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
            topo.append({key(i), pictureTile(bytes)});
            if (i < euroTiles)
                euro.append({key(i), pictureTile(bytes)});
        }
        SQLMaps::getInstance().addMapsBatch(topo);
        SQLMapsEuro::getInstance().addMapsBatch(euro);
        TileCacheStore::clock = [] { return qint64(1'000'000); };
    }
    static bool has(int i) { return SQLMaps::getInstance().loadMaps(key(i)).has_value(); }
    static void overLimitBy(qint64 bytes)
    {
        SettingObj::getInstance().setMbCache(double(fileSize() - DaoUtils::LimitSlackBytes - bytes) / 1048576.0);
    }
    // Runs a check to its end, as the runner would.
    static int runCheck()
    {
        CacheCheck check;
        int calls = 1;
        while (check.resize())
            ++calls;
        EXPECT_FALSE(check.resize()); // done stays done
        return calls;
    }
};
}

TEST_F(DaoUtilsTest, TrimsOnlyWhenTheEncryptedFileIsOverTheLimit)
{
    EXPECT_EQ(DaoUtils::limitBytes(32), 32.0 * 1048576 + 800000);
    const qint64 size = fileSize();
    ASSERT_GT(size, 10'000'000);
    overLimitBy(0); // exactly at the limit: kept
    EXPECT_EQ(runCheck(), 1);
    EXPECT_TRUE(has(0));
    SettingObj::getInstance().setMbCache(std::nan(""));
    EXPECT_EQ(runCheck(), 1);
    EXPECT_TRUE(has(0));

    overLimitBy(1);
    EXPECT_GT(runCheck(), 2);
    EXPECT_FALSE(has(0));
    EXPECT_FALSE(has(299));
    EXPECT_TRUE(has(300));
    EXPECT_FALSE(SQLMapsEuro::getInstance().loadMaps(key(euroTiles - 1)).has_value());
    EXPECT_LT(fileSize(), size - 300 * 4096);
}

// The longest slice a test run may show: slices aim at 3 ms, and the
// benchmark holds them to a 16 ms frame; here, beside a whole test suite
// running at once, room is left for a loaded machine. The trim of this
// file in one piece takes over 60 ms (several times that under the
// sanitizers, which make all work slower).
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 sliceLimitNs = 100'000'000;
#else
constexpr qint64 sliceLimitNs = 32'000'000;
#endif

TEST_F(DaoUtilsTest, TheTrimRunsInShortSlicesBetweenFrames)
{
    SettingObj::getInstance().setMbCache(0);
    const qint64 size = fileSize();
    SQLParams &params = SQLParams::getInstance(); // opened here, not between two readings
    TimedFrames frames;
    CacheCheck check;
    utility::PseudoThread runner(&frames, [&check](const QVariant &) { return check.resize(); });
    int frameCount = 0;
    while (runner.isAttached() && frameCount < 100000) {
        frames.step();
        ++frameCount;
        // Another connection writes between all frames: no slice leaves the file locked.
        params.addParams(QString::number(frameCount), "between.xml");
    }
    EXPECT_FALSE(runner.isAttached());
    EXPECT_GT(frameCount, 2);
    // The same trim in one piece holds its frame for far longer than this.
    EXPECT_LT(frames.longestGapNs, sliceLimitNs) << frames.longestGapNs / 1e6 << " ms";

    EXPECT_LT(fileSize(), size - 300 * 4096);
    for (int i = 300; i < topoTiles; ++i)
        ASSERT_TRUE(has(i)) << i;
    EXPECT_FALSE(has(299));
    EXPECT_EQ(params.loadParams("between.xml"), QString::number(frameCount));
}

TEST_F(DaoUtilsTest, AFailingSliceEndsTheTrimAndTheCheckSwallowsIt)
{
    DbConnection probe(DatabaseKey::rawKeyHex());
    probe.open(StoragePaths::appStorageFile(ConstVar::dbname), [] {});
    probe.write("CREATE TRIGGER keep BEFORE DELETE ON SQLMAPSEURO BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
    SettingObj::getInstance().setMbCache(0);
    const int compactions = DbConnection::compactions();
    runCheck();
    probe.write("DROP TRIGGER keep");
    EXPECT_FALSE(has(299)); // the table before the failure was trimmed
    EXPECT_TRUE(SQLMapsEuro::getInstance().loadMaps(key(0)).has_value());
    EXPECT_EQ(DbConnection::compactions(), compactions); // no compaction after the failure
    EXPECT_GT(probe.readFirst("PRAGMA freelist_count")->toInt(), 0);
}

TEST_F(DaoUtilsTest, EmptyingAllCachesCompactsOnce)
{
    SQLMapsWorld::getInstance().addMaps(QByteArray(4096, 'w'), "l1r1c1");
    const qint64 size = fileSize();
    const int before = DbConnection::compactions();
    DaoUtils::deleteAll();
    EXPECT_EQ(DbConnection::compactions() - before, 1);
    for (TileCacheStore *store : SQLMaps::cacheStores()) {
        EXPECT_FALSE(store->loadMaps(key(0)).has_value()) << store->tableName().toStdString();
        EXPECT_FALSE(store->loadMaps("l1r1c1").has_value()) << store->tableName().toStdString();
    }
    EXPECT_LT(fileSize(), size / 10);
}

TEST_F(DaoUtilsTest, TheCycleWaitsForAFrameWithoutInputThenChecksAndRearms)
{
    SettingObj::getInstance().setMbCache(0);
    FakeFrameSource frames;
    DaoUtils::resizeDataBase(&frames);
    ASSERT_NE(DaoUtils::myTimer(), nullptr);
    EXPECT_TRUE(DaoUtils::myTimer()->isActive());
    EXPECT_EQ(DaoUtils::myTimer()->interval(), DaoUtils::FirstCheckMs);

    DaoUtils::onTimer();
    utility::PseudoThread *runner = DaoUtils::thread();
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(frames.holders, 1);
    frames.movePointer();
    frames.step();
    frames.pressKey();
    frames.step();
    EXPECT_TRUE(has(0)); // input in each frame: no check yet
    EXPECT_TRUE(runner->isAttached());

    for (int i = 0; i < 100000 && runner->isAttached(); ++i)
        frames.step();
    EXPECT_FALSE(has(299));
    EXPECT_TRUE(has(300));
    EXPECT_FALSE(runner->isAttached());
    EXPECT_EQ(frames.holders, 0);
    EXPECT_TRUE(DaoUtils::myTimer()->isActive());
    EXPECT_EQ(DaoUtils::myTimer()->interval(), DaoUtils::NextCheckMs);
    frames.step();
    EXPECT_TRUE(has(300)); // a finished runner does no more
}

TEST(FrameBudgetRunner, CallsTheJobWhileTheBudgetLastsAndCompletesOnce)
{
    FakeFrameSource frames;
    frames.rate = 50; // 20 ms a frame, one clock ms per reading
    int calls = 0;
    utility::PseudoThread runner(&frames, [&calls](const QVariant &) { return ++calls < 30; });
    int completes = 0;
    QObject::connect(&runner, &utility::PseudoThread::threadComplete, [&completes] { ++completes; });
    frames.step();
    EXPECT_GT(calls, 5);
    EXPECT_LT(calls, 20);
    frames.step();
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(calls, 31); // the call after done, while the budget lasted, is borne
}
