#include <gtest/gtest.h>

#include <QQuickItem>
#include <QSignalSpy>

#include "fixtures/FakeNavigator.h"
#include "fixtures/QmlRender.h"
#include "components/Alert.h"
#include "components/ComponentQmlTypes.h"
#include "components/Menu.h"
#include "components/fastMenu.h"
#include "skin/ToggleSwitchSkinYesNo.h"

TEST(fastMenu, EachShortcutPushesItsScreenWithoutData)
{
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
        FakeNavigator nav;
        fastMenu menu;
        menu.setNavigator(&nav);
        menu.openCallout();
        (menu.*c.tap)();
        ASSERT_EQ(nav.pushes.size(), 1) << c.screen;
        EXPECT_EQ(nav.pushes[0].screen, QString::fromLatin1(c.screen));
        EXPECT_FALSE(nav.pushes[0].data.isValid()) << c.screen;
        EXPECT_EQ(nav.pushes[0].transition, QString::fromLatin1(Navigator::DefaultTransition));
        EXPECT_FALSE(menu.calloutOpen()) << "a shortcut closes the callout";
    }
}

TEST(fastMenu, SameShortcutTwicePushesTwoInstancesAndNoStackIsHarmless)
{
    FakeNavigator nav;
    fastMenu menu;
    menu.setNavigator(&nav);
    menu.Home();
    menu.Home();
    EXPECT_EQ(nav.pushes.size(), 2);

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
    EXPECT_EQ(alert.Title(), QStringLiteral("Second"));
    EXPECT_EQ(alert.Message(), QStringLiteral("two"));
    EXPECT_TRUE(alert.isVisible());
    alert.tap();
    EXPECT_FALSE(alert.isVisible());
    EXPECT_EQ(alert.Title(), QStringLiteral("Second")) << "keeps its texts while hidden";
}

TEST(Menu, OpensTheMainMenuWithASlideToTheRight)
{
    FakeNavigator nav;
    Menu menu;
    menu.setNavigator(&nav);
    menu.bgClicked();
    ASSERT_EQ(nav.pushes.size(), 1);
    EXPECT_EQ(nav.pushes[0].screen, QStringLiteral("MenuView"));
    EXPECT_FALSE(nav.pushes[0].data.isValid());
    EXPECT_EQ(nav.pushes[0].transition, QString::fromLatin1(Navigator::SlideRight));
}

TEST(ToggleSwitchSkinYesNo, ReadsYesWhenOnAndNoWhenOff)
{
    EXPECT_EQ(ToggleSwitchSkinYesNo::label(true), QStringLiteral("Yes"));
    EXPECT_EQ(ToggleSwitchSkinYesNo::label(false), QStringLiteral("No"));
}

class FurnitureRender : public ::testing::Test
{
protected:
    void SetUp() override { registerComponentQmlTypes(); }
};

TEST_F(FurnitureRender, AlertPanelShowsItsTextsAndHidesOnTap)
{
    QmlRender r(QStringLiteral("qrc:/Corvale/components/Alert.qml"), {}, 300, 180);
    ASSERT_TRUE(r.ready()) << r.errors().join('\n').toStdString();
    auto *logic = r.root()->property("logic").value<Alert *>();
    ASSERT_NE(logic, nullptr);
    EXPECT_FALSE(r.root()->isVisible());
    logic->show(QStringLiteral("Warning"), QStringLiteral("Message text"));
    EXPECT_TRUE(r.root()->isVisible());
    EXPECT_EQ(r.find(QStringLiteral("alertTitle"))->property("text").toString(), QStringLiteral("Warning"));
    EXPECT_GT(QmlRender::colourCount(r.grab()), 10);
}

TEST_F(FurnitureRender, QuickMenuOpensItsCalloutWithFourShortcuts)
{
    FakeNavigator nav;
    QmlRender r(QStringLiteral("qrc:/Corvale/components/fastMenu.qml"));
    ASSERT_TRUE(r.ready()) << r.errors().join('\n').toStdString();
    r.root()->setProperty("navigator", QVariant::fromValue<Navigator *>(&nav));
    auto *logic = r.root()->property("logic").value<fastMenu *>();
    ASSERT_NE(logic, nullptr);
    logic->openCallout();
    QObject *callout = r.root()->findChild<QObject *>(QStringLiteral("callout"));
    ASSERT_NE(callout, nullptr);
    EXPECT_TRUE(callout->property("visible").toBool());
    auto *content = callout->property("contentItem").value<QQuickItem *>();
    ASSERT_NE(content, nullptr);
    for (const char *name : {"Home", "WayPoint", "Map", "AddPoint"})
        EXPECT_NE(QmlRender::findIn(content, QString::fromLatin1(name)), nullptr) << name;
    QMetaObject::invokeMethod(QmlRender::findIn(content, QStringLiteral("Map")), "clicked");
    EXPECT_EQ(nav.lastScreen(), QStringLiteral("MapView"));
}

TEST_F(FurnitureRender, MenuButtonAndYesNoSwitchRender)
{
    QmlRender menu(QStringLiteral("qrc:/Corvale/components/Menu.qml"), {}, 96, 96);
    ASSERT_TRUE(menu.ready()) << menu.errors().join('\n').toStdString();
    EXPECT_GT(QmlRender::colourCount(menu.grab()), 10);

    QmlRender toggle(QStringLiteral("qrc:/Corvale/skin/ToggleSwitchSkinYesNo.qml"), {}, 160, 48);
    ASSERT_TRUE(toggle.ready()) << toggle.errors().join('\n').toStdString();
    EXPECT_EQ(toggle.root()->property("text").toString(), QStringLiteral("No"));
    toggle.root()->setProperty("checked", true);
    EXPECT_EQ(toggle.root()->property("text").toString(), QStringLiteral("Yes"));
}
