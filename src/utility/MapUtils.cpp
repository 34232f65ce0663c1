/*
 * Turns a numeric map type into the address of a single tile or of a whole layer. tileAddress()
 * tries restAddress(), then tmsAddress(), then handles OPENSEAMAP itself; an empty string from a
 * helper means the type belongs to another scheme. Hosts come from the build configuration, except
 * the ocean map's address, which Model supplies.
 */
#include "utility/MapUtils.h"

#include <cmath>

#include "model/Model.h"
#include "utility/BuildConfig.h"
#include "utility/NumberText.h"

namespace {

QString host(const char *key)
{
    return BuildConfig::value(QString::fromLatin1(key));
}

} // namespace

QString MapUtils::WORLDMAP_URL()
{
    return host("WORLD_IMAGERY_HOST") + QStringLiteral("/ArcGIS/rest/services/World_Imagery/MapServer");
}

QString MapUtils::OCEANMAP_URL()
{
    return Model::URL();
}

QString MapUtils::BASEMAP_URL()
{
    return host("OCEAN_TOPO_HOST") + QStringLiteral("/ArcGIS/rest/services/World_Topo_Map/MapServer");
}

QString MapUtils::NOAAMAP_URL()
{
    return host("MAKER_TILE_HOST")
        + QStringLiteral("/geoserver/gwc/service/tms/1.0.0/Tidewize:RNC_NOAA@EPSG:900913@png");
}

QString MapUtils::EUROPEMAP_URL()
{
    return host("MAKER_TILE_HOST") + QStringLiteral("/geoserver/gwc/service/tms/1.0.0/Tidewize:EURO@EPSG:900913@png");
}

QString MapUtils::MEDITERRANEOMAP_URL()
{
    return host("MAKER_TILE_HOST") + QStringLiteral("/geoserver/gwc/service/tms/1.0.0/Tidewize:MED@EPSG:900913@png");
}

QString MapUtils::NEWZEALAND_URL()
{
    return host("MAKER_TILE_HOST") + QStringLiteral("/geoserver/gwc/service/tms/1.0.0/TidewizeNZ:NZ@EPSG:900913@png");
}

QString MapUtils::OPENSEAMAP_URL()
{
    return host("OSM_TILE_HOST") + QLatin1Char('/');
}

QString MapUtils::NOAA_DIRECT_URL()
{
    return host("NOAA_DIRECT_HOST") + QStringLiteral("/ArcGIS/rest/services/RNC/NOAA_RNC/MapServer");
}

QString MapUtils::SEAMARK_URL()
{
    return host("SEAMARK_HOST");
}

// NaN is written as 0, so an unset number still gives a numeric path segment.
QString MapUtils::number(double value)
{
    return NumberText::toText(std::isnan(value) ? 0.0 : value);
}

// TMS counts rows from the bottom, so the row is flipped: level 3, row 2 gives 8 - 2 - 1 = 5. NaN
// is replaced before the subtraction; otherwise the whole result would be NaN and number() would
// write row 0 instead of 7 at level 3.
QString MapUtils::getTMSTilePath(double x, double y, double z)
{
    const double level = std::isnan(z) ? 0.0 : z;
    const double row = std::isnan(y) ? 0.0 : y;
    const double tmsRow = std::exp2(level) - row - 1;
    return QLatin1Char('/') + number(level) + QLatin1Char('/') + number(x) + QLatin1Char('/') + number(tmsRow)
        + QStringLiteral(".png");
}

QString MapUtils::tmsAddress(double typeMap)
{
    if (typeMap == NOAAMAP)
        return NOAAMAP_URL();
    if (typeMap == EUROPEMAP)
        return EUROPEMAP_URL();
    if (typeMap == NEWZEALAND)
        return NEWZEALAND_URL();
    if (typeMap == MEDITERRANEOMAP)
        return MEDITERRANEOMAP_URL();
    return {};
}

// Shared by tileAddress() and layerAddress(), so a type added here gains both tiles and its own
// layer.
QString MapUtils::restAddress(double typeMap)
{
    if (typeMap == OCEANMAP)
        return OCEANMAP_URL();
    if (typeMap == BASEMAP)
        return BASEMAP_URL();
    if (typeMap == WORLDMAP)
        return WORLDMAP_URL();
    return {};
}

// Segment order differs by scheme. For level 3, row 2, column 6, REST ends in /tile/3/2/6, TMS in
// /3/6/5.png with the row flipped, and OPENSEAMAP in /3/6/2.png.
QString MapUtils::tileAddress(double typeMap, double level, double row, double col)
{
    const QString rest = restAddress(typeMap);
    if (!rest.isEmpty())
        return rest + QStringLiteral("/tile/") + number(level) + QLatin1Char('/') + number(row) + QLatin1Char('/')
            + number(col);
    const QString tms = tmsAddress(typeMap);
    if (!tms.isEmpty())
        return tms + getTMSTilePath(col, row, level);
    if (typeMap == OPENSEAMAP)
        return OPENSEAMAP_URL() + number(level) + QLatin1Char('/') + number(col) + QLatin1Char('/') + number(row)
            + QStringLiteral(".png");
    // NOAAMAP_DIRECT, OFFLINE and unknown codes have no tile address.
    return {};
}

QString MapUtils::seamarkTileAddress(double level, double row, double col)
{
    return SEAMARK_URL() + QStringLiteral("/seamark/") + number(level) + QLatin1Char('/') + number(col)
        + QLatin1Char('/') + number(row) + QStringLiteral(".png");
}

// The offline flag wins over the type. NOAAMAP_DIRECT keeps the current address, and types without
// a REST service, such as the TMS ones, fall back to the world map.
QString MapUtils::layerAddress(double typeMap, bool offline, const QString &current)
{
    if (offline)
        return offlineLayerURL();
    if (typeMap == NOAAMAP_DIRECT)
        return current;
    const QString rest = restAddress(typeMap);
    return rest.isEmpty() ? WORLDMAP_URL() : rest;
}

// Matches codes exactly, so fractions and NaN are rejected; a new type must be listed here too.
bool MapUtils::isMapType(double typeMap)
{
    for (double code : {OCEANMAP, BASEMAP, NOAAMAP, WORLDMAP, OPENSEAMAP, EUROPEMAP, NEWZEALAND, MEDITERRANEOMAP,
                        NOAAMAP_DIRECT, OFFLINE})
        if (typeMap == code)
            return true;
    return false;
}
