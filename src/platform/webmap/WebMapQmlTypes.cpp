#include "platform/webmap/WebMapQmlTypes.h"

#include <QQmlEngine>

#include "platform/webmap/MapLayer.h"
#include "platform/webmap/TiledMapServiceLayer.h"
#include "platform/webmap/WebMap.h"
#include "platform/webmap/WebMercator.h"

void registerWebMapQmlTypes()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    const char *uri = "Corvale.WebMap";
    qRegisterMetaType<MapExtent>();
    qRegisterMetaType<TileRequest>();
    qmlRegisterType<WebMap>(uri, 1, 0, "WebMap");
    qmlRegisterUncreatableType<MapLayer>(uri, 1, 0, "MapLayer", QStringLiteral("MapLayer is abstract"));
    qmlRegisterType<TiledMapServiceLayer>(uri, 1, 0, "TiledMapServiceLayer");
    qmlRegisterSingletonType<WebMercator>(uri, 1, 0, "WebMercator",
                                          [](QQmlEngine *, QJSEngine *) -> QObject * {
                                              return new WebMercator;
                                          });
}
