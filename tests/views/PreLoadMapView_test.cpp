/*
 * Takes the area download screen from drawing a rectangle through analysis, confirmation and
 * download to stopping, resuming and restarting, with tiles served from loopback. The analysis
 * turns the drawn area into an ordered tile list, the confirmation panel offers that list, and
 * startDownload begins a run over it, which the tests tick by hand. The saved resume point, an
 * area plus a position in its list, ties the stop, resume and restart tests together. Settings,
 * resume point, tile store and online flag outlive a screen, so the fixture and the tests set or
 * restore them. The restart runs this same program as a second process on the first one's folders.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <limits>
#include <memory>

#include "components/MapProjection.h"
#include "components/OfflineTiledMapServiceLayer.h"
#include "controllers/NetworkChangeController.h"
#include "customThread/MapAnalyzeRunnable.h"
#include "database/OfflineDatabasePath.h"
#include "database/PictureTile.h"
#include "database/SQLMapsOffLine.h"
#include "fixtures/FakeServices.h"
#include "fixtures/LoopbackTileServer.h"
#include "fixtures/MapFrameWorld.h"
#include "fixtures/QmlRender.h"
#include "model/Model.h"
#include "model/OrderedTileMap.h"
#include "module/WayPoint.h"
#include "platform/device/StoragePaths.h"
#include "platform/webmap/DrawTool.h"
#include "platform/webmap/GraphicsLayer.h"
#include "platform/webmap/WebMap.h"
#include "utility/AreaTileAddress.h"
#include "utility/BuildConfig.h"
#include "utility/ConstVar.h"
#include "utility/FacebookUtils.h"
#include "utility/FileUtils.h"
#include "utility/LocaleManager.h"
#include "utility/MapDownloadResumeOBJ.h"
#include "utility/MapUtils.h"
#include "utility/SettingObj.h"
#include "utility/WayPointsOBJ.h"
#include "views/AddWaypointView.h"
#include "views/MenuView.h"
#include "views/PreLoadMapView.h"
#include "views/ScreenOrigin.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"

namespace {

// The limit of a single wait, not a delay: a wait returns as soon as its condition holds.
constexpr int WaitMs = 20000;
// The environment variable through which the first process hands its two folders to the second.
// Without it the second-start test skips itself.
const QString folderVariable = QStringLiteral("CORVALE_PRELOAD_SECOND_START");

// Expected texts are looked up by key, so the tests check which message is shown and not how it is
// worded.
QString text(const char *key)
{
    return LocaleManager::getInstance().getString(QString::fromLatin1(key));
}

// Takes latitude first, while the map point wants x, the longitude, first. The result is
// dereferenced without a test, so pass only positions that can be projected.
QPointF spherical(double lat, double lon)
{
    return *MapProjection::toMap({lon, lat}, false);
}

// The Ligurian Sea, some 300 km across: a few dozen tiles down to level 9.
MapExtent gulf()
{
    // The extent is in projected map units, as drawEnd takes it, not in degrees.
    const QPointF sw = spherical(42.6, 7.6);
    const QPointF ne = spherical(44.6, 10.6);
    return MapExtent(sw.x(), sw.y(), ne.x(), ne.y());
}

// The key under which the offline store files the tile.
QString keyOf(const Tile &tile)
{
    return AreaTileAddress::downloadItem(tile, MapUtils::WORLDMAP).path();
}

// The path of the tile's URL, by which the loopback server counts requests and slows single tiles.
// It serves another purpose than the store key above, so the two are not to be swapped.
QString pathOf(const Tile &tile)
{
    return AreaTileAddress::downloadItem(tile, MapUtils::WORLDMAP).urlRequest.url().path();
}

bool storedTile(const Tile &tile)
{
    // Tells only that the store has an entry for the tile, not that its bytes are right.
    return SQLMapsOffLine::getInstance().loadMaps(keyOf(tile)).has_value();
}

// Reads the stored point back into the singleton, so unsaved changes there are lost and the caller
// sees what a new start would see. The result is the singleton itself, not a snapshot.
MapDownloadResumeOBJ &savedResume()
{
    MapDownloadResumeOBJ &resume = MapDownloadResumeOBJ::getInstance();
    resume.load();
    return resume;
}

// Draws, analyses and confirms as a user would, up to the confirmation.
bool analysed(PreLoadMapView &view, const MapExtent &area)
{
    // Hands the area over directly instead of going through the draw tool. The result is false if
    // no confirmation appears in time, for example because the analysis was refused.
    view.drawEnd(area);
    view.botPreLoad_clickHandler();
    return QTest::qWaitFor([&] { return view.alert2()->isVisible(); }, WaitMs);
}

// The run's ticks without their 2 s and 25 ms waits, until it ends.
bool runToEnd(PreLoadMapView &view)
{
    // The spy has to exist before the tick, because a run can end inside that call. The count is
    // looked at first since wait() only notices a signal emitted after it starts.
    QSignalSpy ended(view.run(), &AreaDownloadEngine::ended);
    view.run()->exectureDownload();
    return ended.count() > 0 || ended.wait(WaitMs);
}

// A new user on the download screen, opened from the main menu: online on
// the world imagery from loopback, Wi-Fi, the offline store empty, no resume
// point, a depth of 10 levels, 1 GB free.
class PreLoadMapViewTest : public ::testing::Test
{
protected:
    // Leaves a known state in the singletons, whatever the test before did to them. The settings
    // are also saved, because some tests read them back from storage.
    void SetUp() override
    {
        registerScreens();
        ASSERT_TRUE(world.start());
        SettingObj &s = SettingObj::getInstance();
        s.setZoomDownload(10);
        s.setDownloadphoneconnection(0);
        // Downloads to finish before a social post is due; at 3, tests that finish one or two runs
        // stay clear of it.
        s.setNDownloadMap(3);
        s.saveSetting();
        // Mobile data is switched off above, so without Wi-Fi the analysis would be refused.
        fakes.network->medium = NetworkMonitor::Medium::WiFi;
        MapDownloadResumeOBJ &resume = MapDownloadResumeOBJ::getInstance();
        // A count of 0 means that there is nothing to resume; the saved corners are left as they
        // are.
        resume.count = 0;
        resume.save();
        // The probe reads freeBytes at each call, so a test can change the free space while an
        // analysis is running. It captures the fixture and therefore has to be taken out again in
        // TearDown.
        PreLoadMapView::setFreeSpaceProbe([this](const QString &folder) {
            probedFolders.append(folder);
            return freeBytes;
        });
        // No QML lays the map out here, so it gets a portrait phone's size by hand.
        map.setSize(QSizeF(360, 640));
    }
    void TearDown() override
    {
        // Leaving the download screen comes first, while the probe and the map it may use are
        // still in place.
        stack.push(QStringLiteral("MenuView"));
        PreLoadMapView::setFreeSpaceProbe({});
        // Waits for connection probes under way, so that a late answer does not change the online
        // flag in the next test.
        EXPECT_TRUE(MapFrameWorld::probesAnswered());
    }

    PreLoadMapView *open()
    {
        stack.push(QStringLiteral("PreLoadMapView"), std::make_shared<ScreenOrigin>(ScreenOrigin::Menu));
        auto *view = qobject_cast<PreLoadMapView *>(stack.current());
        // In the app the layout hands its map to the frame; without QML the test has to do it.
        if (view)
            view->frame()->setMyMap(&map);
        return view;
    }

    // The view has three panels: alert shows messages, alert2 the confirmation before a download,
    // and alert3 the warning about mobile data.
    static QString shownTitle(PreLoadMapView &view) { return view.alert()->Title(); }
    static QString shownMessage(PreLoadMapView &view) { return view.alert()->Message(); }

    FakeServices fakes;
    MapFrameWorld world;
    WebMap map;
    ScreenStack stack;
    // Empty stands for free space that cannot be found out.
    std::optional<double> freeBytes = 1e9;
    QStringList probedFolders;
};

} // namespace

TEST_F(PreLoadMapViewTest, OpensOnWorldImageryInsteadOfTheOfflineChartAndOffersAddingOnlyToStoredCharts)
{
    SettingObj &s = SettingObj::getInstance();
    s.setTypeMap(MapUtils::OFFLINE);
    // Saved before the screen opens, so that the reload below can tell a change in memory from one
    // in storage.
    s.saveSetting();
    PreLoadMapView *view = open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(s.typeMap(), MapUtils::WORLDMAP);
    EXPECT_FALSE(view->asbVisible()) << "no offline tile yet";
    s.loadSetting();
    EXPECT_EQ(s.typeMap(), MapUtils::OFFLINE) << "stored with the next save only";

    // One stored tile is enough for the add button. The screen is opened anew, so the store is
    // looked at again.
    SQLMapsOffLine::getInstance().addMaps(pictureTile("kept"), QStringLiteral("l1r0c0"));
    EXPECT_TRUE(open()->asbVisible());
}

TEST_F(PreLoadMapViewTest, PanelsFollowDrawingAnalysisConfirmationAndClearing)
{
    PreLoadMapView *view = open();
    ASSERT_NE(view, nullptr);
    // The new-map button switches the tool on, and a second press off again.
    view->tbb_clickHandler();
    EXPECT_TRUE(view->isDrawArea());
    EXPECT_FALSE(view->addToMap());
    view->tbb_clickHandler();
    EXPECT_FALSE(view->isDrawArea());

    // A drag draws the rectangle: its diagonal in miles, the analyse and clear buttons.
    view->asb_clickHandler();
    EXPECT_TRUE(view->addToMap());
    const QPointF sw = spherical(45, 10);
    const double milesPerDegree = 69.09;
    // Ten miles due north are 10 / 69.09, about 0.145 degrees of latitude.
    const QPointF ne = spherical(45 + 10 / milesPerDegree, 10);
    view->myDrawTool()->begin(sw);
    // The one unit added to x keeps the rectangle from having no width, and is too small to show
    // in the length of the diagonal.
    view->myDrawTool()->finish({ne.x() + 1, ne.y()}, true);
    EXPECT_FALSE(view->isDrawArea());
    ASSERT_TRUE(view->geometry());
    EXPECT_TRUE(view->dinstanceSelected().endsWith(QStringLiteral(" miles")));
    // Chopping the 6 characters of " miles" leaves the number.
    EXPECT_NEAR(view->dinstanceSelected().chopped(6).toDouble(), 10, 0.02);
    EXPECT_TRUE(view->botPreLoadVisible());
    EXPECT_TRUE(view->botClearVisible());
    EXPECT_EQ(view->mySelectGraphicsLayer()->count(), 1);

    // The analysis: busy, its stop button, its message; then the confirmation.
    view->botPreLoad_clickHandler();
    // Read straight after the click, before the event loop lets the analysis get to its end.
    EXPECT_TRUE(view->loading());
    EXPECT_TRUE(view->botStopDVisible());
    EXPECT_FALSE(view->botPreLoadVisible());
    EXPECT_EQ(shownTitle(*view), text("PRELOADMAPVIEW_ANALYIS"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->alert2()->isVisible(); }, WaitMs));
    EXPECT_FALSE(view->loading());
    EXPECT_FALSE(view->botStopDVisible());
    EXPECT_FALSE(view->alert()->isVisible());
    const auto *job = view->runnable();
    ASSERT_NE(job, nullptr);
    EXPECT_GT(job->getMap().size(), 10);
    EXPECT_EQ(view->alert2()->Title(), text("PRELOADMAPVIEW_START"));
    // The free space in the text is the 1e9 bytes that the fixture's probe returns.
    EXPECT_EQ(view->alert2()->Message(),
              text("PRELOADMAPVIEW_NEED") + " " + job->getDimensionArchive() + " " + text("PRELOADMAPVIEW_FREE") + " "
                  + FileUtils::getInstance().bytesToString(1e9) + " , " + text("PRELOADMAPVIEW_OFFLINE"));

    // Cancel: the panel goes with the selection.
    view->cancelDownload();
    EXPECT_FALSE(view->alert2()->isVisible());
    EXPECT_EQ(view->mySelectGraphicsLayer()->count(), 0);
    EXPECT_TRUE(view->dinstanceSelected().isEmpty());
    EXPECT_FALSE(view->botClearVisible());

    // Stop analysis right after starting it: the tiles of the slices run so far are offered.
    view->drawEnd(gulf());
    view->botPreLoad_clickHandler();
    view->botStopD_clickHandler();
    EXPECT_FALSE(view->loading());
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->alert2()->isVisible(); }, WaitMs));
    // A stopped analysis counts as complete although its list is cut short; otherwise
    // startDownload would refuse the list that has just been offered.
    EXPECT_TRUE(view->runnable()->isComplete());
}

TEST_F(PreLoadMapViewTest, ToolsCentreToggleTheInstrumentsAndOpenTheHelpVideo)
{
    PreLoadMapView *view = open();
    ASSERT_NE(view, nullptr);
    // Opened before each button, because a press on a tool is also meant to close the tool panel.
    view->frame()->setToolCOOpen(true);
    view->centreButton();
    EXPECT_EQ(map.level(), 11);
    EXPECT_FALSE(view->frame()->toolCOOpen());
    view->frame()->setToolCOOpen(true);
    view->instrumentsButton();
    EXPECT_FALSE(view->groupDirectionVisible());
    EXPECT_FALSE(view->groupSpeedVisible());
    EXPECT_FALSE(view->frame()->toolCOOpen());
    view->instrumentsButton();
    EXPECT_TRUE(view->groupDirectionVisible());
    view->helpYouTube_clickHandler();
    ASSERT_EQ(fakes.opener->opened.size(), 1);
    EXPECT_EQ(fakes.opener->opened.first().toString(), BuildConfig::value(QStringLiteral("HELP_VIDEO_DOWNLOAD")));
    // The rose turns to minus the heading.
    const QString east = QStringLiteral("90");
    ConstVar::getInstance().applyFix(&east, 45, 10, 0);
    // The rose may reach the angle by any number of whole turns. For -90 the sum is 630, which
    // leaves 270 after division by 360, the same as for a turn to 270.
    EXPECT_DOUBLE_EQ(std::fmod(view->bussola()->turnTo() + 720, 360), 270);
    EXPECT_EQ(view->frame()->directionLabel(), QStringLiteral("90°"));

    // Tap-to-add hides the analyse and clear buttons of a drawn area.
    view->drawEnd(gulf());
    view->frame()->addPoinOnMap_clickHandler();
    EXPECT_FALSE(view->botPreLoadVisible());
    EXPECT_FALSE(view->botClearVisible());
    // A second press switches tap-to-add off again before the marker is tried.
    view->frame()->addPoinOnMap_clickHandler();

    // A saved waypoint's marker opens its editor with the record itself, tagged for the chart.
    WayPointsOBJ &store = WayPointsOBJ::getInstance();
    store.addWayPoint(std::make_shared<WayPoint>(QStringLiteral("Buoy"), QStringLiteral("44"), QStringLiteral("9")));
    // A marker click reports only an index into the waypoint list, and the waypoint just added is
    // the last one.
    const int index = int(store.waypoints.size()) - 1;
    const WayPointPtr buoy = store.waypoints.at(index);
    emit view->frame()->waypointMarkerClicked(index);
    auto *editor = qobject_cast<AddWaypointView *>(stack.current());
    ASSERT_NE(editor, nullptr);
    // The editor has to hold the stored object, not a copy, or its changes would miss the list.
    EXPECT_EQ(editor->waypoint(), buoy.get());
    EXPECT_EQ(buoy->view(), QStringLiteral("MapView"));
    // The waypoint store is shared by the tests of this process.
    store.removeWayPointAll();
}

TEST_F(PreLoadMapViewTest, EstimateIsWeighedAgainstTheFreeSpaceOfTheOfflineStoresVolume)
{
    PreLoadMapView *view = open();
    ASSERT_NE(view, nullptr);
    const struct {
        std::optional<double> free;
        QString folder; // of the offline store, relative to documents; "" for app storage
        bool confirmed;
    } cases[] = {
        {1e9, QString(), true},
        {10, QString(), false}, // far too little: the analysis stops as too large
        {std::nullopt, QStringLiteral("charts"), true}, // unknown: no test
        {1e9, QStringLiteral("charts"), true},
    };
    for (const auto &c : cases) {
        // The setting moves the offline store to another folder, and the free space has to be
        // asked for there.
        SettingObj::getInstance().setPathOfflineMap(c.folder);
        freeBytes = c.free;
        probedFolders.clear();
        view->drawEnd(gulf());
        view->botPreLoad_clickHandler();
        // Waits for the end of the busy state rather than for the confirmation, which a refused
        // analysis does not show.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !view->loading(); }, WaitMs));
        EXPECT_EQ(view->alert2()->isVisible(), c.confirmed) << c.folder.toStdString();
        if (!c.confirmed) {
            EXPECT_EQ(shownMessage(*view), text("PRELOADMAPVIEW_DISK"));
            EXPECT_FALSE(view->botStopDVisible());
            EXPECT_EQ(view->mySelectGraphicsLayer()->count(), 0);
        }
        // Without this the loop below would pass even if the free space had not been asked for at
        // all.
        ASSERT_FALSE(probedFolders.isEmpty());
        for (const QString &folder : probedFolders)
            EXPECT_EQ(folder, QFileInfo(OfflineDatabasePath::current()).absolutePath()) << c.folder.toStdString();
        view->cancelDownload();
    }
    SettingObj::getInstance().setPathOfflineMap(QString());

    // Enough for the list as it grows, not for the estimate checked at its end.
    freeBytes = 1e9;
    view->drawEnd(gulf());
    view->botPreLoad_clickHandler();
    // Changed after the click, so the start still saw 1e9 bytes while later probes get 4000.
    freeBytes = 4000;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->loading(); }, WaitMs));
    EXPECT_FALSE(view->alert2()->isVisible());
    EXPECT_EQ(shownMessage(*view), text("PRELOADMAPVIEW_DISK"));
}

TEST_F(PreLoadMapViewTest, AnalysisThatFailsHidesItsBusyIndicatorAndSaysSo)
{
    PreLoadMapView *view = open();
    ASSERT_NE(view, nullptr);
    // NaN as the east edge gives an area that cannot be cut into tiles. The analysis has to end
    // with a message instead of leaving the screen busy.
    view->drawEnd(MapExtent(0, 0, std::nan(""), 10));
    view->botPreLoad_clickHandler();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->loading(); }, WaitMs));
    EXPECT_FALSE(view->botStopDVisible());
    EXPECT_FALSE(view->alert2()->isVisible());
    EXPECT_EQ(shownMessage(*view), text("ACTION_FAILED"));
}

TEST_F(PreLoadMapViewTest, MobileDataGuard)
{
    // Mobile data not allowed and no Wi-Fi: the analysis is refused.
    fakes.network->medium = NetworkMonitor::Medium::Cellular;
    PreLoadMapView *view = open();
    ASSERT_NE(view, nullptr);
    view->drawEnd(gulf());
    view->botPreLoad_clickHandler();
    // No thread means that the analysis was refused before it began, not broken off later.
    EXPECT_EQ(view->thread(), nullptr);
    EXPECT_EQ(shownTitle(*view), text("MAPVIEW_WARNING"));
    EXPECT_EQ(shownMessage(*view), text("PRELOADMAPVIEW_WIFI"));
    EXPECT_FALSE(view->loading());
    EXPECT_FALSE(view->botPreLoadVisible());

    // Allowed: drawing and resuming warn each time, and the warning can lead back to the menu.
    SettingObj::getInstance().setDownloadphoneconnection(1);
    // The three buttons are pressed through member pointers, so that each goes through the same
    // checks.
    for (void (PreLoadMapView::*press)() :
         {&PreLoadMapView::tbb_clickHandler, &PreLoadMapView::asb_clickHandler, &PreLoadMapView::rsb_clickHandler}) {
        // Hidden before each press, so a warning left over from the last button cannot pass for a
        // new one.
        view->alert3()->setVisible(false);
        (view->*press)();
        EXPECT_TRUE(view->alert3()->isVisible());
        EXPECT_EQ(view->alert3()->Message(), text("MAPVIEW_3G"));
    }
    view->closeAlert3();
    EXPECT_FALSE(view->alert3()->isVisible());
    ASSERT_TRUE(analysed(*view, gulf())) << "no Wi-Fi needed";
    view->tbb_clickHandler();
    // With the warning open, back leaves the screen for the menu.
    view->backButton();
    EXPECT_EQ(stack.current()->screenName(), QStringLiteral("MenuView"));
}

TEST_F(PreLoadMapViewTest, EndMessagesAndTheSocialPostCountdown)
{
    SettingObj &s = SettingObj::getInstance();
    const QVariantMap session{{QStringLiteral("user"),
                               QVariantMap{{QStringLiteral("id"), QStringLiteral("42")},
                                           {QStringLiteral("first_name"), QStringLiteral("Ada")}}}};
    // A finished download lowers the countdown, 3 to 2. At 0 with a session it posts once and
    // starts again at 5; at 0 without a session it stays at 0 and posts nothing. The offline run
    // finishes no download, so its 2 stays 2.
    const struct {
        int countdown;
        bool session;
        bool offline;
        int countdownAfter;
        int posts;
    } cases[] = {
        {3, true, false, 2, 0},
        {0, true, false, 5, 1},
        {0, false, false, 0, 0},
        {2, true, true, 2, 0}, // nothing stored: a failure, and no finished download
    };
    for (const auto &c : cases) {
        s.setNDownloadMap(c.countdown);
        FacebookUtils::setFbSession(c.session ? session : QVariantMap{});
        fakes.social->posts.clear();
        // The flag is shared, and the last case sets it, so each case begins online.
        Model::instance().setIsOffline(false);
        PreLoadMapView *view = open();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(analysed(*view, gulf()));
        view->startDownload();
        EXPECT_TRUE(view->panelDownloadVisible());
        EXPECT_TRUE(fakes.keepAwake->on);
        // Set only after the start, so that the analysis and the start succeed and just the
        // fetching fails.
        Model::instance().setIsOffline(c.offline);
        ASSERT_TRUE(runToEnd(*view));
        EXPECT_FALSE(view->panelDownloadVisible());
        EXPECT_FALSE(view->loading());
        EXPECT_FALSE(fakes.keepAwake->on);
        EXPECT_TRUE(view->alert()->isVisible());
        if (c.offline) {
            EXPECT_EQ(shownTitle(*view), text("MAPVIEW_WARNING"));
            EXPECT_EQ(shownMessage(*view), text("PRELOADMAPVIEW_FAILED"));
        } else {
            EXPECT_EQ(shownTitle(*view), text("PRELOADMAPVIEW_LOADED"));
            EXPECT_EQ(shownMessage(*view), text("PRELOADMAPVIEW_END"));
        }
        // Reloaded first, so that the stored countdown is compared and not merely the one in
        // memory.
        s.loadSetting();
        EXPECT_EQ(s.nDownloadMap(), c.countdownAfter) << c.countdown << c.session;
        ASSERT_EQ(fakes.social->posts.size(), c.posts);
        if (c.posts) {
            const auto &post = fakes.social->posts.first();
            // The path is made from the session's user id, 42, and the message below begins with
            // the first name.
            EXPECT_EQ(post.path, QStringLiteral("/42/feed"));
            EXPECT_EQ(post.method, QStringLiteral("POST"));
            EXPECT_EQ(post.fields.value(QStringLiteral("message")).toString(),
                      QStringLiteral("Ada ") + text("PRELOADMAPVIEW_FBMSG"));
            EXPECT_EQ(post.fields.value(QStringLiteral("name")).toString(), QStringLiteral("Seavane Corvale"));
            EXPECT_EQ(post.fields.value(QStringLiteral("link")).toString(),
                      BuildConfig::value(QStringLiteral("WEB_SITE")));
        }
    }
    // The session and the online flag would otherwise carry over into later tests.
    FacebookUtils::setFbSession({});
    Model::instance().setIsOffline(false);
}

TEST_F(PreLoadMapViewTest, KeepAwakeIsReleasedOnEveryWayOut)
{
    // Each entry leaves a running download in another way. The loss of Wi-Fi has to stay last,
    // because the checks after the loop look at the screen it leaves open.
    const struct {
        const char *way;
        std::function<void(PreLoadMapView &)> leave;
    } ways[] = {
        {"stop", [](PreLoadMapView &v) { v.stopDownload(); }},
        {"back", [](PreLoadMapView &v) { v.backButton(); }},
        {"mobile data's leave",
         [](PreLoadMapView &v) {
             // The warning is opened by hand, since on Wi-Fi the buttons would not bring it up;
             // back is then pressed as from that panel.
             v.alert3()->setVisible(true);
             v.backButton();
         }},
        {"a waypoint marker",
         [](PreLoadMapView &v) {
             const auto &list = WayPointsOBJ::getInstance().waypoints;
             // Finds the marker's index by name. If the waypoint were missing, no signal would go
             // out and the keep-awake check would fail.
             for (int i = 0; i < int(list.size()); ++i)
                 if (list.at(i)->name() == QLatin1String("Buoy"))
                     emit v.frame()->waypointMarkerClicked(i);
         }},
        {"the device's back key", [this](PreLoadMapView &) { stack.back(); }},
        {"Wi-Fi lost",
         [this](PreLoadMapView &v) {
             fakes.network->medium = NetworkMonitor::Medium::Cellular;
             v.run()->exectureDownload();
         }},
    };
    WayPointsOBJ::getInstance().addWayPoint(
        std::make_shared<WayPoint>(QStringLiteral("Buoy"), QStringLiteral("44"), QStringLiteral("9")));
    for (const auto &w : ways) {
        // The last way switches to mobile data, so the medium is put back before each round.
        fakes.network->medium = NetworkMonitor::Medium::WiFi;
        stack.push(QStringLiteral("MenuView"));
        // Comes in through the menu, so that the device's back key has an earlier screen to return
        // to.
        qobject_cast<MenuView *>(stack.current())->preloadMap();
        auto *view = qobject_cast<PreLoadMapView *>(stack.current());
        ASSERT_NE(view, nullptr) << w.way;
        view->frame()->setMyMap(&map);
        ASSERT_TRUE(analysed(*view, gulf())) << w.way;
        view->startDownload();
        ASSERT_TRUE(fakes.keepAwake->on) << w.way;
        // The link is checked at the first tick; the others leave a run under way.
        const bool wifiLost = QLatin1String(w.way) == QLatin1String("Wi-Fi lost");
        if (!wifiLost)
            view->run()->exectureDownload();
        w.leave(*view);
        EXPECT_FALSE(fakes.keepAwake->on) << w.way;
        // Most ways replace the screen, and its pointer may then no longer be used; here it is
        // only compared. The run is examined only if the same screen is still shown.
        if (stack.current() != view)
            continue;
        EXPECT_FALSE(view->run()->isRunning()) << w.way;
        EXPECT_FALSE(view->run()->fileTimer().isActive()) << w.way;
    }
    EXPECT_EQ(stack.current()->screenName(), QStringLiteral("PreLoadMapView")) << "Wi-Fi lost keeps the screen";
    EXPECT_EQ(shownMessage(*qobject_cast<PreLoadMapView *>(stack.current())), text("PRELOADMAPVIEW_WIFI"));
    WayPointsOBJ::getInstance().removeWayPointAll();
}

TEST_F(PreLoadMapViewTest, StopAndResumeInANewScreenLeaveNoTileOut)
{
    PreLoadMapView *view = open();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(analysed(*view, gulf()));
    const qsizetype size = view->runnable()->getMap().size();
    // The list must be longer than the first fifteen, or stopping would leave no later tiles to
    // resume.
    ASSERT_GT(size, 15);
    // The second of the first fifteen answers late: stopped before it is in, it is where a resume starts.
    const OrderedTileMap list = view->runnable()->getMap();
    const QString late = pathOf(list.tileAt(1));
    world.tiles.setSlow(late);
    // Three seconds give the other fourteen tiles time to be stored while this one is still on its
    // way.
    world.tiles.slowMs = 3000;
    view->startDownload();
    view->run()->exectureDownload();
    // Fourteen stored are the first fifteen without the late one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->run()->storedCount() >= 14; }, WaitMs));
    view->stopDownload();
    EXPECT_FALSE(view->panelDownloadVisible());
    EXPECT_DOUBLE_EQ(view->run()->valueProgressBar(), 0);
    // The point is the first gap in the list, not the number of tiles stored. Tile 0 is in and
    // tile 1 is not, so it is 1 although tiles 2 to 14 are in as well. Saving 14 would skip tile 1
    // for good.
    EXPECT_EQ(savedResume().count, 1);
    EXPECT_DOUBLE_EQ(savedResume().xmin, gulf().xmin);
    EXPECT_DOUBLE_EQ(savedResume().ymax, gulf().ymax);

    // A new screen resumes from there: nothing before it is fetched again. The
    // late fetch went with the screen.
    world.tiles.clearRequests();
    view = open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(savedResume().count, 1) << "leaving saved nothing over it";
    view->rsb_clickHandler();
    EXPECT_TRUE(view->loading());
    EXPECT_EQ(shownTitle(*view), text("PRELOADMAPVIEW_ANALYIS"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->alert2()->isVisible(); }, WaitMs));
    EXPECT_TRUE(view->continuation());
    view->startDownload();
    ASSERT_TRUE(runToEnd(*view));
    EXPECT_EQ(shownMessage(*view), text("PRELOADMAPVIEW_END"));
    EXPECT_EQ(world.tiles.requestsOf(pathOf(list.tileAt(0))), 0);
    EXPECT_EQ(world.tiles.requestsOf(late), 1);
    // Tile 0 was not fetched again, so finding it here also shows that a resume keeps what is
    // already stored.
    for (const Tile &t : list)
        EXPECT_TRUE(storedTile(t)) << keyOf(t).toStdString();
    // After a finished run the position is the length of the list: nothing is left to fetch.
    EXPECT_EQ(savedResume().count, double(size));
}

TEST_F(PreLoadMapViewTest, AreaAnalysedDuringARunNeitherStartsASecondRunNorTakesTheResumePoint)
{
    PreLoadMapView *view = open();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(analysed(*view, gulf()));
    view->startDownload();
    view->run()->exectureDownload();
    // How far the first run has got; a second run would begin again at 0.
    const qsizetype handedOut = view->run()->count();
    const QPointF sw = spherical(40, 3);
    const QPointF ne = spherical(41, 4);
    // The analysis itself is allowed during a run and ends in its confirmation. Only the start
    // that follows must do nothing but close the panel.
    ASSERT_TRUE(analysed(*view, MapExtent(sw.x(), sw.y(), ne.x(), ne.y())));
    view->startDownload();
    EXPECT_FALSE(view->alert2()->isVisible());
    EXPECT_TRUE(view->run()->isRunning());
    EXPECT_GE(view->run()->count(), handedOut) << "the running run goes on alone, not from 0";
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->run()->storedCount() > 0; }, WaitMs));
    view->stopDownload();
    // By now the view's drawn area is the second one, so the run has to remember its own. Pairing
    // its position with the other area would resume at the wrong tile.
    EXPECT_DOUBLE_EQ(savedResume().xmin, gulf().xmin) << "the area of the run";
    EXPECT_GT(savedResume().count, 0);
}

TEST_F(PreLoadMapViewTest, NothingToResumeLeavesTheSavedPointAndSaysSo)
{
    PreLoadMapView *view = open();
    ASSERT_NE(view, nullptr);
    view->rsb_clickHandler();
    EXPECT_EQ(shownMessage(*view), text("PRELOADMAPVIEW_RESUME"));
    // With nothing to resume, not even an analysis is started.
    EXPECT_EQ(view->thread(), nullptr);

    MapDownloadResumeOBJ &resume = MapDownloadResumeOBJ::getInstance();
    // The values 7 and 1 to 4 match no area used here, so a point written by a run would show at
    // once.
    resume.count = 7;
    resume.xmin = 1;
    resume.xmax = 2;
    resume.ymin = 3;
    resume.ymax = 4;
    resume.save();
    // An analysis, a run offline that stores nothing, then the screen left: the saved point stays.
    ASSERT_TRUE(analysed(*view, gulf()));
    view->startDownload();
    // The frame's probe answers first, or its "online" would undo the offline state.
    ASSERT_TRUE(MapFrameWorld::probesAnswered());
    // Offline from the first tick, the run stores nothing, so it has no position worth saving.
    Model::instance().setIsOffline(true);
    ASSERT_TRUE(runToEnd(*view));
    Model::instance().setIsOffline(false);
    view->backButton();
    EXPECT_EQ(savedResume().count, 7);
    EXPECT_EQ(savedResume().ymax, 4);

    // Another area added to the map and finished: nothing of it to resume, so the saved one stays.
    view = open();
    ASSERT_NE(view, nullptr);
    // Chooses to add to the map, so the store keeps its tiles and the older point stays usable
    // after this run.
    view->asb_clickHandler();
    ASSERT_TRUE(analysed(*view, gulf()));
    view->startDownload();
    ASSERT_TRUE(runToEnd(*view));
    EXPECT_EQ(shownMessage(*view), text("PRELOADMAPVIEW_END"));
    view->backButton();
    EXPECT_EQ(savedResume().count, 7);
    EXPECT_EQ(savedResume().ymax, 4);

    // A new map that emptied the store, stopped before its first tile was in:
    // the old point would resume into tiles that are gone, so it is replaced.
    view = open();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(analysed(*view, gulf()));
    // Slowing tile 0 keeps the first gap at 0 even though later tiles are stored.
    world.tiles.setSlow(pathOf(view->runnable()->getMap().tileAt(0)));
    world.tiles.slowMs = 3000;
    view->startDownload();
    view->run()->exectureDownload();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->run()->storedCount() > 0; }, WaitMs));
    view->stopDownload();
    // The old 7 has to go although the new position is 0. A count of 0 then reads as nothing to
    // resume, as the next press shows.
    EXPECT_EQ(savedResume().count, 0);
    EXPECT_DOUBLE_EQ(savedResume().xmin, gulf().xmin);
    view->rsb_clickHandler();
    EXPECT_EQ(shownMessage(*view), text("PRELOADMAPVIEW_RESUME"));

    // A damaged count is no position: the resume passes the whole list and ends.
    resume.count = std::numeric_limits<double>::infinity();
    resume.save();
    view->rsb_clickHandler();
    EXPECT_GE(view->startPosition(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->alert2()->isVisible(); }, WaitMs));
    view->startDownload();
    ASSERT_TRUE(runToEnd(*view));
    EXPECT_EQ(shownMessage(*view), text("PRELOADMAPVIEW_END"));
}

TEST_F(PreLoadMapViewTest, ConfirmationOfAnEarlierAnalysisGoesWhenTheNextStarts)
{
    PreLoadMapView *view = open();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(analysed(*view, gulf()));
    // A far larger area than the gulf, so that its analysis is still going on when the next lines
    // look at it.
    const QPointF sw = spherical(30, -60);
    const QPointF ne = spherical(60, 20);
    view->drawEnd(MapExtent(sw.x(), sw.y(), ne.x(), ne.y()));
    view->botPreLoad_clickHandler();
    EXPECT_FALSE(view->alert2()->isVisible()) << "its list is gone";
    // The start below proves something only while the list is unfinished, hence the assertion.
    ASSERT_FALSE(view->runnable()->isComplete());
    // A start before the new list is whole (its estimate unchecked) starts nothing.
    view->startDownload();
    EXPECT_FALSE(view->run()->isRunning());
    EXPECT_FALSE(view->panelDownloadVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->alert2()->isVisible(); }, WaitMs));
    // The same call works once the list is whole.
    view->startDownload();
    EXPECT_TRUE(view->run()->isRunning());
    view->stopDownload();
}

// The first start of the story: a new user draws an area, downloads
// part of it and stops; a second process on the same folders resumes it,
// then sees the chart offline.
TEST_F(PreLoadMapViewTest, DownloadStoppedThenResumedAfterARestartShowsOffline)
{
    stack.push(QStringLiteral("MenuView"));
    qobject_cast<MenuView *>(stack.current())->preloadMap();
    auto *view = qobject_cast<PreLoadMapView *>(stack.current());
    ASSERT_NE(view, nullptr);
    view->frame()->setMyMap(&map);
    view->tbb_clickHandler();
    const MapExtent area = gulf();
    // Uses the draw tool here rather than drawEnd, so the whole path a user takes is covered.
    view->myDrawTool()->begin({area.xmin, area.ymin});
    view->myDrawTool()->finish({area.xmax, area.ymax}, true);
    view->botPreLoad_clickHandler();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->alert2()->isVisible(); }, WaitMs));
    const qsizetype size = view->runnable()->getMap().size();
    view->startDownload();
    view->run()->exectureDownload();
    // Fifteen stored tiles mean that the first batch is in.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->run()->storedCount() >= 15; }, WaitMs));
    view->stopDownload();
    const double saved = savedResume().count;
    // No tile was slowed, so the first gap lies at 15 or later.
    EXPECT_GE(saved, 15);
    EXPECT_LT(saved, size) << "stopped part way";
    view->backButton();

    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The two folders travel in one variable, parted by a line break, and the second process
    // splits them in the same order.
    env.insert(folderVariable, StoragePaths::appStorageDir() + QLatin1Char('\n') + StoragePaths::documentsDir());
    second.setProcessEnvironment(env);
    // Error output is merged in, so that a failure in the second process can be shown whole in
    // this one's message.
    second.setProcessChannelMode(QProcess::MergedChannels);
    second.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=PreLoadMapViewSecondStart.*")});
    ASSERT_TRUE(second.waitForStarted());
    // Polled with qWaitFor instead of a blocking wait, so this process keeps handling its own
    // events. The limit is larger than WaitMs because the second process makes several such waits
    // in turn.
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 120000));
    const QByteArray output = second.readAll();
    EXPECT_EQ(second.exitCode(), 0) << output.toStdString();
    // The exit code is 0 for a skipped test too, so the output has to name one test that passed.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

// The second start, in a process of its own (run by the test above).
TEST(PreLoadMapViewSecondStart, ResumesTheSavedDownloadAndShowsItOffline)
{
    // Uses no fixture, because the fixture's SetUp would save a count of 0 over the resume point
    // this test depends on.
    const QStringList folders = qEnvironmentVariable(qPrintable(folderVariable)).split(QLatin1Char('\n'));
    if (folders.size() != 2)
        GTEST_SKIP() << "run by DownloadStoppedThenResumedAfterARestartShowsOffline";
    // The app's folders of the first start, before any store opens.
    StoragePaths::setRoots(folders.at(0), folders.at(1));
    registerScreens();
    FakeServices fakes;
    fakes.network->medium = NetworkMonitor::Medium::WiFi;
    LoopbackTileServer tiles;
    LoopbackHttpServer probe;
    ASSERT_TRUE(tiles.start());
    ASSERT_TRUE(probe.start());
    // An empty default response is enough for the connection probe to count as online.
    probe.setHandler([](const auto &) { return LoopbackHttpServer::Response{}; });
    BuildConfig::setValue(QStringLiteral("PROBE_URL"), probe.baseUrl() + QStringLiteral("/"));
    LocaleManager::getInstance().setInglese();
    // The settings and waypoints are read from storage, as they were left by the first process.
    SettingObj::getInstance().loadSetting();
    WayPointsOBJ::getInstance().load();
    ASSERT_TRUE(SQLMapsOffLine::getInstance().mapExist()) << "the first start's tiles are there";

    WebMap map;
    map.setSize(QSizeF(360, 640));
    ScreenStack stack;
    stack.push(QStringLiteral("MenuView"));
    qobject_cast<MenuView *>(stack.current())->preloadMap();
    auto *view = qobject_cast<PreLoadMapView *>(stack.current());
    ASSERT_NE(view, nullptr);
    view->frame()->setMyMap(&map);
    // The probe started on opening has to be over, so that its answer does not change the online
    // state during the resume.
    ASSERT_TRUE(QTest::qWaitFor([] { return !NetworkChangeController::getInstance().isTryConnect; }, WaitMs));
    view->rsb_clickHandler();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->alert2()->isVisible(); }, WaitMs));
    const qsizetype from = view->startPosition();
    // The position has come through the restart: it is at least the fifteen tiles stored before
    // the stop.
    EXPECT_GE(from, 15);
    view->startDownload();
    ASSERT_TRUE(runToEnd(*view));
    EXPECT_EQ(view->alert()->Message(), text("PRELOADMAPVIEW_END"));
    const OrderedTileMap list = view->runnable()->getMap();
    for (qsizetype i = 0; i < list.size(); ++i) {
        // With a start at 15, tiles 0 to 14 must not be requested and those from 15 on exactly
        // once. Yet the whole list must be stored, the earlier part from the first process.
        EXPECT_EQ(tiles.requestsOf(pathOf(list.tileAt(i))), i < from ? 0 : 1) << i;
        EXPECT_TRUE(storedTile(list.tileAt(i))) << i;
    }
    view->backButton();

    // The network goes: the offline chart answers every downloaded tile from the store.
    BuildConfig::setValue(QStringLiteral("PROBE_URL"), QStringLiteral("http://127.0.0.1:1/"));
    SettingObj::getInstance().setTypeMap(MapUtils::OFFLINE);
    qobject_cast<MenuView *>(stack.current())->preloadMap();
    view = qobject_cast<PreLoadMapView *>(stack.current());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([] { return Model::instance().isOffline(); }, WaitMs));
    // Set again because opening the download screen switches from the offline chart to world
    // imagery.
    SettingObj::getInstance().setTypeMap(MapUtils::OFFLINE);
    OfflineTiledMapServiceLayer chart;
    for (const Tile &t : list) {
        // The order is level, row, column, so y goes before x.
        const TileRequest request = chart.getTileURL(int(t.z), int(t.y), int(t.x));
        // Comparing the bytes shows that the store returns the right picture for each tile, and
        // not just some picture.
        EXPECT_EQ(request.data, LoopbackTileServer::tileBytes(pathOf(t))) << keyOf(t).toStdString();
    }
    stack.push(QStringLiteral("MenuView"));
    // A probe still running must end before the local servers and fakes are destroyed.
    ASSERT_TRUE(QTest::qWaitFor([] { return !NetworkChangeController::getInstance().isTryConnect; }, WaitMs));
}

TEST_F(PreLoadMapViewTest, RendersInPortraitAndLandscapeAndDrawsWithADrag)
{
    for (const auto &c : {std::pair{360, 640}, std::pair{640, 360}}) {
        QmlRender r(QmlRender::AppWindow{}, c.first, c.second);
        r.stack().push(QStringLiteral("PreLoadMapView"), std::make_shared<ScreenOrigin>(ScreenOrigin::Menu));
        ASSERT_TRUE(r.ready()) << r.errors().join('\n').toStdString();
        auto *view = qobject_cast<PreLoadMapView *>(r.stack().current());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(r.root()->property("state").toString(),
                  QString::fromLatin1(c.first < c.second ? "portrait" : "landscape"));
        // Here the QML layout has to supply the map; the test does not set one.
        WebMap *shownMap = view->frame()->myMap();
        ASSERT_NE(shownMap, nullptr) << "the layout hands its map over";
        ASSERT_TRUE(QTest::qWaitFor([&] { return shownMap->isLoaded(); }, WaitMs));
        EXPECT_EQ(shownMap->level(), 11) << "centred on the boat";
        EXPECT_EQ(r.find(QStringLiteral("actionBarTitle"))->property("text").toString(), text("MENUVIEW_DOWNLOAD_MAP"));
        EXPECT_GT(QmlRender::colourCount(r.grab()), 50);

        // The frame's alert lies over the screen's tools: a tap where it covers one reaches the alert.
        for (const char *name : {"ZoomIn", "ZoomOut", "helpYouTube", "bussola", "navigationInfo", "alertClose"}) {
            // Opened anew for each tool, because the tap below closes it.
            view->frame()->showAlert2(QStringLiteral("T"), QStringLiteral("M"));
            QQuickItem *alert = r.find(QStringLiteral("alert"));
            QQuickItem *item = r.find(QString::fromLatin1(name));
            ASSERT_TRUE(alert && item) << name;
            // The part of the scene where the alert and the tool overlap. If there is none in this
            // layout, a tap would prove nothing and the tool is passed over.
            const QRectF over = alert->mapRectToScene(QRectF(0, 0, alert->width(), alert->height()))
                & item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            if (over.isEmpty())
                continue;
            QTest::mouseClick(r.window(), Qt::LeftButton, Qt::NoModifier, over.center().toPoint());
            EXPECT_FALSE(view->frame()->alert()->isVisible()) << name;
            // A tap that went through to a zoom button would have changed the level.
            EXPECT_EQ(shownMap->level(), 11) << name;
        }
        // Closes an alert left open by a tool that it did not cover, so it cannot catch the drag
        // below.
        view->frame()->alert()->tap();

        // A drag with the tool on draws the rectangle.
        view->tbb_clickHandler();
        // The corners are chosen in the map's own coordinates, but mouse events need positions in
        // the window.
        const QPointF a = shownMap->mapToScene({60, 150});
        const QPointF b = shownMap->mapToScene({260, 300});
        QTest::mousePress(r.window(), Qt::LeftButton, Qt::NoModifier, a.toPoint());
        // Moves in fifths of the way, the last of them ending on b, so that the tool sees a drag
        // and not a jump from press to release.
        for (int i = 1; i <= 5; ++i)
            QTest::mouseMove(r.window(), (a + (b - a) * i / 5).toPoint());
        QTest::mouseRelease(r.window(), Qt::LeftButton, Qt::NoModifier, b.toPoint());
        ASSERT_TRUE(view->geometry());
        EXPECT_TRUE(r.find(QStringLiteral("botPreLoad"))->isVisible());
        EXPECT_TRUE(r.find(QStringLiteral("dinstanceSelected"))->isVisible());

        // The confirmation, then the download panel with its counter.
        view->botPreLoad_clickHandler();
        ASSERT_TRUE(QTest::qWaitFor([&] { return r.find(QStringLiteral("alert2"))->isVisible(); }, WaitMs));
        EXPECT_EQ(QmlRender::findIn(r.find(QStringLiteral("alert2")), QStringLiteral("alertTitle2"))
                      ->property("text")
                      .toString(),
                  text("PRELOADMAPVIEW_START"));
        // Emits the button's signal directly, so this step does not depend on where the layout
        // puts the button.
        QMetaObject::invokeMethod(r.find(QStringLiteral("startButton")), "clicked");
        EXPECT_TRUE(r.find(QStringLiteral("panelDownload"))->isVisible());
        view->run()->exectureDownload();
        const QString counter = r.find(QStringLiteral("tileInfo"))->property("text").toString();
        EXPECT_TRUE(counter.contains(QLatin1Char('/'))) << counter.toStdString();
        // The label has to follow the run's own text and not keep a count of its own.
        EXPECT_EQ(counter, view->run()->tileInfo());
        EXPECT_GT(QmlRender::colourCount(r.grab()), 50);
        view->stopDownload();
        EXPECT_FALSE(r.find(QStringLiteral("panelDownload"))->isVisible());
        // Leaves the download screen before the window of this round is destroyed.
        r.stack().push(QStringLiteral("MenuView"));
    }
}
