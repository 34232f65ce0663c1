/*
 * Checks that QML bindings to the registered stores work: a component is built from text, then a
 * store changes from C++ and the bound property must follow.
 */
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>

#include "utility/ConstVar.h"
#include "utility/StorageQmlTypes.h"
#include "utility/WayPointsOBJ.h"

TEST(StorageQmlTypes, BindingsFollowTheSharedState)
{
    registerStorageQmlTypes();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQml\nimport Corvale 1.0\nQtObject {\n"
                      "  property string heading: ConstVar.myDirection\n"
                      "  property int points: WayPointsOBJ.waypoints.rowCount()\n}",
                      QUrl());
    std::unique_ptr<QObject> obj(component.create());
    ASSERT_TRUE(obj) << component.errorString().toStdString();
    // Set after creation, so "271" can only arrive through a change signal.
    ConstVar::getInstance().setMyDirection("271");
    EXPECT_EQ(obj->property("heading").toString(), "271");
    EXPECT_EQ(obj->property("points").toInt(), 0);
}
