#pragma once

#include <QString>

// The catalogue of map sources: the code of each map type, the address of
// each online source, and the network address of a tile. Hosts come from the
// build's configuration; the paths are the app's own.
class MapUtils
{
public:
    static constexpr double OCEANMAP = 0;
    static constexpr double BASEMAP = 1;
    static constexpr double NOAAMAP = 2;
    static constexpr double WORLDMAP = 5;
    static constexpr double OPENSEAMAP = 8;
    static constexpr double EUROPEMAP = 20;
    static constexpr double NEWZEALAND = 22;
    static constexpr double MEDITERRANEOMAP = 24;
    static constexpr double NOAAMAP_DIRECT = 25;
    static constexpr double OFFLINE = 99;

    static QString WORLDMAP_URL();
    static QString OCEANMAP_URL();
    static QString BASEMAP_URL();
    static QString NOAAMAP_URL();
    static QString EUROPEMAP_URL();
    static QString MEDITERRANEOMAP_URL();
    static QString NEWZEALAND_URL();
    // Ends with the slash: tile paths follow it directly.
    static QString OPENSEAMAP_URL();
    static QString NOAA_DIRECT_URL();
    // The seamark overlay's tile server; its tiles lie below "/seamark/".
    static QString SEAMARK_URL();

    // The local copy of the map-service description, the layer address while offline.
    static QString offlineLayerURL() { return QStringLiteral("app-storage:/mapserver"); }

    // "/z/x/(2^z - y - 1).png": TMS rows count from the bottom. x is the
    // column, y the row from the top, z the level.
    static QString getTMSTilePath(double x, double y, double z);

    // The TMS base address of types 2, 20, 22 and 24; empty for the others.
    static QString tmsAddress(double typeMap);
    // The tiled service of types 0, 1 and 5; empty for the others.
    static QString restAddress(double typeMap);
    // The network address of a tile (rows from the top) for a map type;
    // empty for 25 and 99, which have no tiles on the network, and for codes
    // that are no map type.
    static QString tileAddress(double typeMap, double level, double row, double col);
    // The seamark tile of that position (z/x/y).
    static QString seamarkTileAddress(double level, double row, double col);

    // The address a tiled layer takes its tiling from: the local description
    // while offline; online the service of types 0, 1 and 5, the imagery
    // service's tiling for every other tiled type, and `current` unchanged
    // for 25, whose tiled layer is hidden.
    static QString layerAddress(double typeMap, bool offline, const QString &current);

    // One of the ten codes above.
    static bool isMapType(double typeMap);

private:
    // A tile number as written into an address: plain decimal, NaN as 0.
    static QString number(double value);
};
