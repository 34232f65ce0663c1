#include "utility/StorageQmlTypes.h"

#include <QtQml>

#include "model/Model.h"
#include "module/RouteList.h"
#include "module/RoutePoint.h"
#include "module/WayPoint.h"
#include "module/WayPointList.h"
#include "utility/AnchorOBJ.h"
#include "utility/ConstVar.h"
#include "utility/ProfileOBJ.h"
#include "utility/RoutePointsOBJ.h"
#include "utility/SettingObj.h"
#include "utility/WayPointsOBJ.h"

void registerStorageQmlTypes()
{
    constexpr const char *uri = "Corvale";
    const QString made = QStringLiteral("made by the stores");
    qmlRegisterUncreatableType<WayPoint>(uri, 1, 0, "WayPoint", made);
    qmlRegisterUncreatableType<RoutePoint>(uri, 1, 0, "RoutePoint", made);
    qmlRegisterUncreatableType<WayPointList>(uri, 1, 0, "WayPointList", made);
    qmlRegisterUncreatableType<RouteList>(uri, 1, 0, "RouteList", made);
    // The singletons live as long as the process; QML must not delete them.
    qmlRegisterSingletonInstance(uri, 1, 0, "ConstVar", &ConstVar::getInstance());
    qmlRegisterSingletonInstance(uri, 1, 0, "SettingObj", &SettingObj::getInstance());
    qmlRegisterSingletonInstance(uri, 1, 0, "AnchorOBJ", &AnchorOBJ::getInstance());
    qmlRegisterSingletonInstance(uri, 1, 0, "Model", &Model::instance());
    qmlRegisterSingletonInstance(uri, 1, 0, "WayPointsOBJ", &WayPointsOBJ::getInstance());
    qmlRegisterSingletonInstance(uri, 1, 0, "RoutePointsOBJ", &RoutePointsOBJ::getInstance());
    qmlRegisterSingletonInstance(uri, 1, 0, "ProfileOBJ", &ProfileOBJ::getInstance());
}
