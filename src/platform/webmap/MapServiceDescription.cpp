/*
 * Turns a map service's JSON into a checked tile grid and converts between map coordinates and
 * tile numbers. Parsing stops at the first fault and gives its reason, so a parsed description has
 * tile sides in range, a numeric origin and at least one level with a positive, finite resolution.
 * Columns grow with x from the origin and rows grow as y falls. Queries by level look up that
 * level's resolution first; an unknown level gives an empty range or a NaN extent.
 */
#include "platform/webmap/MapServiceDescription.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// A tile side beyond this is no tiling we can draw; it also bounds decoding.
constexpr int MaxTileSide = 2048;

// Tile numbers beyond int (tiny resolutions, far origins) are held just
// inside it, never wrapped: a far view then meets no tile and a vast one more
// tiles than any view asks for. NaN, from infinite spans, counts as far.
int tileNumber(double n)
{
    constexpr int Max = std::numeric_limits<int>::max() - 1;
    // Negated because each comparison with NaN is false: this way NaN takes the far branch and
    // never reaches the cast to int.
    if (!(n < Max))
        return Max;
    return n > -Max ? int(n) : -Max;
}

// Takes wkid when it is a number and latestWkid only otherwise: 102100 with a latest of 3857 gives
// 102100. With neither the result is 0.
int wkidOf(const QJsonObject &spatialReference)
{
    const QJsonValue latest = spatialReference.value(QStringLiteral("latestWkid"));
    const QJsonValue wkid = spatialReference.value(QStringLiteral("wkid"));
    return wkid.isDouble() ? wkid.toInt() : latest.toInt();
}
}

std::optional<MapServiceDescription> MapServiceDescription::parse(const QByteArray &json, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (!doc.isObject())
        return fail(QStringLiteral("The map-service description is not JSON: %1").arg(parseError.errorString()));
    const QJsonObject root = doc.object();
    // An error answer is valid JSON too. It is looked for before tileInfo, so that the service's
    // own message is reported and not a missing tiling.
    if (root.contains(QStringLiteral("error"))) {
        const QString message
            = root.value(QStringLiteral("error")).toObject().value(QStringLiteral("message")).toString();
        return fail(QStringLiteral("The map service answered an error: %1").arg(message));
    }
    const QJsonObject tileInfo = root.value(QStringLiteral("tileInfo")).toObject();
    if (tileInfo.isEmpty())
        return fail(QStringLiteral("The map-service description has no tileInfo"));

    MapServiceDescription d;
    // A missing side reads as 0 and fails the check below; the 256 defaults of the struct do not
    // step in.
    d.tileRows = tileInfo.value(QStringLiteral("rows")).toInt(0);
    d.tileCols = tileInfo.value(QStringLiteral("cols")).toInt(0);
    d.dpi = tileInfo.value(QStringLiteral("dpi")).toInt(96);
    if (d.tileRows <= 0 || d.tileCols <= 0 || d.tileRows > MaxTileSide || d.tileCols > MaxTileSide)
        return fail(QStringLiteral("The map-service description has no usable tile size"));
    const QJsonObject origin = tileInfo.value(QStringLiteral("origin")).toObject();
    const QJsonValue ox = origin.value(QStringLiteral("x"));
    const QJsonValue oy = origin.value(QStringLiteral("y"));
    if (!ox.isDouble() || !oy.isDouble())
        return fail(QStringLiteral("The map-service description has no tile origin"));
    d.origin = QPointF(ox.toDouble(), oy.toDouble());

    for (const QJsonValue v : tileInfo.value(QStringLiteral("lods")).toArray()) {
        const QJsonObject o = v.toObject();
        Lod lod;
        lod.level = o.value(QStringLiteral("level")).toInt(-1);
        lod.resolution = o.value(QStringLiteral("resolution")).toDouble(0);
        lod.scale = o.value(QStringLiteral("scale")).toDouble(0);
        // One damaged level rejects the whole description, since resolutions are later divisors
        // and go into a logarithm. A missing level number reads as -1 and fails here as well.
        if (lod.level < 0 || !(lod.resolution > 0) || !std::isfinite(lod.resolution))
            return fail(QStringLiteral("The map-service description has a damaged level"));
        d.lods.append(lod);
    }
    if (d.lods.isEmpty())
        return fail(QStringLiteral("The map-service description has no levels"));
    // minLevel() and maxLevel() read the first and last entries, so they depend on this order.
    std::sort(d.lods.begin(), d.lods.end(), [](const Lod &a, const Lod &b) { return a.level < b.level; });

    QJsonObject sr = root.value(QStringLiteral("spatialReference")).toObject();
    if (sr.isEmpty())
        sr = tileInfo.value(QStringLiteral("spatialReference")).toObject();
    d.wkid = wkidOf(sr);

    const QJsonObject full = root.value(QStringLiteral("fullExtent")).toObject();
    // A missing edge becomes NaN, not 0, which would pass for a real coordinate.
    d.fullExtent
        = MapExtent(full.value(QStringLiteral("xmin")).toDouble(NAN), full.value(QStringLiteral("ymin")).toDouble(NAN),
                    full.value(QStringLiteral("xmax")).toDouble(NAN), full.value(QStringLiteral("ymax")).toDouble(NAN));
    return d;
}

// The pointer leads into lods and holds only until that list changes; null means no such level.
const MapServiceDescription::Lod *MapServiceDescription::lod(int level) const
{
    for (const Lod &l : lods)
        if (l.level == level)
            return &l;
    return nullptr;
}

int MapServiceDescription::nearestLevel(double resolution) const
{
    int best = minLevel();
    double bestDistance = INFINITY;
    for (const Lod &l : lods) {
        // The logarithm compares by ratio: for 3, a level of 4 lies 0.29 away and one of 2 lies
        // 0.41 away, so 4 wins. On a tie the lower level stays, as it comes first.
        const double distance = std::abs(std::log(l.resolution / resolution));
        if (distance < bestDistance) {
            bestDistance = distance;
            best = l.level;
        }
    }
    return best;
}

int MapServiceDescription::column(double x, double resolution) const
{
    // Floor, not truncation, keeps points left of the origin out of column 0: with 256-pixel tiles
    // at resolution 2 a tile spans 512 units, and 100 units left gives -1.
    return tileNumber(std::floor((x - origin.x()) / (tileCols * resolution)));
}

int MapServiceDescription::row(double y, double resolution) const
{
    return tileNumber(std::floor((origin.y() - y) / (tileRows * resolution)));
}

MapServiceDescription::TileRange MapServiceDescription::tileRange(const MapExtent &extent, int level) const
{
    TileRange range;
    const Lod *l = lod(level);
    if (!l || !extent.isValid())
        return range;
    MapExtent area = extent;
    if (fullExtent.isValid()) {
        if (!area.intersects(fullExtent))
            return range;
        area = MapExtent(std::max(area.xmin, fullExtent.xmin), std::max(area.ymin, fullExtent.ymin),
                         std::min(area.xmax, fullExtent.xmax), std::min(area.ymax, fullExtent.ymax));
    }
    const double spanX = tileCols * l->resolution;
    const double spanY = tileRows * l->resolution;
    // Edges that fall on a tile border within rounding noise (resolutions are
    // given to some 12 digits) do not pull in the neighbouring tile.
    constexpr double Noise = 1e-6;
    // With a span of 512 and an area from 512 to 1024 right of the origin, colMin is floor(1 +
    // Noise) = 1 and colMax is ceil(2 - Noise) - 1 = 1: one column.
    range.colMin = std::max(0, tileNumber(std::floor((area.xmin - origin.x()) / spanX + Noise)));
    range.colMax = tileNumber(std::ceil((area.xmax - origin.x()) / spanX - Noise)) - 1;
    range.rowMin = std::max(0, tileNumber(std::floor((origin.y() - area.ymax) / spanY + Noise)));
    range.rowMax = tileNumber(std::ceil((origin.y() - area.ymin) / spanY - Noise)) - 1;
    // An area left of or above the grid leaves the maximum below zero. Lifting it to one less than
    // the minimum keeps the range empty in a uniform way, such as 0 to -1.
    range.colMax = std::max(range.colMax, range.colMin - 1);
    range.rowMax = std::max(range.rowMax, range.rowMin - 1);
    return range;
}

MapExtent MapServiceDescription::tileExtent(int level, int row, int col) const
{
    const Lod *l = lod(level);
    if (!l)
        return MapExtent(NAN, NAN, NAN, NAN);
    const double spanX = tileCols * l->resolution;
    const double spanY = tileRows * l->resolution;
    const double x0 = origin.x() + col * spanX;
    // Rows count downward, so this is the tile's top edge. With origin (0, 0) and spans of 512,
    // row 1, column 2 covers x 1024 to 1536 and y -1024 to -512.
    const double y1 = origin.y() - row * spanY;
    return {x0, y1 - spanY, x0 + spanX, y1};
}
