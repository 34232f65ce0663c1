/*
 * Lays seamark tiles over the map on a tiling computed at construction. Each address is built from
 * level, row and column alone, so the result depends on no setting or cache.
 */
#include "components/OpenSeaTiledMapServiceLayer.h"

#include "utility/MapUtils.h"

OpenSeaTiledMapServiceLayer::OpenSeaTiledMapServiceLayer(QObject *parent)
    : TiledMapServiceLayer(parent)
{
    setDescription(webMercatorTiling());
}

TileRequest OpenSeaTiledMapServiceLayer::getTileURL(int level, int row, int col)
{
    return TileRequest(MapUtils::seamarkTileAddress(level, row, col));
}

MapServiceDescription OpenSeaTiledMapServiceLayer::webMercatorTiling()
{
    // Level 0 is one 256-pixel tile over the whole sphere; each level halves the resolution.
    constexpr double halfWorld = 20037508.342787;
    // The world's width spread over one tile: 2 * 20037508.342787 / 256 metres per pixel.
    constexpr double level0Resolution = 156543.033928;
    // The same resolution as a map scale at 96 dots per inch, 156543.033928 * 96 / 0.0254, so it
    // has to change together with dpi.
    constexpr double level0Scale = 591657527.591555;
    MapServiceDescription d;
    d.tileRows = 256;
    d.tileCols = 256;
    d.dpi = 96;
    d.origin = QPointF(-halfWorld, halfWorld);
    d.wkid = 102100;
    d.fullExtent = MapExtent(-halfWorld, -halfWorld, halfWorld, halfWorld);
    double resolution = level0Resolution;
    double scale = level0Scale;
    for (int level = 0; level < Levels; ++level) {
        // Resolution and scale are halved after the append, so level 0 keeps the full values and
        // level 1 gets 78271.516964.
        d.lods.append({level, resolution, scale});
        resolution /= 2;
        scale /= 2;
    }
    return d;
}
