/*
 * Drives the map chooser through its handlers and through rendered taps, and checks where a pick
 * ends up: in the stored settings, in the model's layer address and on the screen stack. The
 * handler tests work on the fixture's own ScreenStack, while the rendering tests use the stack
 * inside QmlRender and share only the singletons with the fixture. Those singletons outlive a
 * test, so the fixture puts settings, model and offline store into a known state before it pushes
 * the chooser. Settings are compared after a reload, which means that a value has to be saved, not
 * just set, to count.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include "database/PictureTile.h"
#include "database/SQLMapsOffLine.h"
#include "fixtures/FakeServices.h"
#include "fixtures/QmlRender.h"
#include "model/Model.h"
#include "utility/LocaleManager.h"
#include "utility/MapUtils.h"
#include "utility/SettingObj.h"
#include "views/MapSelectView.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"

namespace {

// The chooser on top of a stack, online, the settings stored as at a first
// start and the offline store empty.
class MapSelectViewTest : public ::testing::Test
{
protected:
    // Registration has to come before the removal of the chart, or it would put the entry back.
    // The tests rely on a push of the removed name still giving a current screen called "MapView".
    void SetUp() override
    {
        registerScreens();
        // The pushes are tested, not the chart, whose map would change the layer address again.
        ScreenRegistry::remove(QStringLiteral("MapView"));
        LocaleManager::getInstance().setInglese();
        SettingObj &settings = SettingObj::getInstance();
        // This 5 is the baseline that later checks compare with when they expect that nothing was
        // saved. It must be saved here, because stored() reloads and would drop a value held only
        // in memory.
        settings.setTypeMap(5);
        settings.setNoaaDirect(0);
        settings.saveSetting();
        Model &model = Model::instance();
        model.setIsOffline(false);
        model.setLayerURL(Model::URL());
        SQLMapsOffLine::getInstance().deleteAll();
        stack.push(QStringLiteral("MapSelectView"));
    }

    // Looks at the top of the stack at each call. Once a pick has opened the chart the cast gives
    // null, so a test must push a new chooser before it picks again.
    MapSelectView *chooser() { return qobject_cast<MapSelectView *>(stack.current()); }

    // The settings as stored, read back into memory.
    static SettingObj &stored()
    {
        // Loading overwrites what is in memory: a map type set to 20 without saving reads back as
        // the 5 from SetUp.
        SettingObj &settings = SettingObj::getInstance();
        settings.loadSetting();
        return settings;
    }

    bool chartOpenedWithoutData()
    {
        return stack.current()->screenName() == QLatin1String("MapView") && stack.current()->dataObject() == nullptr;
    }

    static QString text(const char *key) { return LocaleManager::getInstance().getString(QString::fromLatin1(key)); }

    FakeServices fakes;
    // Declared after the fakes and so destroyed before them: the screens go while the fakes still
    // exist.
    ScreenStack stack;
};

} // namespace

TEST_F(MapSelectViewTest, OnlinePicksSetTheMapTypeAndTheLayerAddress)
{
    const QString imagery = MapUtils::WORLDMAP_URL();
    const struct {
        double code;
        QString layer;
    } tiles[] = {
        {5, imagery},
        {2, imagery},
        {0, MapUtils::OCEANMAP_URL()},
        {1, MapUtils::BASEMAP_URL()},
        {24, imagery},
        {20, imagery},
        {22, imagery},
        {8, imagery},
    };
    ASSERT_NE(chooser(), nullptr);
    EXPECT_EQ(chooser()->title(), text("MAPVIEW_MAP"));
    for (const auto &t : tiles) {
        // Starts each pick from 1, since the 0 from SetUp would let a pick that leaves the flag
        // alone pass.
        SettingObj::getInstance().setNoaaDirect(1);
        stack.push(QStringLiteral("MapSelectView"));
        chooser()->clickHandler(t.code);
        EXPECT_TRUE(chartOpenedWithoutData()) << t.code;
        EXPECT_EQ(stored().typeMap(), t.code);
        EXPECT_EQ(stored().noaaDirect(), 0) << t.code << ": back to 0 after the direct chart";
        EXPECT_EQ(Model::instance().layerURL(), t.layer) << t.code;
    }
}

TEST_F(MapSelectViewTest, NoaaDirectKeepsTheLayerAddressAndOfflinePicksUseTheLocalDescription)
{
    // A layer address other than the one from SetUp, so that both a reset and a new choice by the
    // direct chart would show.
    Model &model = Model::instance();
    model.setLayerURL(MapUtils::BASEMAP_URL());
    chooser()->clickHandler(25);
    EXPECT_TRUE(chartOpenedWithoutData());
    EXPECT_EQ(stored().noaaDirect(), 1);
    EXPECT_EQ(stored().typeMap(), 25);
    EXPECT_EQ(model.layerURL(), MapUtils::BASEMAP_URL()) << "unchanged";

    // Any map chosen while offline takes its tiling from the local description.
    model.setIsOffline(true);
    for (double code : {0.0, 25.0}) {
        // Put back for each code; otherwise the second pick would find the local address left by
        // the first and prove nothing.
        model.setLayerURL(MapUtils::BASEMAP_URL());
        stack.push(QStringLiteral("MapSelectView"));
        chooser()->clickHandler(code);
        EXPECT_EQ(model.layerURL(), QStringLiteral("app-storage:/mapserver")) << code;
        EXPECT_EQ(stored().typeMap(), code);
    }
    // The model is shared by all tests, so the offline state must not stay behind.
    model.setIsOffline(false);
}

TEST_F(MapSelectViewTest, OfflineChartNeedsDownloadedTiles)
{
    // No tile yet: the alert, nothing changed, the chooser stays.
    MapSelectView *view = chooser();
    view->btnOffLineMap_clickHandler();
    EXPECT_EQ(stack.current(), view);
    EXPECT_TRUE(view->alert()->isVisible());
    EXPECT_EQ(view->alert()->Title(), text("MAPVIEW_WARNING"));
    EXPECT_EQ(view->alert()->Message(), text("MAPVIEW_PLEASE_DOWNLOAD"));
    EXPECT_EQ(stored().typeMap(), 5);
    view->alert()->tap();
    EXPECT_FALSE(view->alert()->isVisible());

    // A downloaded tile in the real store: the offline chart, the direct flag and the layer left as they were.
    SQLMapsOffLine::getInstance().addMaps(pictureTile("area"), QStringLiteral("l3r2c4"));
    // Set to 1 and saved, because a flag already at 0 could not show whether the handler resets
    // it.
    SettingObj::getInstance().setNoaaDirect(1);
    SettingObj::getInstance().saveSetting();
    const QString layer = Model::instance().layerURL();
    view->btnOffLineMap_clickHandler();
    EXPECT_TRUE(chartOpenedWithoutData());
    EXPECT_EQ(stored().typeMap(), 99);
    EXPECT_EQ(stored().noaaDirect(), 1);
    EXPECT_EQ(Model::instance().layerURL(), layer);
}

// An offline folder on a card that is not there: asking fails, and the
// offline chart is chosen all the same.
TEST_F(MapSelectViewTest, AStoreThatCannotBeAskedDoesNotStopTheOfflineChart)
{
    // The folder inside the temporary directory is never created, so the path cannot be opened.
    // The two throws below confirm that the store really fails before the handler is tried.
    QTemporaryDir dir;
    SettingObj &settings = SettingObj::getInstance();
    settings.setPathOfflineMap(dir.filePath(QStringLiteral("missing-card")));
    EXPECT_ANY_THROW(SQLMapsOffLine::getInstance().reset());
    EXPECT_ANY_THROW(SQLMapsOffLine::getInstance().mapExist());
    chooser()->btnOffLineMap_clickHandler();
    EXPECT_TRUE(chartOpenedWithoutData());
    EXPECT_EQ(stored().typeMap(), 99);
    // The empty path comes first and reset() last, as reset() is the call that tries the path.
    // Saving keeps a later loadSetting() from bringing the missing folder back.
    settings.setPathOfflineMap(QString());
    settings.saveSetting();
    SQLMapsOffLine::getInstance().reset();
}

TEST_F(MapSelectViewTest, BackOpensTheChartAndChangesNothing)
{
    // Changed in memory only: if going back saved the settings, the reload would give 20 and not
    // 5.
    SettingObj::getInstance().setTypeMap(20);
    chooser()->goToMap();
    EXPECT_TRUE(chartOpenedWithoutData());
    EXPECT_EQ(stored().typeMap(), 5) << "nothing saved";
    EXPECT_EQ(stack.names(), (QStringList{"MapSelectView", "MapView"})) << "pushed, not popped";
}

TEST_F(MapSelectViewTest, RendersInBothLayouts)
{
    const struct {
        int width;
        int height;
        const char *layout;
        int columns;
    } cases[] = {
        {360, 640, "portrait", 2},
        {640, 360, "landscape", 5},
    };
    for (const auto &c : cases) {
        QmlRender r(QmlRender::AppWindow{}, c.width, c.height);
        r.stack().push(QStringLiteral("MapSelectView"));
        ASSERT_TRUE(r.ready()) << r.errors().join('\n').toStdString();
        EXPECT_EQ(r.root()->property("state").toString(), QString::fromLatin1(c.layout));
        EXPECT_EQ(r.find(QStringLiteral("actionBarTitle"))->property("text").toString(), text("MAPVIEW_MAP"));
        // Tiles in the chooser's order, left to right and down.
        QQuickItem *first = r.find(QStringLiteral("tile1"));
        QQuickItem *second = r.find(QStringLiteral("tile2"));
        // First tile of the second row: tile3 with two columns, tile6 with five. It must share its
        // x with tile1 and lie lower.
        QQuickItem *below = r.find(QStringLiteral("tile%1").arg(c.columns + 1));
        for (int i = 1; i <= 10; ++i)
            ASSERT_NE(r.find(QStringLiteral("tile%1").arg(i)), nullptr) << i;
        // Before the layout has run the tiles may all sit at 0, and the comparisons below would
        // fail for no fault of the order.
        EXPECT_TRUE(QTest::qWaitFor([&] { return second->x() > 0; })) << "laid out";
        EXPECT_GT(second->x(), first->x());
        EXPECT_EQ(second->y(), first->y());
        EXPECT_GT(below->y(), first->y());
        EXPECT_EQ(below->x(), first->x());
        EXPECT_FALSE(r.find(QStringLiteral("alert"))->isVisible());
        // A blank or nearly plain window has few colours, so this catches a screen that loads
        // without painting its pictures.
        EXPECT_GT(QmlRender::colourCount(r.grab()), 50);

        // The offline chart without tiles: the alert, and a tap on it hides it.
        QMetaObject::invokeMethod(r.find(QStringLiteral("tile10")), "clicked");
        QQuickItem *alert = r.find(QStringLiteral("alert"));
        ASSERT_TRUE(alert->isVisible());
        EXPECT_EQ(QmlRender::findIn(alert, QStringLiteral("alertTitle"))->property("text").toString(),
                  text("MAPVIEW_WARNING"));
        QTest::mouseClick(r.window(), Qt::LeftButton, Qt::NoModifier,
                          alert->mapToScene(QPointF(alert->width() / 2, alert->height() / 2)).toPoint());
        // Has to be hidden before the next step, which taps the back button beneath the same
        // window.
        EXPECT_FALSE(alert->isVisible());

        QQuickItem *back = r.find(QStringLiteral("backButton"));
        ASSERT_NE(back, nullptr);
        QTest::mouseClick(r.window(), Qt::LeftButton, Qt::NoModifier,
                          back->mapToScene(QPointF(back->width() / 2, back->height() / 2)).toPoint());
        EXPECT_EQ(r.stack().current()->screenName(), QStringLiteral("MapView"));
        EXPECT_TRUE(r.errors().isEmpty()) << r.errors().join('\n').toStdString();
    }
}

TEST_F(MapSelectViewTest, APickOpensTheChart)
{
    QmlRender r(QmlRender::AppWindow{});
    r.stack().push(QStringLiteral("MapSelectView"));
    ASSERT_TRUE(r.ready()) << r.errors().join('\n').toStdString();
    QQuickItem *topo = r.find(QStringLiteral("tile5"));
    // Waits for a y above 0, which tile5 gets only if a row holds fewer than five tiles. The
    // default window must therefore give the portrait layout, where tile5 opens the third row.
    ASSERT_TRUE(QTest::qWaitFor([&] { return topo->y() > 0; }));
    QTest::mouseClick(r.window(), Qt::LeftButton, Qt::NoModifier,
                      topo->mapToScene(QPointF(topo->width() / 2, topo->height() / 2)).toPoint());
    EXPECT_EQ(r.stack().current()->screenName(), QStringLiteral("MapView"));
    EXPECT_EQ(stored().typeMap(), 1);
    EXPECT_EQ(Model::instance().layerURL(), MapUtils::BASEMAP_URL());
}
