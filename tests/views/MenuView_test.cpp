#include <gtest/gtest.h>

#include <QQuickItem>
#include <QUrlQuery>
#include <QVariantMap>

#include "components/ComponentQmlTypes.h"
#include "fixtures/FakeNavigator.h"
#include "fixtures/QmlRender.h"
#include "utility/BuildConfig.h"
#include "utility/ConstVar.h"
#include "utility/LocaleManager.h"
#include "utility/SettingObj.h"
#include "utility/WayPointsOBJ.h"
#include "views/MenuView.h"

namespace {

// A fresh run of the app as the menu sees it, with a fake waypoint store.
class MenuViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ConstVar &state = ConstVar::getInstance();
        state.isVotingNow = true;
        state.remberActiveGPS = true;
        state.remberActiveAccount = true;
        state.isGPSActive = true;
        state.isAndroid = false;
        fix(43.5, 10.2);
        SettingObj &settings = SettingObj::getInstance();
        settings.vote = false;
        settings.login = false;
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

    std::unique_ptr<MenuView> makeMenu()
    {
        MenuView::Dependencies deps;
        deps.waypointEntries = [this] { return entries; };
        deps.needSync = [this] { return unsynced; };
        deps.saveSettings = [this] { ++saves; };
        deps.exitApplication = [this] { ++exits; };
        auto menu = std::make_unique<MenuView>(deps);
        menu->setNavigator(&nav);
        return menu;
    }

    static QString text(const char *key) { return LocaleManager::getInstance().getString(QString::fromLatin1(key)); }

    FakeNavigator nav;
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
        SetUp();
        entries = c.entries;
        unsynced = c.unsynced;
        SettingObj::getInstance().login = c.login;
        SettingObj::getInstance().vote = c.vote;
        if (c.fix == NoFix)
            fix(ConstVar::myLatitudineConst, ConstVar::myLongitudineConst);
        if (c.fix == GpsOff) {
            fix(0, 0);
            ConstVar::getInstance().isGPSActive = false;
        }
        auto menu = makeMenu();
        menu->shown();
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
    auto first = makeMenu();
    first->shown();
    EXPECT_EQ(first->alert()->Message(), text("MENUVIEW_GPSMUTE"));
    EXPECT_FALSE(makeMenu()->alert()->isVisible());
    auto second = makeMenu();
    second->shown();
    EXPECT_FALSE(second->alert()->isVisible());

    fix(43.5, 10.2);
    entries = 2;
    unsynced = true;
    auto third = makeMenu();
    third->shown();
    EXPECT_EQ(third->alert()->Title(), text("MENUVIEW_ACTIVE_YOUR_ACCOUNT"));
    auto fourth = makeMenu();
    fourth->shown();
    EXPECT_FALSE(fourth->alert()->isVisible());
}

TEST_F(MenuViewTest, RatePromptAnswers)
{
    entries = 4;
    SettingObj::getInstance().login = true;
    auto menu = makeMenu();
    menu->shown();
    menu->notNow();
    EXPECT_FALSE(menu->alert2()->isVisible());
    EXPECT_EQ(saves, 0);
    auto again = makeMenu();
    again->shown();
    EXPECT_FALSE(again->alert2()->isVisible()) << "not now silences it for this run";

    SetUp();
    entries = 4;
    SettingObj::getInstance().login = true;
    ConstVar::getInstance().isAndroid = true;
    auto rated = makeMenu();
    rated->shown();
    rated->rate();
    EXPECT_TRUE(SettingObj::getInstance().vote);
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(rated->alert2()->isVisible());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].path(), QStringLiteral("/store/apps/details"));
    EXPECT_EQ(QUrlQuery(opened[0]).queryItemValue(QStringLiteral("id")), BuildConfig::value(QStringLiteral("STORE_APP_ID")));
    ConstVar::getInstance().isVotingNow = true;
    auto later = makeMenu();
    later->shown();
    EXPECT_FALSE(later->alert2()->isVisible()) << "a vote silences it for good";
}

TEST_F(MenuViewTest, StoreRatingPageOutsideAndroid)
{
    const QUrl page = MenuView::storeRatingPage(false);
    EXPECT_EQ(page.path(), QStringLiteral("/WebObjects/MZStore.woa/wa/viewContentsUserReviews"));
    EXPECT_EQ(page.query(), QStringLiteral("type=Purple+Software&id=") + BuildConfig::value(QStringLiteral("STORE_NUMERIC_ID")));
}

TEST_F(MenuViewTest, TilesPushTheirScreens)
{
    const QVariant none;
    const QVariant fromMenu = QVariantMap{{QStringLiteral("from"), QStringLiteral("MENU")}};
    const struct {
        void (MenuView::*tap)();
        const char *screen;
        QVariant data;
    } cases[] = {
        {&MenuView::addButton, "AddPointRouteView", none},
        {&MenuView::navigateButton, "WayPointsView", none},
        {&MenuView::syncButton, "SyncView", none},
        {&MenuView::mapsButton, "MapView", fromMenu},
        {&MenuView::image1_clickHandler, "ImageView", none},
        {&MenuView::profileButton, "ProfileView", none},
        {&MenuView::settingsButton, "SettingView", none},
        {&MenuView::groupButton, "GroupMenuView", none},
        {&MenuView::preloadMap, "PreLoadMapView", fromMenu},
        {&MenuView::morseButton, "MorseView", none},
        {&MenuView::ports, "PortsWayPointView", none},
        {&MenuView::anchorAlert, "AnchorView", none},
        {&MenuView::moonClickHandler, "MoonView", none},
    };
    auto menu = makeMenu();
    for (const auto &c : cases) {
        nav.pushes.clear();
        (menu.get()->*c.tap)();
        ASSERT_EQ(nav.pushes.size(), 1) << c.screen;
        EXPECT_EQ(nav.pushes[0].screen, QString::fromLatin1(c.screen));
        EXPECT_EQ(nav.pushes[0].data, c.data) << c.screen;
    }
    // Each opening of the chart hands over a new object.
    nav.pushes.clear();
    menu->mapsButton();
    menu->mapsButton();
    EXPECT_EQ(nav.pushes[0].data, nav.pushes[1].data);
}

TEST_F(MenuViewTest, MailManualExitAndResetScale)
{
    auto menu = makeMenu();
    menu->mail();
    menu->goToManual();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].toString(), QStringLiteral("mailto:") + BuildConfig::value(QStringLiteral("CONTACT_MAIL")));
    EXPECT_TRUE(opened[1].toString().endsWith(QStringLiteral("/usermanual/?app")));
    EXPECT_TRUE(nav.pushes.isEmpty());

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
    registerComponentQmlTypes();
    entries = 4;
    fix(ConstVar::myLatitudineConst, ConstVar::myLongitudineConst);
    for (const char *code : {"en_US", "it_IT"}) {
        LocaleManager::getInstance().setLanguage(QString::fromLatin1(code));
        auto menu = makeMenu();
        menu->shown();
        QmlRender r(QStringLiteral("qrc:/Corvale/views/MenuView.qml"),
                    {{QStringLiteral("view"), QVariant::fromValue<QObject *>(menu.get())}});
        ASSERT_TRUE(r.ready()) << r.errors().join('\n').toStdString();
        EXPECT_TRUE(r.find(QStringLiteral("alert"))->isVisible());
        EXPECT_TRUE(r.find(QStringLiteral("alert2"))->isVisible());
        EXPECT_EQ(r.find(QStringLiteral("alertTitle2"))->property("text").toString(), text("MENUVIEW_RATE"));
        EXPECT_EQ(r.root()->property("title").toString(), text("MENUVIEW_TITLE"));
        EXPECT_GT(QmlRender::colourCount(r.grab()), 50);
        QMetaObject::invokeMethod(r.find(QStringLiteral("notNowButton")), "clicked");
        EXPECT_FALSE(r.find(QStringLiteral("alert2"))->isVisible());
        ConstVar::getInstance().isVotingNow = true;
        ConstVar::getInstance().remberActiveGPS = true;
    }
    LocaleManager::getInstance().setInglese();
}

TEST_F(MenuViewTest, ByDefaultReadsTheWaypointStore)
{
    WayPointsOBJ &store = WayPointsOBJ::getInstance();
    store.removeWayPointAll();
    store.load();
    SettingObj::getInstance().login = true;
    MenuView placeholderOnly;
    placeholderOnly.shown();
    EXPECT_FALSE(placeholderOnly.alert2()->isVisible());

    for (const char *name : {"A", "B", "C"})
        store.addWayPoint(std::make_shared<WayPoint>(QString::fromLatin1(name), QStringLiteral("43"),
                                                     QStringLiteral("10"), QString(), QStringLiteral("false")));
    MenuView threeStored;
    threeStored.shown();
    EXPECT_TRUE(threeStored.alert2()->isVisible());
}
