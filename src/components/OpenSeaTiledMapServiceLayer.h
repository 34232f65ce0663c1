#pragma once

#include <QtQml/qqmlregistration.h>

#include "platform/webmap/TiledMapServiceLayer.h"

// The seamark overlay: tiles straight from the seamark tile server, online
// and offline alike, never looked up or queued. It starts on the standard
// Web Mercator tiling, so it needs no description; an address set later
// replaces that tiling with the one read there.
class OpenSeaTiledMapServiceLayer : public TiledMapServiceLayer
{
    Q_OBJECT
    QML_ELEMENT
public:
    // Levels of the tiling made in code: as many as the imagery service offers.
    static constexpr int Levels = 24;

    explicit OpenSeaTiledMapServiceLayer(QObject *parent = nullptr);

    TileRequest getTileURL(int level, int row, int col) override;

    static MapServiceDescription webMercatorTiling();
};
