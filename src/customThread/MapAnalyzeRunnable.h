#pragma once

#include <QString>
#include <QtGlobal>

#include "customThread/IRunnable.h"
#include "model/OrderedTileMap.h"

namespace customThread {

// Lists the tiles of an area to download, level by level from level 0,
// within a level row by row from the south edge northwards, within a row
// from west to east; every tile that meets the area is listed. Each slice
// lists at most PointsPerSlice tiles, so the list after the last slice is
// the list of one uninterrupted pass. The area is in Web Mercator metres.
class MapAnalyzeRunnable : public IRunnable
{
public:
    static constexpr int PointsPerSlice = 3000;
    // The pseudo-thread's delay between two slices.
    static constexpr int SliceDelayMs = 40;
    static constexpr double BytesPerTile = 4000;
    // A list that would grow beyond this is too large, whatever the space.
    static constexpr qsizetype MaxTiles = 2000000;

    // Levels 0 to zoomDownload - 1 of the settings, read now.
    MapAnalyzeRunnable(double xmin, double xmax, double ymin, double ymax);

    // One slice. Throws std::invalid_argument when the area or the depth is
    // not a number.
    void process() override;
    void cleanup() override {}
    bool isComplete() const override { return m_isEnd; }
    // Both are the level being listed.
    int getTotal() const override;
    int getProgress() const override;

    // The list itself, not a copy; it outlives the thread that ran the job.
    const OrderedTileMap &getMap() const { return m_mapToDownload; }

    // Listed tiles x BytesPerTile.
    double getDimensionArchiveByte() const;
    // The same as a size text ("17.17MB").
    QString getDimensionArchive() const;

    // Marks the job complete without moving its position: the thread's next
    // tick still runs one more full slice, then completes.
    void stopAnalyis();

    // The free space the list may take, in bytes; negative or not a number:
    // unknown, and only MaxTiles bounds the list.
    void setFreeSpaceBound(double bytes) { m_freeSpaceBound = bytes; }
    // The job stopped because the next level would have passed the free
    // space or MaxTiles; the list holds the levels before it.
    bool isTooLarge() const { return m_tooLarge; }

    double xmin;
    double xmax;
    double ymin;
    double ymax;
    double zMax;

private:
    // Sets the column and row ranges of level m_z; false when the area
    // meets no tile there.
    bool startLevel();
    qsizetype tileBound() const;

    double m_z = 0;
    bool m_levelStarted = false;
    // The level's ranges: columns west to east, rows south (larger) to north.
    qint64 m_colFirst = 0;
    qint64 m_colLast = -1;
    qint64 m_rowSouth = -1;
    qint64 m_rowNorth = 0;
    // The next tile to list.
    qint64 m_col = 0;
    qint64 m_row = 0;
    int m_counter = 0;
    OrderedTileMap m_mapToDownload;
    bool m_isEnd = false;
    bool m_tooLarge = false;
    double m_freeSpaceBound = -1;
};

}
