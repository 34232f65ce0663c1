/*
 * Lists the tiles that meet an area, level by level, in slices: a process() call appends at most
 * PointsPerSlice tiles, and the next one goes on from the m_z, m_row and m_col it left.
 * startLevel() sets the tile range of a level, and the whole level is checked against tileBound()
 * before its first tile is added. The archive size is an estimate, the tile count times
 * BytesPerTile.
 */
#include "customThread/MapAnalyzeRunnable.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "utility/FileUtils.h"
#include "utility/SettingObj.h"
#include "utility/WebMercatorAuxiliarySphereUtils.h"

namespace customThread {

using Grid = WebMercatorAuxiliarySphereUtils;

MapAnalyzeRunnable::MapAnalyzeRunnable(double xmin, double xmax, double ymin, double ymax)
    : xmin(xmin)
    , xmax(xmax)
    , ymin(ymin)
    , ymax(ymax)
    , zMax(SettingObj::getInstance().zoomDownload())
{
}

int MapAnalyzeRunnable::getTotal() const
{
    return int(m_z);
}

int MapAnalyzeRunnable::getProgress() const
{
    return int(m_z);
}

qsizetype MapAnalyzeRunnable::tileBound() const
{
    // Negated so that NaN, like a negative value, falls back to MaxTiles.
    if (!(m_freeSpaceBound >= 0))
        return MaxTiles;
    // The smaller value is taken as a double first, so a huge free space cannot overflow the cast.
    return qsizetype(std::min(double(MaxTiles), std::floor(m_freeSpaceBound / BytesPerTile)));
}

bool MapAnalyzeRunnable::startLevel()
{
    m_levelStarted = true;
    // The part of the area inside the world.
    const double west = std::max(xmin, -Grid::HalfWorld);
    const double east = std::min(xmax, Grid::HalfWorld);
    const double south = std::max(ymin, -Grid::HalfWorld);
    const double north = std::min(ymax, Grid::HalfWorld);
    // An area wholly outside the world, or with its edges swapped, has no tiles; process() then
    // steps through the levels and ends with nothing added.
    if (!(east > west) || !(north > south))
        return false;
    const qint64 last = qint64(std::exp2(m_z)) - 1;
    // A tile that only touches the area at an edge does not meet it.
    const auto clamp = [last](double n) { return std::clamp(qint64(n), qint64(0), last); };
    m_colFirst = clamp(std::floor(Grid::columnOf(west, m_z)));
    // Columns from 2.3 to 5.0 give tiles 2 to 4: the ceiling less one leaves out tile 5, which is
    // merely touched.
    m_colLast = clamp(std::ceil(Grid::columnOf(east, m_z)) - 1);
    // Row numbers grow southwards, so the north edge gives the smaller one; the walk starts in the
    // south and counts down.
    m_rowNorth = clamp(std::floor(Grid::rowOf(north, m_z)));
    m_rowSouth = clamp(std::ceil(Grid::rowOf(south, m_z)) - 1);
    m_col = m_colFirst;
    m_row = m_rowSouth;
    return m_colLast >= m_colFirst && m_rowSouth >= m_rowNorth;
}

void MapAnalyzeRunnable::process()
{
    // Checked before the casts to whole numbers, which are undefined for NaN and infinity.
    if (!std::isfinite(xmin) || !std::isfinite(xmax) || !std::isfinite(ymin) || !std::isfinite(ymax))
        throw std::invalid_argument("the area to analyse is not a number");
    if (std::isnan(zMax))
        throw std::invalid_argument("the download depth is not a number");
    // No service has tiles deeper than this; it also keeps tile numbers
    // within what the list can hold.
    const double levels = std::min(zMax, 24.0);
    m_counter = 0;
    while (m_z < levels) {
        if (!m_levelStarted) {
            if (!startLevel()) {
                ++m_z;
                m_levelStarted = false;
                continue;
            }
            // Columns 2 to 4 and rows 1 to 2 make 3 * 2 = 6 tiles.
            const qsizetype count = (m_colLast - m_colFirst + 1) * (m_rowSouth - m_rowNorth + 1);
            if (m_mapToDownload.size() + count > tileBound()) {
                m_tooLarge = true;
                m_isEnd = true;
                return;
            }
        }
        while (m_row >= m_rowNorth) {
            while (m_col <= m_colLast) {
                // Each tile comes once: levels, rows and columns never repeat.
                m_mapToDownload.append(Tile(double(m_col), double(m_row), m_z));
                ++m_col;
                // The column has moved on before the return, so the next slice neither repeats nor
                // skips a tile. After the last tile of a row, it finds m_col past m_colLast and
                // goes straight to the next row.
                if (++m_counter == PointsPerSlice)
                    return;
            }
            m_col = m_colFirst;
            --m_row;
        }
        ++m_z;
        m_levelStarted = false;
    }
    m_isEnd = true;
}

double MapAnalyzeRunnable::getDimensionArchiveByte() const
{
    return double(m_mapToDownload.size()) * BytesPerTile;
}

QString MapAnalyzeRunnable::getDimensionArchive() const
{
    return FileUtils::getInstance().bytesToString(getDimensionArchiveByte());
}

void MapAnalyzeRunnable::stopAnalyis()
{
    // Tiles listed so far stay, and process() does not read this flag, so the caller has to stop
    // calling it.
    m_isEnd = true;
}

}
