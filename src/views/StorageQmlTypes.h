/*
 * Registers C++ classes as QML types through small wrapper structs, so the classes' own headers
 * need no QML macros. Each wrapper binds one foreign class to a QML name and holds no state. The
 * first four types can be named and read by layouts but not made there, GraphicExt can be made
 * there, and the remaining eight are singletons. When an engine first needs a singleton it calls
 * the wrapper's static create, which passes the class's instance through sharedQmlSingleton.
 */
#pragma once

#include <QtQml/qqmlregistration.h>

#include "model/GraphicExt.h"
#include "model/Model.h"
#include "module/RouteList.h"
#include "module/RoutePoint.h"
#include "module/WayPoint.h"
#include "module/WayPointList.h"
#include "utility/AnchorOBJ.h"
#include "utility/ConstVar.h"
#include "utility/LocaleManager.h"
#include "utility/ProfileOBJ.h"
#include "utility/QmlSingleton.h"
#include "utility/RoutePointsOBJ.h"
#include "utility/SettingObj.h"
#include "utility/WayPointsOBJ.h"

// The records, the stores' lists and the shared state, declared to the
// module "Corvale" from here: their layers sit below the layouts' own and know
// nothing of QML. Each declaration only names its type; the singletons are
// the process's own objects, served to every engine.

struct WayPointQml {
    // QML_FOREIGN applies the macros beside it to WayPoint, so this struct's own name never
    // becomes a QML type.
    Q_GADGET
    QML_FOREIGN(WayPoint)
    QML_NAMED_ELEMENT(WayPoint)
    QML_UNCREATABLE("made by the stores")
};

struct RoutePointQml {
    Q_GADGET
    QML_FOREIGN(RoutePoint)
    QML_NAMED_ELEMENT(RoutePoint)
    QML_UNCREATABLE("made by the stores")
};

struct WayPointListQml {
    Q_GADGET
    QML_FOREIGN(WayPointList)
    QML_NAMED_ELEMENT(WayPointList)
    QML_UNCREATABLE("made by the stores")
};

struct RouteListQml {
    Q_GADGET
    QML_FOREIGN(RouteList)
    QML_NAMED_ELEMENT(RouteList)
    QML_UNCREATABLE("made by the stores")
};

// A record of the map screens, made in their layouts beside the map's graphics.
struct GraphicExtQml {
    // With no QML_UNCREATABLE here, GraphicExt has to stay default-constructible, or a layout
    // could not declare one.
    Q_GADGET
    QML_FOREIGN(GraphicExt)
    QML_NAMED_ELEMENT(GraphicExt)
};

struct ConstVarQml {
    // Q_GADGET ends in a private section, hence the public: before create in each singleton
    // wrapper.
    Q_GADGET
    QML_FOREIGN(ConstVar)
    QML_NAMED_ELEMENT(ConstVar)
    QML_SINGLETON
public:
    // An engine owns what a factory returns unless told otherwise, so a bare return would let one
    // closing engine destroy an object that others still use.
    static ConstVar *create(QQmlEngine *, QJSEngine *) { return sharedQmlSingleton(ConstVar::getInstance()); }
};

struct SettingObjQml {
    Q_GADGET
    QML_FOREIGN(SettingObj)
    QML_NAMED_ELEMENT(SettingObj)
    QML_SINGLETON
public:
    static SettingObj *create(QQmlEngine *, QJSEngine *) { return sharedQmlSingleton(SettingObj::getInstance()); }
};

struct AnchorOBJQml {
    Q_GADGET
    QML_FOREIGN(AnchorOBJ)
    QML_NAMED_ELEMENT(AnchorOBJ)
    QML_SINGLETON
public:
    static AnchorOBJ *create(QQmlEngine *, QJSEngine *) { return sharedQmlSingleton(AnchorOBJ::getInstance()); }
};

struct ModelQml {
    Q_GADGET
    QML_FOREIGN(Model)
    QML_NAMED_ELEMENT(Model)
    QML_SINGLETON
public:
    static Model *create(QQmlEngine *, QJSEngine *) { return sharedQmlSingleton(Model::instance()); }
};

struct WayPointsOBJQml {
    Q_GADGET
    QML_FOREIGN(WayPointsOBJ)
    QML_NAMED_ELEMENT(WayPointsOBJ)
    QML_SINGLETON
public:
    static WayPointsOBJ *create(QQmlEngine *, QJSEngine *) { return sharedQmlSingleton(WayPointsOBJ::getInstance()); }
};

struct RoutePointsOBJQml {
    Q_GADGET
    QML_FOREIGN(RoutePointsOBJ)
    QML_NAMED_ELEMENT(RoutePointsOBJ)
    QML_SINGLETON
public:
    static RoutePointsOBJ *create(QQmlEngine *, QJSEngine *)
    {
        return sharedQmlSingleton(RoutePointsOBJ::getInstance());
    }
};

struct ProfileOBJQml {
    Q_GADGET
    QML_FOREIGN(ProfileOBJ)
    QML_NAMED_ELEMENT(ProfileOBJ)
    QML_SINGLETON
public:
    static ProfileOBJ *create(QQmlEngine *, QJSEngine *) { return sharedQmlSingleton(ProfileOBJ::getInstance()); }
};

struct LocaleManagerQml {
    Q_GADGET
    QML_FOREIGN(LocaleManager)
    QML_NAMED_ELEMENT(LocaleManager)
    QML_SINGLETON
public:
    static LocaleManager *create(QQmlEngine *, QJSEngine *) { return sharedQmlSingleton(LocaleManager::getInstance()); }
};
