/*
 * Enters the map item, its layers, symbols and tools into the QML type system by hand, in one
 * function that does its work on the first call and returns at once on later ones. Call it before
 * loading QML that imports these names. Base types and the info window are entered as uncreatable:
 * QML can use them as types, but creating one fails with the given message.
 */
#include "platform/webmap/WebMapQmlTypes.h"

#include <QQmlEngine>

#include "platform/chart/AreaChart.h"
#include "platform/webmap/CompositeSymbol.h"
#include "platform/webmap/DrawTool.h"
#include "platform/webmap/DynamicMapServiceLayer.h"
#include "platform/webmap/GraphicsLayer.h"
#include "platform/webmap/InfoWindow.h"
#include "platform/webmap/MapLayer.h"
#include "platform/webmap/PictureMarkerSymbol.h"
#include "platform/webmap/SimpleFillSymbol.h"
#include "platform/webmap/SimpleLineSymbol.h"
#include "platform/webmap/SimpleMarkerSymbol.h"
#include "platform/webmap/TextSymbol.h"
#include "platform/webmap/TiledMapServiceLayer.h"
#include "platform/webmap/WebMap.h"
#include "platform/webmap/WebMercator.h"

void registerWebMapQmlTypes()
{
    static bool done = false;
    // The flag is set before the registrations, so a repeated call adds no second set of entries.
    if (done)
        return;
    done = true;
    const char *uri = "Corvale.WebMap";
    // Metatype registration lets these values travel in a QVariant or a queued signal; it gives
    // QML no element to create.
    qRegisterMetaType<MapExtent>();
    qRegisterMetaType<TileRequest>();
    qmlRegisterType<WebMap>(uri, 1, 0, "WebMap");
    qmlRegisterUncreatableType<MapLayer>(uri, 1, 0, "MapLayer", QStringLiteral("MapLayer is abstract"));
    qRegisterMetaType<MapGeometry>();
    qmlRegisterType<TiledMapServiceLayer>(uri, 1, 0, "TiledMapServiceLayer");
    qmlRegisterType<DynamicMapServiceLayer>(uri, 1, 0, "DynamicMapServiceLayer");
    qmlRegisterType<GraphicsLayer>(uri, 1, 0, "GraphicsLayer");
    qmlRegisterType<Graphic>(uri, 1, 0, "Graphic");
    qmlRegisterUncreatableType<Symbol>(uri, 1, 0, "Symbol", QStringLiteral("Symbol is abstract"));
    qmlRegisterType<PictureMarkerSymbol>(uri, 1, 0, "PictureMarkerSymbol");
    qmlRegisterType<SimpleMarkerSymbol>(uri, 1, 0, "SimpleMarkerSymbol");
    qmlRegisterType<SimpleLineSymbol>(uri, 1, 0, "SimpleLineSymbol");
    qmlRegisterType<SimpleFillSymbol>(uri, 1, 0, "SimpleFillSymbol");
    qmlRegisterType<TextSymbol>(uri, 1, 0, "TextSymbol");
    qmlRegisterType<CompositeSymbol>(uri, 1, 0, "CompositeSymbol");
    qmlRegisterUncreatableType<InfoWindow>(uri, 1, 0, "InfoWindow", QStringLiteral("The map owns its info window"));
    qmlRegisterType<DrawTool>(uri, 1, 0, "DrawTool");
    qmlRegisterType<AreaChart>("Corvale.Chart", 1, 0, "AreaChart");
    // The engine runs this factory on first use and owns the result, so each engine gets its own
    // instance.
    qmlRegisterSingletonType<WebMercator>(uri, 1, 0, "WebMercator",
                                          [](QQmlEngine *, QJSEngine *) -> QObject * { return new WebMercator; });
}
