#include <gtest/gtest.h>

#include <QQuickItem>
#include <QUrlQuery>

#include "app/ScreenRegistry.h"
#include "app/ScreenStack.h"
#include "components/ComponentQmlTypes.h"
#include "fixtures/QmlRender.h"
#include "utility/BuildConfig.h"
#include "utility/ConstVar.h"
#include "utility/LocaleManager.h"
#include "utility/SettingObj.h"
#include "utility/StorageQmlTypes.h"
#include "utility/WayPointsOBJ.h"
#include "views/MenuView.h"
#include "views/ScreenOrigin.h"

namespace {

// A fresh run of the app as the menu sees it, with a fake waypoint store:
// the stack makes every menu with the fakes below.
class MenuViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerScreens();
        ScreenRegistry::add(QStringLiteral("MenuView"), [this] { return std::unique_ptr<Screen>(new MenuView(fakes())); });
        reset();
    }
    void TearDown() override { registerScreens(); }

    void reset()
    {
        ConstVar &state = ConstVar::getInstance();
        state.isVotingNow = true;
        state.remberActiveGPS = true;
        state.remberActiveAccount = true;
        state.isGPSActive = true;
        state.isAndroid = false;
        fix(43.5, 10.2);
        SettingObj &settings = SettingObj::getInstance();
        settings.setVote(false);
        settings.setLogin(false);
        LocaleManager::getInstance().setInglese();
        ConstVar::openUrl = [this](const QUrl &url) { opened.append(url); };
        entries = 1;
        unsynced = false;
        saves = 0;
        exits = 0;
    }

    static void fix(double lat, double lon)
    {
        ConstVar::getInstance().setMyLatitudine(lat);
        ConstVar::getInstance().setMyLongitudine(lon);
    }

    MenuView::Dependencies fakes()
    {
        MenuView::Dependencies deps;
        deps.waypointEntries = [this] { return entries; };
        deps.needSync = [this] { return unsynced; };
        deps.saveSettings = [this] { ++saves; };
        deps.exitApplication = [this] { ++exits; };
        return deps;
    }

    // A new menu on top of the stack, its activation steps run.
    MenuView *openMenu(ScreenStack &on)
    {
        on.push(QStringLiteral("MenuView"));
        return qobject_cast<MenuView *>(on.current());
    }
    MenuView *openMenu() { return openMenu(stack); }

    static QString text(const char *key) { return LocaleManager::getInstance().getString(QString::fromLatin1(key)); }

    ScreenStack stack;
    QList<QUrl> opened;
    int entries = 1;
    bool unsynced = false;
    int saves = 0;
    int exits = 0;
};

} // namespace

TEST_F(MenuViewTest, ActivationPanels)
{
    enum Fix { Fixed, NoFix, GpsOff };
    const struct {
        const char *name;
        int entries;
        bool unsynced;
        bool login;
        bool vote;
        Fix fix;
        bool ratePanel;
        const char *messageTitle; // nullptr: message panel hidden
    } cases[] = {
        {"no fix yet: GPS reminder", 1, false, false, false, NoFix, false, "MAPVIEW_WARNING"},
        {"location off at 0,0", 1, false, false, false, GpsOff, false, "MAPVIEW_WARNING"},
        {"fixed, nothing to say", 1, false, false, false, Fixed, false, nullptr},
        {"two waypoints: no rate prompt", 3, false, true, false, Fixed, false, nullptr},
        {"three waypoints: rate prompt", 4, false, true, false, Fixed, true, nullptr},
        {"already voted", 4, false, true, true, Fixed, false, nullptr},
        {"unsynced, logged out: account reminder", 2, true, false, false, Fixed, false, "MENUVIEW_ACTIVE_YOUR_ACCOUNT"},
        {"unsynced but logged in", 2, true, true, false, Fixed, false, nullptr},
        {"only the placeholder", 1, true, false, false, Fixed, false, nullptr},
        {"rate prompt keeps the account reminder back", 4, true, false, false, Fixed, true, nullptr},
        {"GPS reminder wins over the account reminder", 2, true, false, false, NoFix, false, "MAPVIEW_WARNING"},
        {"rate prompt and GPS reminder together", 4, false, false, false, NoFix, true, "MAPVIEW_WARNING"},
    };
    for (const auto &c : cases) {
        reset();
        entries = c.entries;
        unsynced = c.unsynced;
        SettingObj::getInstance().setLogin(c.login);
        SettingObj::getInstance().setVote(c.vote);
        if (c.fix == NoFix)
            fix(ConstVar::myLatitudineConst, ConstVar::myLongitudineConst);
        if (c.fix == GpsOff) {
            fix(0, 0);
            ConstVar::getInstance().isGPSActive = false;
        }
        MenuView *menu = openMenu();
        EXPECT_EQ(menu->alert2()->isVisible(), c.ratePanel) << c.name;
        if (c.ratePanel) {
            EXPECT_EQ(menu->alert2()->Title(), text("MENUVIEW_RATE")) << c.name;
        }
        EXPECT_EQ(menu->alert()->isVisible(), c.messageTitle != nullptr) << c.name;
        if (c.messageTitle) {
            EXPECT_EQ(menu->alert()->Title(), text(c.messageTitle)) << c.name;
        }
        EXPECT_TRUE(menu->resetScaleVisible()) << c.name;
    }
}

TEST_F(MenuViewTest, RemindersShowOncePerRun)
{
    fix(ConstVar::myLatitudineConst, ConstVar::myLongitudineConst);
    EXPECT_EQ(openMenu()->alert()->Message(), text("MENUVIEW_GPSMUTE"));
    EXPECT_FALSE(openMenu()->alert()->isVisible());

    fix(43.5, 10.2);
    entries = 2;
    unsynced = true;
    EXPECT_EQ(openMenu()->alert()->Title(), text("MENUVIEW_ACTIVE_YOUR_ACCOUNT"));
    EXPECT_FALSE(openMenu()->alert()->isVisible());
}

TEST_F(MenuViewTest, RatePromptAnswers)
{
    entries = 4;
    SettingObj::getInstance().setLogin(true);
    MenuView *menu = openMenu();
    menu->notNow();
    EXPECT_FALSE(menu->alert2()->isVisible());
    EXPECT_EQ(saves, 0);
    EXPECT_FALSE(openMenu()->alert2()->isVisible()) << "not now silences it for this run";

    reset();
    entries = 4;
    SettingObj::getInstance().setLogin(true);
    ConstVar::getInstance().isAndroid = true;
    MenuView *rated = openMenu();
    rated->rate();
    EXPECT_TRUE(SettingObj::getInstance().vote());
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(rated->alert2()->isVisible());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].path(), QStringLiteral("/store/apps/details"));
    EXPECT_EQ(QUrlQuery(opened[0]).queryItemValue(QStringLiteral("id")), BuildConfig::value(QStringLiteral("STORE_APP_ID")));
    ConstVar::getInstance().isVotingNow = true;
    EXPECT_FALSE(openMenu()->alert2()->isVisible()) << "a vote silences it for good";
}

TEST_F(MenuViewTest, StoreRatingPageOutsideAndroid)
{
    const QUrl page = MenuView::storeRatingPage(false);
    EXPECT_EQ(page.path(), QStringLiteral("/WebObjects/MZStore.woa/wa/viewContentsUserReviews"));
    EXPECT_EQ(page.query(), QStringLiteral("type=Purple+Software&id=") + BuildConfig::value(QStringLiteral("STORE_NUMERIC_ID")));
}

TEST_F(MenuViewTest, TilesPushTheirScreens)
{
    const struct {
        void (MenuView::*tap)();
        const char *screen;
        bool fromMenu;
    } cases[] = {
        {&MenuView::addButton, "AddPointRouteView", false},
        {&MenuView::navigateButton, "WayPointsView", false},
        {&MenuView::syncButton, "SyncView", false},
        {&MenuView::mapsButton, "MapView", true},
        {&MenuView::image1_clickHandler, "ImageView", false},
        {&MenuView::profileButton, "ProfileView", false},
        {&MenuView::settingsButton, "SettingView", false},
        {&MenuView::groupButton, "GroupMenuView", false},
        {&MenuView::preloadMap, "PreLoadMapView", true},
        {&MenuView::morseButton, "MorseView", false},
        {&MenuView::ports, "PortsWayPointView", false},
        {&MenuView::anchorAlert, "AnchorView", false},
        {&MenuView::moonClickHandler, "MoonView", false},
    };
    for (const auto &c : cases) {
        ScreenStack fresh;
        (openMenu(fresh)->*c.tap)();
        // Screens not built yet open as the stand-in, under their own name.
        ASSERT_NE(fresh.current(), nullptr) << c.screen;
        EXPECT_EQ(fresh.names(), (QStringList{"MenuView", c.screen}));
        QObject *data = fresh.current()->dataObject();
        if (c.fromMenu) {
            ASSERT_NE(data, nullptr) << c.screen;
            EXPECT_EQ(data->property("from").toString(), QStringLiteral("MENU")) << c.screen;
        } else {
            EXPECT_EQ(data, nullptr) << c.screen;
        }
    }
    // Each opening of the chart hands over a new object.
    openMenu()->mapsButton();
    QObject *first = stack.current()->dataObject();
    openMenu()->mapsButton();
    EXPECT_NE(stack.current()->dataObject(), first);
}

TEST_F(MenuViewTest, MailManualExitAndResetScale)
{
    MenuView *menu = openMenu();
    menu->mail();
    menu->goToManual();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].toString(), QStringLiteral("mailto:") + BuildConfig::value(QStringLiteral("CONTACT_MAIL")));
    EXPECT_TRUE(opened[1].toString().endsWith(QStringLiteral("/usermanual/?app")));
    EXPECT_EQ(stack.current(), menu);

    menu->exitApplication();
    EXPECT_EQ(exits, 1);

    SettingObj::getInstance().setScaleView(1);
    menu->resetScale();
    EXPECT_EQ(saves, 1) << "saves even when the scale is already 1";
    SettingObj::getInstance().setScaleView(1.7);
    menu->resetScale();
    EXPECT_EQ(SettingObj::getInstance().scaleView(), 1);
    EXPECT_EQ(saves, 2);
}

TEST_F(MenuViewTest, RendersTilesAndPanelsInTwoLanguages)
{
    registerStorageQmlTypes();
    registerComponentQmlTypes();
    entries = 4;
    fix(ConstVar::myLatitudineConst, ConstVar::myLongitudineConst);
    for (const char *code : {"en_US", "it_IT"}) {
        LocaleManager::getInstance().setLanguage(QString::fromLatin1(code));
        QmlRender r(QmlRender::AppWindow{});
        openMenu(r.stack());
        ASSERT_TRUE(r.ready()) << r.errors().join('\n').toStdString();
        EXPECT_TRUE(r.find(QStringLiteral("alert"))->isVisible());
        EXPECT_TRUE(r.find(QStringLiteral("alert2"))->isVisible());
        EXPECT_EQ(r.find(QStringLiteral("alertTitle2"))->property("text").toString(), text("MENUVIEW_RATE"));
        EXPECT_EQ(r.find(QStringLiteral("actionBarTitle"))->property("text").toString(), text("MENUVIEW_TITLE"));
        EXPECT_TRUE(r.find(QStringLiteral("resetScale"))->isVisible());
        for (int i = 1; i <= 16; ++i)
            EXPECT_NE(r.find(QStringLiteral("menu%1").arg(i)), nullptr) << i;
        EXPECT_GT(QmlRender::colourCount(r.grab()), 50);
        QMetaObject::invokeMethod(r.find(QStringLiteral("notNowButton")), "clicked");
        EXPECT_FALSE(r.find(QStringLiteral("alert2"))->isVisible());
        QMetaObject::invokeMethod(r.find(QStringLiteral("menu2")), "clicked");
        EXPECT_EQ(r.stack().current()->screenName(), QStringLiteral("WayPointsView"));
        EXPECT_TRUE(r.errors().isEmpty()) << r.errors().join('\n').toStdString();
        ConstVar::getInstance().isVotingNow = true;
        ConstVar::getInstance().remberActiveGPS = true;
    }
    LocaleManager::getInstance().setInglese();
}

TEST_F(MenuViewTest, ByDefaultReadsTheWaypointStore)
{
    ScreenRegistry::add<MenuView>(QStringLiteral("MenuView"));
    WayPointsOBJ &store = WayPointsOBJ::getInstance();
    store.removeWayPointAll();
    store.load();
    SettingObj::getInstance().setLogin(true);
    EXPECT_FALSE(openMenu()->alert2()->isVisible()) << "the placeholder alone";

    for (const char *name : {"A", "B", "C"})
        store.addWayPoint(std::make_shared<WayPoint>(QString::fromLatin1(name), QStringLiteral("43"),
                                                     QStringLiteral("10"), QString(), QStringLiteral("false")));
    EXPECT_TRUE(openMenu()->alert2()->isVisible());
}
