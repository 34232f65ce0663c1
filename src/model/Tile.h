#pragma once

// One tile address of an area download: column x, row y (from the top), level z.
class Tile
{
public:
    Tile(double x, double y, double z)
        : x(x)
        , y(y)
        , z(z)
    {
    }

    double x;
    double y;
    double z;
};
