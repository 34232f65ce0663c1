/*
 * Tests the menu screen against fake device services: which panels it raises when it opens, what
 * its panel buttons store, and which screen and data each tile hands to the stack. The menu takes
 * its input from process-wide singletons (run flags, settings, waypoint store, language), so a
 * test first sets that state, then pushes a menu and looks at the result. Opening a menu can use
 * up the once-per-run flags, which is why cases that follow one another call reset() or set the
 * flags again by hand. One test also loads the real layout and presses its controls.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QUrlQuery>

#include "fixtures/FakeServices.h"
#include "fixtures/QmlRender.h"
#include "utility/BuildConfig.h"
#include "utility/ConstVar.h"
#include "utility/LocaleManager.h"
#include "utility/SettingObj.h"
#include "utility/WayPointsOBJ.h"
#include "views/MenuView.h"
#include "views/ScreenOrigin.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"

namespace {

// A fresh run of the app as the menu sees it: the device layers are fakes,
// the waypoint store is filled to the case's entries.
class MenuViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerScreens();
        // Screens the tiles open may call the server: a refused loopback port.
        BuildConfig::setValue(QStringLiteral("SERVER_BASE"), QStringLiteral("http://127.0.0.1:1"));
        reset();
    }

    // Arms the once-per-run flags again and leaves a state in which a new menu has nothing to say:
    // a position, logged out, no vote, English, and the placeholder as the single waypoint. It is
    // separate from SetUp() so that tests can call it between cases, since the singletons outlive
    // a single menu.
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
        // Emptied so that a test which calls reset() halfway can count opened pages from zero and
        // read its own page at index 0.
        fakes.opener->opened.clear();
        fill(1, false);
    }

    // The "ADDPOINT" placeholder and entries - 1 points, one of them not
    // uploaded when unsynced.
    static void fill(int entries, bool unsynced)
    {
        // Trims from the back to one entry, so the first entry survives as the placeholder, then
        // adds points up to the wanted size. For fill(4, true) the size runs 1, 2, 3, and P1, P2
        // and P3 are added, with P3 marked "false" for not uploaded. fill(1, true) adds nothing,
        // so the unsynced flag has no effect there.
        WayPointsOBJ &store = WayPointsOBJ::getInstance();
        store.removeWayPointAll();
        store.load();
        while (store.waypoints.size() > 1)
            store.removeWayPointObject(*store.waypoints.at(store.waypoints.size() - 1));
        while (int(store.waypoints.size()) < entries) {
            // Worked out before the add: the entry about to be appended is the last one when the
            // size is still one short of the goal.
            const bool last = int(store.waypoints.size()) == entries - 1;
            store.addWayPoint(std::make_shared<WayPoint>(
                QStringLiteral("P%1").arg(store.waypoints.size()), QStringLiteral("43"), QStringLiteral("10"),
                QString(), unsynced && last ? QStringLiteral("false") : QStringLiteral("true")));
        }
    }

    // True when the settings in memory were stored since the mark.
    static void markSettings() { SettingObj::getInstance().setLingua(QStringLiteral("unsaved")); }
    // Relies on markSettings() changing the language in memory without storing it. Loading
    // replaces memory with what is stored, so the mark comes back only if something saved in
    // between. A stored mark stays in the store, so a check that expects false has to come before
    // the step that saves.
    static bool settingsSaved()
    {
        SettingObj &settings = SettingObj::getInstance();
        // The load overwrites the scale as well, so it is carried across by hand and the caller
        // keeps the value it had set.
        const double scale = settings.scaleView();
        settings.loadSetting();
        const bool saved = settings.Lingua() == QLatin1String("unsaved");
        settings.setScaleView(scale);
        settings.setLingua(QStringLiteral("en_US"));
        return saved;
    }

    static void fix(double lat, double lon)
    {
        ConstVar::getInstance().setMyLatitudine(lat);
        ConstVar::getInstance().setMyLongitudine(lon);
    }

    // A new menu on top of the stack, its activation steps run.
    MenuView *openMenu(ScreenStack &on)
    {
        // The push makes the new screen current. The cast gives null if the screen registered
        // under this name is of another type.
        on.push(QStringLiteral("MenuView"));
        return qobject_cast<MenuView *>(on.current());
    }
    MenuView *openMenu() { return openMenu(stack); }

    static QString text(const char *key) { return LocaleManager::getInstance().getString(QString::fromLatin1(key)); }

    FakeServices fakes;
    // A reference into the fake, so the list stays current without copying. It is initialised from
    // fakes and must therefore stay declared after it.
    QList<QUrl> &opened = fakes.opener->opened;
    ScreenStack stack;
};

} // namespace

// Pins down which panel wins. The rate prompt needs three real points (four entries with the
// placeholder) and no earlier vote, whether logged in or not. The GPS reminder can show beside it,
// while the account reminder gives way to either of them.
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
        // Needed in each pass, because a reminder shown by one row would otherwise stay silent for
        // the rows after it.
        reset();
        fill(c.entries, c.unsynced);
        SettingObj::getInstance().setLogin(c.login);
        SettingObj::getInstance().setVote(c.vote);
        // A position equal to these two constants counts as no fix yet. The GpsOff rows use 0,0
        // together with the inactive flag instead.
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

// Opens two menus in a row on unchanged state, so a second panel could only come from a flag that
// was not used up. The GPS and the account reminder have separate flags: the account one still
// shows after the GPS one is spent.
TEST_F(MenuViewTest, RemindersShowOncePerRun)
{
    fix(ConstVar::myLatitudineConst, ConstVar::myLongitudineConst);
    EXPECT_EQ(openMenu()->alert()->Message(), text("MENUVIEW_GPSMUTE"));
    EXPECT_FALSE(openMenu()->alert()->isVisible());

    // A real position and one point that is not uploaded, while logged out, are the conditions of
    // the account reminder.
    fix(43.5, 10.2);
    fill(2, true);
    EXPECT_EQ(openMenu()->alert()->Title(), text("MENUVIEW_ACTIVE_YOUR_ACCOUNT"));
    EXPECT_FALSE(openMenu()->alert()->isVisible());
}

TEST_F(MenuViewTest, RatePromptAnswers)
{
    fill(4, false);
    SettingObj::getInstance().setLogin(true);
    // Marked before the menu opens, so a save made by opening it would be noticed as well as one
    // made by notNow().
    markSettings();
    MenuView *menu = openMenu();
    menu->notNow();
    EXPECT_FALSE(menu->alert2()->isVisible());
    EXPECT_FALSE(settingsSaved());
    EXPECT_FALSE(openMenu()->alert2()->isVisible()) << "not now silences it for this run";

    // Arms the prompt again after notNow() silenced it, and empties the list of opened pages.
    reset();
    fill(4, false);
    SettingObj::getInstance().setLogin(true);
    ConstVar::getInstance().isAndroid = true;
    MenuView *rated = openMenu();
    markSettings();
    rated->rate();
    EXPECT_TRUE(SettingObj::getInstance().vote());
    EXPECT_TRUE(settingsSaved());
    EXPECT_FALSE(rated->alert2()->isVisible());
    // Fatal on purpose: the lines below index into the list.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].path(), QStringLiteral("/store/apps/details"));
    EXPECT_EQ(QUrlQuery(opened[0]).queryItemValue(QStringLiteral("id")),
              BuildConfig::value(QStringLiteral("STORE_APP_ID")));
    // Rating silences the prompt for the run too. With the run flag set again, the stored vote is
    // the one thing left that can keep the panel hidden.
    ConstVar::getInstance().isVotingNow = true;
    EXPECT_FALSE(openMenu()->alert2()->isVisible()) << "a vote silences it for good";
}

TEST_F(MenuViewTest, StoreRatingPageOutsideAndroid)
{
    // The page is built by a static function that takes the platform as an argument, so no menu or
    // run flag is involved. The query is compared as raw text, where the plus sign stays a plus
    // sign.
    const QUrl page = MenuView::storeRatingPage(false);
    EXPECT_EQ(page.path(), QStringLiteral("/WebObjects/MZStore.woa/wa/viewContentsUserReviews"));
    EXPECT_EQ(page.query(),
              QStringLiteral("type=Purple+Software&id=") + BuildConfig::value(QStringLiteral("STORE_NUMERIC_ID")));
}

TEST_F(MenuViewTest, TilesPushTheirScreens)
{
    const struct {
        // A pointer to the tile's handler, so one loop can tap them in turn. The fromMenu rows are
        // the screens that receive a data object saying where they were opened from; the others
        // must receive none.
        void (MenuView::*tap)();
        const char *screen;
        bool fromMenu;
    } cases[] = {
        {&MenuView::addButton, "AddPointRouteView", false},   {&MenuView::navigateButton, "WayPointsView", false},
        {&MenuView::syncButton, "SyncView", false},           {&MenuView::mapsButton, "MapView", true},
        {&MenuView::image1_clickHandler, "ImageView", false}, {&MenuView::profileButton, "ProfileView", false},
        {&MenuView::settingsButton, "SettingView", false},    {&MenuView::groupButton, "GroupMenuView", false},
        {&MenuView::preloadMap, "PreLoadMapView", true},      {&MenuView::morseButton, "MorseView", false},
        {&MenuView::ports, "PortsWayPointView", false},       {&MenuView::anchorAlert, "AnchorView", false},
        {&MenuView::moonClickHandler, "MoonView", false},
    };
    for (const auto &c : cases) {
        // A new stack for each tile, so the list of names can be compared whole: the menu, then
        // the one screen the tile pushed.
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
    // Only the address is kept for the comparison; the object is not read after the second
    // opening.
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
    // Mail and manual go to the opener and push no screen, so the menu stays current.
    EXPECT_EQ(stack.current(), menu);

    menu->exitApplication();
    EXPECT_EQ(fakes.exits, 1);

    // The scale already has its target value, so a save seen here shows that resetScale() stores
    // without checking for a change.
    SettingObj::getInstance().setScaleView(1);
    markSettings();
    menu->resetScale();
    EXPECT_TRUE(settingsSaved()) << "saves even when the scale is already 1";
    SettingObj::getInstance().setScaleView(1.7);
    menu->resetScale();
    EXPECT_EQ(SettingObj::getInstance().scaleView(), 1);
    // Reads the stored settings over those in memory, so the second check proves that the value
    // was saved and not just set.
    SettingObj::getInstance().loadSetting();
    EXPECT_EQ(SettingObj::getInstance().scaleView(), 1);
}

TEST_F(MenuViewTest, RendersTilesAndPanelsInTwoLanguages)
{
    fill(4, false);
    // Four entries and no fix bring up both panels at once, so each pass can check them together.
    fix(ConstVar::myLatitudineConst, ConstVar::myLongitudineConst);
    for (const char *code : {"en_US", "it_IT"}) {
        // Chosen before the layout is built, so that its texts are read in this language from the
        // start.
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
        // A blank or failed drawing has few colours, so this bound catches one without comparing
        // pictures.
        EXPECT_GT(QmlRender::colourCount(r.grab()), 50);
        QMetaObject::invokeMethod(r.find(QStringLiteral("notNowButton")), "clicked");
        EXPECT_FALSE(r.find(QStringLiteral("alert2"))->isVisible());
        // The signal is raised on the tile directly, so a panel lying over it does not get in the
        // way.
        QMetaObject::invokeMethod(r.find(QStringLiteral("menu2")), "clicked");
        EXPECT_EQ(r.stack().current()->screenName(), QStringLiteral("WayPointsView"));
        EXPECT_TRUE(r.errors().isEmpty()) << r.errors().join('\n').toStdString();
        // The pass has spent both flags, through notNow() and the shown reminder. Without this the
        // second language would find the panels hidden.
        ConstVar::getInstance().isVotingNow = true;
        ConstVar::getInstance().remberActiveGPS = true;
    }
    LocaleManager::getInstance().setInglese();
}

TEST_F(MenuViewTest, ReadsTheWaypointStore)
{
    // Fills the store with its own calls instead of fill(), so the prompt is seen to follow the
    // store itself. Being logged in keeps the account reminder out, as these points are not
    // uploaded.
    WayPointsOBJ &store = WayPointsOBJ::getInstance();
    store.removeWayPointAll();
    store.load();
    SettingObj::getInstance().setLogin(true);
    EXPECT_FALSE(openMenu()->alert2()->isVisible()) << "the placeholder alone";

    for (const char *name : {"A", "B", "C"})
        store.addWayPoint(std::make_shared<WayPoint>(QString::fromLatin1(name), QStringLiteral("43"),
                                                     QStringLiteral("10"), QString(), QStringLiteral("false")));
    // Placeholder and three points make four entries. The first menu showed no prompt and so left
    // the run flag armed for this one.
    EXPECT_TRUE(openMenu()->alert2()->isVisible());
}
