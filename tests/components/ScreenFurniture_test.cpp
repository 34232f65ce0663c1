/*
 * Tests small controls that sit on a screen, first as plain objects and then rendered from QML.
 * For navigation, a control gets the current screen of a stack as its navigator, is triggered, and
 * the stack is read back. The rendered tests reach the object behind the QML through the root's
 * logic property and check that its state shows in the items, or that QML state changes as
 * expected.
 */
#include <gtest/gtest.h>

#include <QQuickItem>

#include "components/Alert.h"
#include "components/Menu.h"
#include "components/fastMenu.h"
#include "fixtures/QmlRender.h"
#include "skin/ToggleSwitchSkinYesNo.h"
#include "views/ScreenStack.h"

namespace {
// A layout-less stack showing a host screen for the furniture to sit in.
struct Host {
    // The stack member is already built when this body runs, so there is a current screen as soon
    // as a Host exists.
    Host() { stack.push(QStringLiteral("HostView")); }
    // Returns whatever is on top at the time of the call: HostView at first, the new screen after
    // a push.
    Screen *screen() const { return stack.current(); }
    ScreenStack stack;
};
}

TEST(fastMenu, EachShortcutPushesItsScreenWithoutData)
{
    // Pairs each shortcut method, as a member pointer, with the screen it must push.
    const struct {
        void (fastMenu::*tap)();
        const char *screen;
    } cases[] = {
        {&fastMenu::Home, "MenuView"},
        {&fastMenu::WayPoint, "WayPointsView"},
        {&fastMenu::Map, "MapView"},
        {&fastMenu::AddPoint, "AddPointRouteView"},
    };
    for (const auto &c : cases) {
        Host host;
        fastMenu menu;
        menu.setNavigator(host.screen());
        // Opened first, so that the closed callout checked below is the work of the shortcut.
        menu.openCallout();
        (menu.*c.tap)();
        EXPECT_EQ(host.stack.names(), (QStringList{"HostView", c.screen}));
        // The push has happened by now, so this is the new screen and not HostView.
        EXPECT_EQ(host.screen()->dataObject(), nullptr) << c.screen;
        EXPECT_FALSE(menu.calloutOpen()) << "a shortcut closes the callout";
    }
}

TEST(fastMenu, ShortcutToTheShownScreenPushesANewInstanceAndNoHostIsHarmless)
{
    Host host;
    fastMenu first;
    first.setNavigator(host.screen());
    first.Home();
    Screen *shownMenu = host.screen();
    fastMenu second;
    // This menu belongs to the MenuView on top, so Home() asks for the screen already showing and
    // still gets a second instance.
    second.setNavigator(shownMenu);
    second.Home();
    EXPECT_EQ(host.stack.names(), (QStringList{"HostView", "MenuView", "MenuView"}));
    EXPECT_NE(host.screen(), shownMenu);

    // A left host pushes nothing more.
    first.Map();
    // The navigator of the first menu is HostView, now covered by two screens, so its request is
    // ignored and the depth stays at 3.
    EXPECT_EQ(host.stack.depth(), 3);

    // Without a navigator the tap has nowhere to push and must return quietly.
    fastMenu orphan;
    orphan.Map();
    EXPECT_FALSE(orphan.calloutOpen());
}

TEST(Alert, ShowsTheLatestTextsAndOneTapHides)
{
    Alert alert;
    EXPECT_EQ(alert.Title(), QString(""));
    EXPECT_FALSE(alert.isVisible());
    alert.show(QStringLiteral("First"), QStringLiteral("one"));
    alert.show(QStringLiteral("Second"), QStringLiteral("two"));
    // The second show() overwrites the first and nothing is queued, which is why a single tap is
    // enough to hide the alert.
    EXPECT_EQ(alert.Title(), QStringLiteral("Second"));
    EXPECT_EQ(alert.Message(), QStringLiteral("two"));
    EXPECT_TRUE(alert.isVisible());
    alert.tap();
    EXPECT_FALSE(alert.isVisible());
    EXPECT_EQ(alert.Title(), QStringLiteral("Second")) << "keeps its texts while hidden";
}

TEST(Menu, OpensTheMainMenuWithoutData)
{
    Host host;
    Menu menu;
    menu.setNavigator(host.screen());
    menu.bgClicked();
    EXPECT_EQ(host.stack.names(), (QStringList{"HostView", "MenuView"}));
    EXPECT_EQ(host.screen()->dataObject(), nullptr);
}

TEST(ToggleSwitchSkinYesNo, ReadsYesWhenOnAndNoWhenOff)
{
    EXPECT_EQ(ToggleSwitchSkinYesNo::label(true), QStringLiteral("Yes"));
    EXPECT_EQ(ToggleSwitchSkinYesNo::label(false), QStringLiteral("No"));
}

TEST(FurnitureRender, AlertPanelShowsItsTextsAndHidesOnTap)
{
    QmlRender r(QStringLiteral("qrc:/qt-project.org/imports/Corvale/components/Alert.qml"), {}, 300, 180);
    ASSERT_TRUE(r.ready()) << r.errors().join('\n').toStdString();
    auto *logic = r.root()->property("logic").value<Alert *>();
    ASSERT_NE(logic, nullptr);
    EXPECT_FALSE(r.root()->isVisible());
    // Called on the logic object alone; the item's visibility and title text must follow without a
    // further call.
    logic->show(QStringLiteral("Warning"), QStringLiteral("Message text"));
    EXPECT_TRUE(r.root()->isVisible());
    EXPECT_EQ(r.find(QStringLiteral("alertTitle"))->property("text").toString(), QStringLiteral("Warning"));
    // More than ten colours tell a drawn panel from a blank or single-colour one.
    EXPECT_GT(QmlRender::colourCount(r.grab()), 10);
}

TEST(FurnitureRender, QuickMenuOpensItsCalloutAndPushesOnItsHostsStack)
{
    Host host;
    QmlRender r(QStringLiteral("qrc:/qt-project.org/imports/Corvale/components/fastMenu.qml"));
    ASSERT_TRUE(r.ready()) << r.errors().join('\n').toStdString();
    // Wrapped as QObject * because a QVariant carries the exact pointer type it is given, here the
    // general one and not Screen *.
    r.root()->setProperty("navigator", QVariant::fromValue<QObject *>(host.screen()));
    auto *logic = r.root()->property("logic").value<fastMenu *>();
    ASSERT_NE(logic, nullptr);
    logic->openCallout();
    QObject *callout = r.root()->findChild<QObject *>(QStringLiteral("callout"));
    ASSERT_NE(callout, nullptr);
    EXPECT_TRUE(callout->property("visible").toBool());
    // The shortcuts are searched below the callout's contentItem, not below the root item.
    auto *content = callout->property("contentItem").value<QQuickItem *>();
    ASSERT_NE(content, nullptr);
    for (const char *name : {"Home", "WayPoint", "Map", "AddPoint"})
        EXPECT_NE(QmlRender::findIn(content, QString::fromLatin1(name)), nullptr) << name;
    // Emits the button's clicked signal by name, so no pointer position or event delivery is
    // involved and the stack can be read straight after.
    QMetaObject::invokeMethod(QmlRender::findIn(content, QStringLiteral("Map")), "clicked");
    EXPECT_EQ(host.screen()->screenName(), QStringLiteral("MapView"));
}

TEST(FurnitureRender, MenuButtonAndYesNoSwitchRender)
{
    Host host;
    QmlRender menu(QStringLiteral("qrc:/qt-project.org/imports/Corvale/components/Menu.qml"), {}, 96, 96);
    ASSERT_TRUE(menu.ready()) << menu.errors().join('\n').toStdString();
    EXPECT_GT(QmlRender::colourCount(menu.grab()), 10);
    menu.root()->setProperty("navigator", QVariant::fromValue<QObject *>(host.screen()));
    // Called by name through the meta-object, so bgClicked must stay invokable, as a slot or
    // otherwise.
    QMetaObject::invokeMethod(menu.root()->property("logic").value<QObject *>(), "bgClicked");
    EXPECT_EQ(host.screen()->screenName(), QStringLiteral("MenuView"));

    QmlRender toggle(QStringLiteral("qrc:/qt-project.org/imports/Corvale/skin/ToggleSwitchSkinYesNo.qml"), {}, 160, 48);
    ASSERT_TRUE(toggle.ready()) << toggle.errors().join('\n').toStdString();
    EXPECT_EQ(toggle.root()->property("text").toString(), QStringLiteral("No"));
    // The switch starts unchecked and reads No; changing the property alone must update the text.
    toggle.root()->setProperty("checked", true);
    EXPECT_EQ(toggle.root()->property("text").toString(), QStringLiteral("Yes"));
}
