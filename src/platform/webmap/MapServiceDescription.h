#pragma once

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QString>
#include <optional>

#include "platform/webmap/MapExtent.h"

// The tiling of a map service as its JSON description gives it: tile size,
// origin, levels of detail, spatial reference and full extent.
class MapServiceDescription
{
public:
    struct Lod {
        int level = 0;
        double resolution = 0; // map units per pixel
        double scale = 0;
    };
    // Tiles of one level that cover an extent; empty when rowMax < rowMin.
    struct TileRange {
        int rowMin = 0;
        int rowMax = -1;
        int colMin = 0;
        int colMax = -1;
        bool isEmpty() const { return rowMax < rowMin || colMax < colMin; }
        bool operator==(const TileRange &other) const = default;
        qsizetype count() const
        {
            return isEmpty() ? 0 : (qsizetype(rowMax) - rowMin + 1) * (qsizetype(colMax) - colMin + 1);
        }
    };

    // A description with no usable tiling gives nothing and a reason.
    static std::optional<MapServiceDescription> parse(const QByteArray &json, QString *error);

    int tileRows = 256; // tile height in pixels
    int tileCols = 256; // tile width in pixels
    int dpi = 96;
    QPointF origin;
    QList<Lod> lods; // ascending by level
    int wkid = 0;
    MapExtent fullExtent; // invalid when the description has none

    int minLevel() const { return lods.isEmpty() ? 0 : lods.first().level; }
    int maxLevel() const { return lods.isEmpty() ? 0 : lods.last().level; }
    const Lod *lod(int level) const;
    // The level whose resolution lies nearest (by ratio) to the given one.
    int nearestLevel(double resolution) const;

    int column(double x, double resolution) const;
    int row(double y, double resolution) const;
    // The tiles of the level that meet the extent, kept inside the full extent.
    TileRange tileRange(const MapExtent &extent, int level) const;
    // Where tile (row, col) of the level lies on the map.
    MapExtent tileExtent(int level, int row, int col) const;
};
