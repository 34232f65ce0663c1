#pragma once

// The tile grid of spherical Web Mercator (256-pixel tiles, level 0 one tile
// over the world, rows from the top) in map metres.
class WebMercatorAuxiliarySphereUtils
{
public:
    static constexpr int TileSize = 256;
    // Added to a tile's width in the sampling step.
    static constexpr double Margin = 1.0;
    // Half the world's width: the grid's origin lies at (-HalfWorld, HalfWorld).
    static constexpr double HalfWorld = 20037508.342789244;

    // Metres per pixel at a level: 156543.033928 / 2^level, rounded to six
    // decimals as the correctly rounded decimal text of the binary quotient
    // gives it (level 4: 9783.93962).
    static double resolution(double level);
    // One tile's ground width at a level plus the margin.
    static double step(double level);
    static double nextLeftTileX(double x, double level);
    static double nextUpTileY(double y, double level);

    // The exact width of a tile in metres at a level.
    static double tileWidth(double level);
    // A map x as a fractional column, and a map y as a fractional row (from
    // the top), at a level; whole values lie on tile edges.
    static double columnOf(double x, double level);
    static double rowOf(double y, double level);
};
