#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QStringList>

#include "customThread/MapAnalyzeRunnable.h"
#include "customThread/PseudoThread.h"
#include "model/OrderedTileMap.h"
#include "utility/WebMercatorAuxiliarySphereUtils.h"

using customThread::MapAnalyzeRunnable;
using customThread::PseudoThread;
using Grid = WebMercatorAuxiliarySphereUtils;

namespace {

constexpr double H = Grid::HalfWorld;

// The west edge of a column and the north edge of a row, in metres.
double colEdge(double col, double level)
{
    return -H + col * Grid::tileWidth(level);
}
double rowEdge(double row, double level)
{
    return H - row * Grid::tileWidth(level);
}

QStringList keys(const OrderedTileMap &map)
{
    QStringList out;
    for (qsizetype i = 0; i < map.size(); ++i)
        out << map.keyAt(i);
    return out;
}

// Runs the job to its end as the thread would; the number of slices it took.
int runToEnd(MapAnalyzeRunnable &job)
{
    int slices = 0;
    do {
        job.process();
        ++slices;
    } while (!job.isComplete());
    return slices;
}

// One row just north of the equator, from x = 0 eastwards: level z lists
// ceil(width / tileWidth(z)) tiles (one at level 0). 2998 tiles of level 13
// less a metre give 2998 + 1499 + 750 + 375 + 188 + 94 + 47 + 24 + 12 + 6 +
// 3 + 2 + 1 + 1 = 6000 tiles over levels 0 to 13.
MapAnalyzeRunnable sixThousandTiles()
{
    MapAnalyzeRunnable job(0, 2998 * Grid::tileWidth(13) - 1, 1, 2);
    job.zMax = 14;
    return job;
}

} // namespace

TEST(OrderedTileMap, EnumeratesInTheOrderOfFirstInsertion)
{
    OrderedTileMap map;
    // Keys whose hash order differs from this order.
    const QList<Tile> tiles{{7, 3, 4}, {0, 0, 0}, {1, 15, 4}, {2148, 1493, 12}, {3, 3, 4}, {1, 0, 1}};
    for (const Tile &t : tiles)
        EXPECT_TRUE(map.insert(t));
    EXPECT_EQ(keys(map), (QStringList{"4;7;3", "0;0;0", "4;1;15", "12;2148;1493", "4;3;3", "1;1;0"}));

    // A key put again keeps its place and one entry.
    EXPECT_TRUE(map.insert(Tile(2148, 1493, 12)));
    EXPECT_EQ(map.size(), 6);
    EXPECT_EQ(map.keyAt(3), "12;2148;1493");
    EXPECT_TRUE(map.contains("4;1;15"));
    EXPECT_FALSE(map.contains("4;15;1"));
    EXPECT_FALSE(map.contains("4;1"));
    EXPECT_FALSE(map.contains("a;b;c"));
    // Only the key's own text finds a tile: no blank, empty, signed,
    // fractional or exponent form of the same numbers.
    for (const char *other :
         {";;", "0;;", " 4;1;15", "4;1;15 ", "4.0;1;15", "+4;1;15", "4;1e0;15", "04;1;15", "-0;0;0"})
        EXPECT_FALSE(map.contains(other)) << other;
    ASSERT_TRUE(map.value("12;2148;1493"));
    EXPECT_EQ(map.value("12;2148;1493")->x, 2148);

    // Appended unlooked-up, then found like the others.
    EXPECT_TRUE(map.append(Tile(5, 6, 7)));
    EXPECT_TRUE(map.contains("7;5;6"));
    EXPECT_TRUE(map.insert(Tile(5, 6, 7)));
    EXPECT_EQ(map.size(), 7);
    EXPECT_EQ(map.keyAt(6), "7;5;6");

    // Off the grid: refused.
    EXPECT_FALSE(map.insert(Tile(-1, 0, 3)));
    EXPECT_FALSE(map.insert(Tile(0.5, 0, 3)));
    EXPECT_FALSE(map.insert(Tile(std::nan(""), 0, 3)));
    EXPECT_FALSE(map.append(Tile(0, -2, 3)));
    EXPECT_EQ(map.size(), 7);
}

TEST(WebMercatorAuxiliarySphereUtils, ResolutionAndStepPerLevel)
{
    const struct {
        double level;
        double resolution;
    } cases[] = {{0, 156543.033928}, {4, 9783.93962}, {7, 1222.992453}, {16, 2.388657}, {19, 0.298582}};
    for (const auto &c : cases)
        EXPECT_EQ(Grid::resolution(c.level), c.resolution) << c.level;
    // Half-up rounding of the quotient times 10^6 would give 9783.939621.
    EXPECT_NE(Grid::resolution(4), 9783.939621);
    EXPECT_DOUBLE_EQ(Grid::step(16), 612.496192);
    EXPECT_DOUBLE_EQ(Grid::nextLeftTileX(100, 16), 712.496192);
    EXPECT_DOUBLE_EQ(Grid::nextUpTileY(-100, 0), -100 + 156543.033928 * 256 + 1);
}

// Every tile that meets the area, level by level, rows from the south,
// columns from the west; tiles that only touch an edge are not listed.
TEST(MapAnalyzeRunnable, ListsEveryTileThatMeetsTheArea)
{
    const struct {
        const char *name;
        double xmin, xmax, ymin, ymax, zMax;
        QStringList keys;
    } cases[] = {
        {"a small area: level 0 alone", -1000, 1000, 5000, 6000, 1, {"0;0;0"}},
        {"across the boundary of level 1's four tiles",
         -1000,
         1000,
         -1000,
         1000,
         2,
         {"0;0;0", "1;0;1", "1;1;1", "1;0;0", "1;1;0"}},
        // Ten metres past column 3's west edge and row 0's south edge: the
        // slivers count.
        {"east and north slivers at level 2",
         colEdge(1, 2) + 10,
         colEdge(3, 2) + 10,
         rowEdge(2, 2) + 10,
         rowEdge(1, 2) + 10,
         3,
         {"0;0;0", "1;0;0", "1;1;0", "2;1;1", "2;2;1", "2;3;1", "2;1;0", "2;2;0", "2;3;0"}},
        {"edges on tile edges",
         colEdge(1, 2),
         colEdge(2, 2),
         rowEdge(2, 2),
         rowEdge(1, 2),
         4,
         {"0;0;0", "1;0;0", "2;1;1", "3;2;3", "3;3;3", "3;2;2", "3;3;2"}},
        {"beyond the world's east edge: its last column", H - 10, H + 1e6, 1, 2, 3, {"0;0;0", "1;1;0", "2;3;1"}},
        {"outside the world", H + 5, H + 100, 1, 2, 3, {}},
        {"zero width", 100, 100, 1, 2, 3, {}},
        {"zero height", 100, 200, 2, 2, 3, {}},
        {"depth 0", -1000, 1000, -1000, 1000, 0, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MapAnalyzeRunnable job(c.xmin, c.xmax, c.ymin, c.ymax);
        job.zMax = c.zMax;
        EXPECT_EQ(runToEnd(job), 1);
        EXPECT_EQ(keys(job.getMap()), c.keys);
        EXPECT_FALSE(job.isTooLarge());
    }
}

TEST(MapAnalyzeRunnable, NoColumnIsSteppedOver)
{
    // 700 tiles of level 16 wide: sampling one step of a tile and a metre
    // apart would step over one column after about 611.
    const double w = Grid::tileWidth(16);
    MapAnalyzeRunnable job(0.5, 700 * w - 0.5, 1, 2);
    job.zMax = 17;
    runToEnd(job);
    QList<double> columns;
    for (const Tile &t : job.getMap())
        if (t.z == 16)
            columns << t.x;
    ASSERT_EQ(columns.size(), 700);
    for (int i = 0; i < columns.size(); ++i)
        EXPECT_EQ(columns[i], 32768 + i);
}

TEST(MapAnalyzeRunnable, EmptyListEstimatesNothing)
{
    MapAnalyzeRunnable job(0, 0, 0, 0);
    job.zMax = 5;
    job.process();
    EXPECT_TRUE(job.isComplete());
    EXPECT_EQ(job.getDimensionArchiveByte(), 0);
    EXPECT_EQ(job.getDimensionArchive(), "0.00bytes");
}

TEST(MapAnalyzeRunnable, SixThousandTilesTakeThreeSlicesOfTheSameList)
{
    MapAnalyzeRunnable job = sixThousandTiles();
    PseudoThread thread(&job, "AnalyzeMap", MapAnalyzeRunnable::SliceDelayMs);
    QSignalSpy progress(&thread, &PseudoThread::progress);
    QSignalSpy complete(&thread, &PseudoThread::complete);
    thread.start();
    QList<qsizetype> sizes;
    for (int i = 0; i < 3; ++i) {
        thread.tick();
        sizes << job.getMap().size();
    }
    EXPECT_EQ(sizes, (QList<qsizetype>{3000, 6000, 6000}));
    EXPECT_EQ(complete.size(), 1);
    EXPECT_EQ(progress.size(), 3);
    EXPECT_FALSE(thread.isRunning());
    EXPECT_EQ(job.getDimensionArchiveByte(), 24'000'000);
    EXPECT_EQ(job.getDimensionArchive(), "22.89MB");

    // Slicing changes nothing: one pass with no slices gives the same keys.
    MapAnalyzeRunnable again = sixThousandTiles();
    runToEnd(again);
    EXPECT_EQ(keys(again.getMap()), keys(job.getMap()));
}

TEST(MapAnalyzeRunnable, AStopRunsOneMoreFullSliceThenCompletes)
{
    MapAnalyzeRunnable job = sixThousandTiles();
    job.zMax = 16; // more than two slices' worth
    PseudoThread thread(&job, "AnalyzeMap", MapAnalyzeRunnable::SliceDelayMs);
    QSignalSpy complete(&thread, &PseudoThread::complete);
    thread.start();
    thread.tick();
    job.stopAnalyis();
    EXPECT_TRUE(job.isComplete());
    EXPECT_EQ(job.getMap().size(), 3000);
    thread.tick();
    EXPECT_EQ(job.getMap().size(), 6000);
    EXPECT_EQ(complete.size(), 1);
    EXPECT_FALSE(thread.isRunning());
    EXPECT_FALSE(job.isTooLarge());
}

TEST(MapAnalyzeRunnable, StopsWhenTheListWouldPassTheFreeSpace)
{
    // Levels 0 to 12 hold 3002 tiles; level 13 would bring 2998 more.
    for (const double tiles : {6000.0, 5999.0, 3002.0}) {
        SCOPED_TRACE(tiles);
        MapAnalyzeRunnable job = sixThousandTiles();
        job.setFreeSpaceBound(tiles * MapAnalyzeRunnable::BytesPerTile);
        runToEnd(job);
        const bool fits = tiles >= 6000;
        EXPECT_EQ(job.isTooLarge(), !fits);
        EXPECT_EQ(job.getMap().size(), fits ? 6000 : 3002);
    }
}

TEST(MapAnalyzeRunnable, StopsBeforeTwoMillionTiles)
{
    // The whole world: levels 0 to 10 hold (4^11 - 1) / 3 = 1,398,101
    // tiles; level 11 would add 4,194,304.
    MapAnalyzeRunnable job(-H, H, -H, H);
    job.zMax = 12;
    runToEnd(job);
    EXPECT_TRUE(job.isTooLarge());
    EXPECT_TRUE(job.isComplete());
    EXPECT_EQ(job.getMap().size(), 1'398'101);
}

TEST(MapAnalyzeRunnable, AnAreaThatIsNoNumberFailsTheThread)
{
    MapAnalyzeRunnable job(std::nan(""), 10, 0, 10);
    PseudoThread thread(&job, "AnalyzeMap", MapAnalyzeRunnable::SliceDelayMs);
    QSignalSpy complete(&thread, &PseudoThread::complete);
    QSignalSpy error(&thread, &PseudoThread::error);
    thread.start();
    thread.tick();
    EXPECT_EQ(complete.size(), 0);
    ASSERT_EQ(error.size(), 1);
    EXPECT_TRUE(error[0][0].toString().contains("AnalyzeMap"));
    EXPECT_FALSE(thread.isRunning());
}

TEST(MapAnalyzeRunnable, TakesItsDepthFromTheSettings)
{
    MapAnalyzeRunnable job(-1000, 1000, -1000, 1000);
    EXPECT_EQ(job.zMax, 16);
    EXPECT_EQ(job.xmin, -1000);
    EXPECT_EQ(job.ymax, 1000);
}
