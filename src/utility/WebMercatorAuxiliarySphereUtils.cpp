/*
 * Turns Web Mercator map metres into tile columns and rows, and gives the distance for stepping
 * from one tile to the next. Stepping uses the rounded resolution plus a margin, while columnOf
 * and rowOf divide by the exact tile width.
 */
#include "utility/WebMercatorAuxiliarySphereUtils.h"

#include <charconv>
#include <cmath>

namespace {
constexpr double LevelZeroResolution = 156543.033928;
}

double WebMercatorAuxiliarySphereUtils::resolution(double level)
{
    const double exact = LevelZeroResolution / std::exp2(level);
    // Half-up rounding of exact * 1e6 would turn the level-4 quotient, just
    // below ...6205 in binary, into ...621; the shortest-exact formatting
    // rounds the binary value itself.
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, exact, std::chars_format::fixed, 6);
    // A result too long for the buffer goes back unrounded.
    if (written.ec != std::errc())
        return exact;
    double rounded = exact;
    std::from_chars(text, written.ptr, rounded);
    return rounded;
}

double WebMercatorAuxiliarySphereUtils::step(double level)
{
    // At level 0 this is 156543.033928 * 256 + 1 = 40075017.685568.
    return resolution(level) * TileSize + Margin;
}

double WebMercatorAuxiliarySphereUtils::nextLeftTileX(double x, double level)
{
    return x + step(level);
}

double WebMercatorAuxiliarySphereUtils::nextUpTileY(double y, double level)
{
    return y + step(level);
}

double WebMercatorAuxiliarySphereUtils::tileWidth(double level)
{
    return 2 * HalfWorld / std::exp2(level);
}

double WebMercatorAuxiliarySphereUtils::columnOf(double x, double level)
{
    // At level 1 a tile is as wide as HalfWorld, so x = 0 gives 1.0, the edge between columns 0
    // and 1.
    return (x + HalfWorld) / tileWidth(level);
}

double WebMercatorAuxiliarySphereUtils::rowOf(double y, double level)
{
    // The subtraction is reversed because rows grow downwards while y grows upwards.
    return (HalfWorld - y) / tileWidth(level);
}
