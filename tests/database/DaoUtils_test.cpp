#include <gtest/gtest.h>

#include <QFileInfo>
#include <QRandomGenerator>

#include "database/DaoUtils.h"
#include "database/PictureTile.h"
#include "database/SQLMaps.h"
#include "database/SQLMapsEuro.h"
#include "platform/device/FakeFrameSource.h"
#include "platform/device/StoragePaths.h"
#include "utility/ConstVar.h"
#include "utility/PseudoThread.h"
#include "utility/SettingObj.h"

namespace {
QString key(int i)
{
    return QStringLiteral("l10r%1c7").arg(i);
}

qint64 fileSize()
{
    return QFileInfo(StoragePaths::appStorageFile(ConstVar::dbname)).size();
}

// 1,000 tiles of 2,000 bytes, written in key order, so key 0 is the oldest.
class DaoUtilsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        qint64 now = 1000;
        TileCacheStore::clock = [&now] { return now++; };
        QByteArray bytes(2000, Qt::Uninitialized);
        for (int i = 0; i < 1000; ++i) {
            QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
            SQLMaps::getInstance().addMaps(pictureTile(bytes), key(i));
        }
        for (int i = 0; i < 120; ++i)
            SQLMapsEuro::getInstance().addMaps(pictureTile(bytes), key(i));
        TileCacheStore::clock = [] { return qint64(1); };
    }
    static bool has(int i) { return SQLMaps::getInstance().loadMaps(key(i)).has_value(); }
};
}

TEST_F(DaoUtilsTest, TrimsOnlyWhenTheEncryptedFileIsOverTheLimit)
{
    EXPECT_EQ(DaoUtils::limitBytes(32), 32.0 * 1048576 + 800000);
    const qint64 size = fileSize();
    ASSERT_GT(size, 2000000);
    // Exactly at the limit: kept.
    SettingObj::getInstance().setMbCache(double(size - 800000) / 1048576.0);
    EXPECT_FALSE(DaoUtils::resize({}));
    EXPECT_TRUE(has(0));
    SettingObj::getInstance().setMbCache(std::nan(""));
    DaoUtils::resize({});
    EXPECT_TRUE(has(0));

    // One byte over: the 300 oldest tiles of each table go and the file shrinks.
    SettingObj::getInstance().setMbCache(double(size - 800001) / 1048576.0);
    DaoUtils::resize({});
    EXPECT_FALSE(has(0));
    EXPECT_FALSE(has(299));
    EXPECT_TRUE(has(300));
    EXPECT_TRUE(has(999));
    EXPECT_FALSE(SQLMapsEuro::getInstance().loadMaps(key(119)).has_value());
    EXPECT_LT(fileSize(), size);
}

TEST_F(DaoUtilsTest, TheCycleWaitsForAFrameWithoutInputThenChecksAndRearms)
{
    SettingObj::getInstance().setMbCache(0);
    FakeFrameSource frames;
    frames.msPerRead = 10; // the trim uses up the frame: no second call after done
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
    EXPECT_TRUE(has(300)); // input in each frame: no check yet
    EXPECT_TRUE(runner->isAttached());

    frames.step();
    EXPECT_FALSE(has(599));
    EXPECT_TRUE(has(600));
    EXPECT_FALSE(runner->isAttached());
    EXPECT_EQ(frames.holders, 0);
    EXPECT_TRUE(DaoUtils::myTimer()->isActive());
    EXPECT_EQ(DaoUtils::myTimer()->interval(), DaoUtils::NextCheckMs);
    frames.step();
    EXPECT_TRUE(has(600)); // a finished runner does no more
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
