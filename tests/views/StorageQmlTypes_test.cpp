/*
 * Checks that the shared state objects can be used from QML by name, drive bindings there, and
 * outlive the engine that used them. The same small QML object is built in two engines in turn;
 * after the first is destroyed, the second must show the same value and the same C++ pointers.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>

#include "model/Model.h"
#include "utility/AnchorOBJ.h"
#include "utility/ConstVar.h"
#include "utility/ProfileOBJ.h"
#include "utility/RoutePointsOBJ.h"
#include "utility/SettingObj.h"
#include "utility/WayPointsOBJ.h"

namespace {
// create() gives null when the body does not compile, so the error text is reported here and
// callers still have to test the result before using it.
std::unique_ptr<QObject> make(QQmlEngine &engine, const QByteArray &body)
{
    QQmlComponent component(&engine);
    component.setData("import QtQml\nimport Corvale 1.0\nQtObject {\n" + body + "\n}", QUrl());
    std::unique_ptr<QObject> obj(component.create());
    EXPECT_TRUE(obj) << component.errorString().toStdString();
    return obj;
}
}

TEST(StorageQmlTypes, BindingsFollowTheSharedStateAndOutliveEachEngine)
{
    const QByteArray uses
        = "  property string heading: ConstVar.myDirection\n"
          "  property int points: WayPointsOBJ.waypoints.rowCount()\n"
          "  property var all: [ConstVar, SettingObj, AnchorOBJ, Model, WayPointsOBJ, RoutePointsOBJ, ProfileOBJ]";
    // A QPointer turns null when its object is deleted. The order matches the QML array, because
    // the last loop compares by index.
    const QList<QPointer<QObject>> singletons = {
        &ConstVar::getInstance(),     &SettingObj::getInstance(),     &AnchorOBJ::getInstance(),  &Model::instance(),
        &WayPointsOBJ::getInstance(), &RoutePointsOBJ::getInstance(), &ProfileOBJ::getInstance(),
    };
    // Made up front so that the two engines cannot share an address.
    auto first = std::make_unique<QQmlEngine>();
    auto second = std::make_unique<QQmlEngine>();
    {
        auto obj = make(*first, uses);
        ASSERT_TRUE(obj);
        ConstVar::getInstance().setMyDirection("271");
        EXPECT_EQ(obj->property("heading").toString(), "271");
        EXPECT_EQ(obj->property("points").toInt(), 0);
    }
    // Objects owned by JavaScript go at a collection or with their engine, so both happen before
    // the pointers are tested.
    first->collectGarbage();
    first.reset();
    for (const auto &s : singletons)
        ASSERT_FALSE(s.isNull()) << "an engine going away must not delete the shared state";

    // The next engine (the next screen host, the next test) sees the same objects.
    auto obj = make(*second, uses);
    ASSERT_TRUE(obj);
    EXPECT_EQ(obj->property("heading").toString(), "271");
    const QVariantList seen = obj->property("all").toList();
    ASSERT_EQ(seen.size(), singletons.size());
    for (int i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i].value<QObject *>(), singletons[i].data()) << i;
}
