/*
 * Opens a screen with each kind of data, calls back() and checks the screen reached, the data
 * handed on and the tag left on the object. The rows live in cases(), and checkBackTable() runs
 * them against whichever view class and screen name it is given, each row on a stack of its own.
 * Screens have to be registered first, which the calling fixtures do in SetUp.
 */
#pragma once

#include <gtest/gtest.h>

#include <QVariant>
#include <functional>

#include "module/RoutePoint.h"
#include "module/WayPoint.h"
#include "services/records/GroupContext.h"
#include "services/records/PortRecord.h"
#include "views/AddPointBack.h"
#include "views/ScreenOrigin.h"
#include "views/ScreenStack.h"

// The back switch that the Create screen and the position form share, as a
// table over every kind of data object that reaches them.
namespace AddPointBackCases {

template <class Record>
ScreenData tagged(const QString &tag)
{
    auto record = std::make_shared<Record>();
    Screen::setReturnTag(record.get(), tag);
    return record;
}

struct Case {
    const char *name;
    // A maker rather than a finished object, because back() may rewrite the tag
    // ("GroupNavigateView" becomes "GROUP") and the table is static: a shared object would reach a
    // later run over the table already changed.
    std::function<ScreenData()> make;
    const char *screen;
    bool sameData; // else no data
    const char *tagAfter;
};

inline const std::vector<Case> &cases()
{
    static const std::vector<Case> all = {
        {"no data", [] { return ScreenData(); }, "MenuView", false, ""},
        {"data without a tag", [] { return std::make_shared<ScreenOrigin>(ScreenOrigin::Menu); }, "MenuView", false,
         ""},
        {"group navigation", [] { return tagged<GroupContext>(QStringLiteral("GroupNavigateView")); }, "NavigateView",
         true, "GROUP"},
        {"navigation, waypoint", [] { return tagged<WayPoint>(QStringLiteral("NavigateView")); }, "NavigateView", true,
         "NavigateView"},
        {"navigation, route", [] { return tagged<RoutePoint>(QStringLiteral("NavigateView")); }, "NavigateView", true,
         "NavigateView"},
        {"navigation, harbour", [] { return tagged<PortRecord>(QStringLiteral("NavigateView")); }, "NavigateView", true,
         "NavigateView"},
        {"list's new object, a row", [] { return tagged<ServerRecord>(QStringLiteral("WayPointsView")); },
         "WayPointsView", true, "WayPointsView"},
        {"list's new object, plain",
         [] {
             // A plain QObject declares no "view" property, so this adds a dynamic one; the row
             // shows that the tag is found by property name, whatever the class.
             auto o = std::make_shared<QObject>();
             o->setProperty("view", QStringLiteral("WayPointsView"));
             return ScreenData(o);
         },
         "WayPointsView", true, "WayPointsView"},
        {"another tag", [] { return tagged<WayPoint>(QStringLiteral("WAYPOINTS")); }, "MenuView", false, "WAYPOINTS"},
        {"GROUP itself", [] { return tagged<GroupContext>(QStringLiteral("GROUP")); }, "MenuView", false, "GROUP"},
        {"empty tag", [] { return tagged<RoutePoint>(QString()); }, "MenuView", false, ""},
        {"tags are exact", [] { return tagged<WayPoint>(QStringLiteral("navigateview")); }, "MenuView", false,
         "navigateview"},
    };
    return all;
}

// Opens the screen with each case's data and taps its back button.
template <class View>
void checkBackTable(const QString &screenName)
{
    for (const Case &c : cases()) {
        ScreenStack stack;
        // Held here so that the object outlives the step to the next screen and its tag can still
        // be read at the end.
        const ScreenData data = c.make();
        stack.push(screenName, data);
        auto *view = qobject_cast<View *>(stack.current());
        ASSERT_NE(view, nullptr) << c.name;
        view->back();
        EXPECT_EQ(stack.names(), (QStringList{screenName, QString::fromLatin1(c.screen)})) << c.name;
        ASSERT_NE(stack.current(), nullptr) << c.name;
        if (c.sameData) {
            // Compares pointers: the very same object must travel on, not an equal copy.
            EXPECT_EQ(stack.current()->data(), data) << c.name;
        } else {
            EXPECT_EQ(stack.current()->dataObject(), nullptr) << c.name;
        }
        EXPECT_EQ(Screen::returnTag(data.get()), QString::fromLatin1(c.tagAfter)) << c.name;
    }
}

} // namespace AddPointBackCases
