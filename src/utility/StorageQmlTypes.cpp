/*
 * Makes the records, their lists and the shared objects usable from QML. Types registered as
 * uncreatable can be named and read there but not made; GraphicExt is the one type QML may create.
 */
#include "utility/StorageQmlTypes.h"

#include <QQmlEngine>

#include "model/GraphicExt.h"
#include "model/Model.h"
#include "module/RouteList.h"
#include "module/RoutePoint.h"
#include "module/WayPoint.h"
#include "module/WayPointList.h"
#include "utility/AnchorOBJ.h"
#include "utility/ConstVar.h"
#include "utility/ProfileOBJ.h"
#include "utility/QmlSingleton.h"
#include "utility/RoutePointsOBJ.h"
#include "utility/SettingObj.h"
#include "utility/WayPointsOBJ.h"

void registerStorageQmlTypes()
{
    constexpr const char *uri = "Corvale";
    // The message QML gives when a document tries to create one of these types.
    const QString made = QStringLiteral("made by the stores");
    qmlRegisterUncreatableType<WayPoint>(uri, 1, 0, "WayPoint", made);
    // A record of the map screens, made in their layouts beside the map's own graphics.
    qmlRegisterType<GraphicExt>("Corvale.WebMap", 1, 0, "GraphicExt");
    qmlRegisterUncreatableType<RoutePoint>(uri, 1, 0, "RoutePoint", made);
    qmlRegisterUncreatableType<WayPointList>(uri, 1, 0, "WayPointList", made);
    // RoutePointsOBJ hands out its list as a RouteList pointer, so QML needs this type to use the
    // route property.
    qmlRegisterUncreatableType<RouteList>(uri, 1, 0, "RouteList", made);
    registerQmlSingleton(uri, "ConstVar", ConstVar::getInstance());
    // Constructs the settings if this is their first use, but does not call loadSetting; until
    // that runs they hold their initial values.
    registerQmlSingleton(uri, "SettingObj", SettingObj::getInstance());
    registerQmlSingleton(uri, "AnchorOBJ", AnchorOBJ::getInstance());
    registerQmlSingleton(uri, "Model", Model::instance());
    registerQmlSingleton(uri, "WayPointsOBJ", WayPointsOBJ::getInstance());
    registerQmlSingleton(uri, "RoutePointsOBJ", RoutePointsOBJ::getInstance());
    registerQmlSingleton(uri, "ProfileOBJ", ProfileOBJ::getInstance());
}
