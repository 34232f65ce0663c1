/*
 * Draws the map frame's QML layout offscreen, with tiles from a loopback server, and checks by
 * pixel colour, item property and invoked click that the picture and the C++ logic agree. show()
 * makes a screen and a MapFrame for one carrier, loads the layout around them, and waits until the
 * network probe has answered, the layout has given its WebMap to the logic and tiles are visible;
 * the tests start from that point. Controls of the two callouts are reached through inCallout().
 * Warnings logged by QML are collected alongside, so that a test can require that there were none.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "components/Alert.h"
#include "components/MapFrame.h"
#include "components/MapProjection.h"
#include "controllers/NetworkChangeController.h"
#include "database/SQLMapsOffLine.h"
#include "fixtures/FakeServices.h"
#include "fixtures/LoopbackHttpServer.h"
#include "fixtures/LoopbackTileServer.h"
#include "fixtures/MapFrameWorld.h"
#include "fixtures/QmlRender.h"
#include "fixtures/WebMapScene.h"
#include "model/Model.h"
#include "module/RoutePoint.h"
#include "module/WayPoint.h"
#include "platform/webmap/InfoWindow.h"
#include "platform/webmap/WebMap.h"
#include "utility/BuildConfig.h"
#include "utility/ConstVar.h"
#include "utility/LocaleManager.h"
#include "utility/MapUtils.h"
#include "utility/NumberText.h"
#include "utility/RoutePointsOBJ.h"
#include "utility/SettingObj.h"
#include "utility/WayPointsOBJ.h"
#include "views/Screen.h"

namespace {

using Carrier = MapFrameOptions::Carrier;
using WebMapScene::WaitMs;

// Every tile of the loopback server is a blue picture.
const QColor tileBlue(0, 0, 255);
// The own-position arrow and the route legs.
const QColor routeRed(0xd7, 0x26, 0x1e);
const QColor panelNavy(0x0a, 0x2e, 0x4a);
// A point of the map clear of the centre's marker and of the corners' logos.
const QPointF offCentre(60, -80);

// The frame with the callouts a screen places from it, as a screen's layout holds them.
const char *const wrapperQml = R"(import QtQuick
import Corvale 1.0
Item {
    MapFrame { objectName: "frame"; anchors.fill: parent; logic: frameLogic; routePoints: routeList }
    MapTypeCallout { logic: frameLogic }
    MapToolCallout { logic: frameLogic }
}
)";

// Warnings of any layout (a binding's TypeError, an unknown property) while it lives.
class QmlWarnings
{
public:
    // qInstallMessageHandler returns the handler it replaces; that one is kept for passing
    // messages on and is put back by the destructor. Only one instance may live at a time: a
    // second would keep handle itself as previous, and handle would then call itself without end.
    QmlWarnings() { previous = qInstallMessageHandler(&QmlWarnings::handle); }
    ~QmlWarnings() { qInstallMessageHandler(previous); }
    // The list is static and outlives the instance, so texts of one test would show up in the next
    // if SetUp() did not clear it.
    static QStringList &seen()
    {
        static QStringList list;
        return list;
    }

private:
    // Qt takes a plain function pointer here, so the handler has to be static and find its state
    // in static members.
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        // Debug and info messages are left out; warnings and worse are kept when their text names
        // a .qml file.
        if (type != QtDebugMsg && type != QtInfoMsg && message.contains(QLatin1String(".qml")))
            seen().append(message);
        if (previous)
            previous(type, context, message);
    }
    static inline QtMessageHandler previous = nullptr;
};

// A plain screen owning the carrier's frame, its layout drawn offscreen
// once the reachability probe has answered and the first tiles show.
struct Shown {
    // Members are destroyed from the last to the first, so the rendered layout goes while the
    // screen and the frame it is bound to still exist.
    std::unique_ptr<Screen> screen = std::make_unique<Screen>();
    // Not deleted here: the frame is made on the screen, which owns it.
    MapFrame *frame = nullptr;
    std::unique_ptr<QmlRender> render;

    // Null until the layout has handed its map over, and again once another logic has taken it.
    WebMap *map() const { return frame->myMap(); }
    QQuickItem *find(const char *name) const { return render->find(QString::fromLatin1(name)); }
    // A point of the map item, in window pixels.
    QPoint onWindow(const QPointF &mapItemPoint) const { return map()->mapToScene(mapItemPoint).toPoint(); }
    QPointF mapCentre() const { return {map()->width() / 2, map()->height() / 2}; }
    // Grabs the whole window for one colour. The point goes through the map item's scene position,
    // so it stays right when the route panel pushes the map 125 pixels over.
    QRgb pixel(const QPointF &mapItemPoint) const
    {
        const QPoint p = onWindow(mapItemPoint);
        return render->grab().pixel(p);
    }
    // Tiles and graphics arrive asynchronously, so the pixel is grabbed again and again until it
    // matches the colour or WaitMs runs out.
    bool waitFor(const QPointF &mapItemPoint, const QColor &colour) const
    {
        return QTest::qWaitFor([&] { return WebMapScene::sameColor(pixel(mapItemPoint), colour, 8); }, WaitMs);
    }
    // The callout's control, searched in what the callout shows.
    QQuickItem *inCallout(const char *callout, const char *name) const
    {
        // The callout is found as a QObject child of the root, and its contentItem is where the
        // controls lie; a callout that is not found leaves content null.
        auto *popup = render->root()->findChild<QObject *>(QString::fromLatin1(callout));
        auto *content = popup ? popup->property("contentItem").value<QQuickItem *>() : nullptr;
        return QmlRender::findIn(content, QString::fromLatin1(name));
    }
};

class MapFrameRender : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.start());
        SettingObj::getInstance().setTrackActive(0);
        QFile file(dir.filePath(QStringLiteral("Screen.qml")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is closed when the local QFile goes out of scope at the end of SetUp(), so the
        // whole text is on disk before show() loads it.
        file.write(wrapperQml);
        QmlWarnings::seen().clear();
    }

    // The carrier's frame in its layout, online, its tiles drawn.
    std::unique_ptr<Shown> show(Carrier carrier, WayPointList *routeList = nullptr)
    {
        auto shown = std::make_unique<Shown>();
        // Listening starts before the layout is loaded, because the probe may answer during
        // loading; the check below accepts a signal already counted or waits for one.
        QSignalSpy online(&NetworkChangeController::getInstance(), &NetworkChangeController::MyConnected);
        shown->frame = new MapFrame(*shown->screen, MapFrameOptions::forCarrier(carrier));
        // The two names are the ones the wrapper layout binds to: frameLogic for the frame and
        // both callouts, routeList for the panel's rows. Without a route the latter is a null
        // object.
        shown->render = std::make_unique<QmlRender>(
            QUrl::fromLocalFile(dir.filePath(QStringLiteral("Screen.qml"))).toString(),
            QVariantMap{{QStringLiteral("frameLogic"), QVariant::fromValue<QObject *>(shown->frame)},
                        {QStringLiteral("routeList"), QVariant::fromValue<QObject *>(routeList)}});
        // EXPECT and not ASSERT here and below, since a failing ASSERT returns without a value and
        // show() has to return one. A test therefore checks map() itself before it goes on.
        EXPECT_TRUE(shown->render->ready()) << shown->render->errors().join('\n').toStdString();
        EXPECT_TRUE(online.count() > 0 || online.wait(WaitMs)) << "the probe answers";
        EXPECT_NE(shown->map(), nullptr) << "the layout hands its map to the logic";
        if (!shown->map())
            return shown;
        // On the boat, as a screen's load step centres; its marker may lie at the centre.
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown->map()->isLoaded(); }, WaitMs));
        // The pair is longitude, then latitude: 10 east, 45 north, at level 8. The colour is then
        // sampled 60 pixels right of the centre and 80 above it, where no marker covers the tile.
        shown->map()->centerAt(*MapProjection::toMap({10, 45}, false), 8);
        EXPECT_TRUE(shown->waitFor(shown->mapCentre() + offCentre, tileBlue)) << "tiles drawn";
        return shown;
    }

    // A route of two points standing at the map item's pixels, on the spherical projection.
    static std::shared_ptr<RoutePoint> routeAt(const WebMap &map, const QPointF &a, const QPointF &b)
    {
        auto route = std::make_shared<RoutePoint>(QStringLiteral("Route"));
        int n = 0;
        for (const QPointF &p : {a, b}) {
            // From pixel to map coordinates to degrees. The result depends on the current centre
            // and level, so the map has to be moved before this is called. geo.y() is the latitude
            // and goes first into the way point.
            const QPointF geo = *MapProjection::toGeographic(map.toMap(p), false);
            route->waypoints.append(std::make_shared<WayPoint>(
                QStringLiteral("Point %1").arg(++n), NumberText::toText(geo.y()), NumberText::toText(geo.x())));
        }
        return route;
    }

    // Declared first, so it is installed before the other members are made and removed after they
    // are gone.
    QmlWarnings warnings;
    FakeServices fakes;
    MapFrameWorld world;
    QTemporaryDir dir;
};

} // namespace

TEST_F(MapFrameRender, DrawsTilesTheOwnMarkerARouteLegAndTheRoutePanelWhereTheyLie)
{
    // The download screen centres on the boat with its marker over the tiles.
    {
        auto shown = show(Carrier::AreaDownload);
        ASSERT_NE(shown->map(), nullptr);
        shown->frame->centerMapToPointCurrent();
        EXPECT_EQ(shown->map()->level(), 11);
        EXPECT_TRUE(shown->waitFor(shown->mapCentre(), routeRed)) << "own marker at the centre";
        EXPECT_TRUE(shown->waitFor(shown->mapCentre() + offCentre, tileBlue)) << "a tile beside it";
        EXPECT_TRUE(shown->find("providerLogo")->isVisible()) << "the world imagery is credited";
    }

    // The route editor draws a two-point route's leg between its marks.
    {
        auto shown = show(Carrier::RouteEditor);
        ASSERT_NE(shown->map(), nullptr);
        shown->frame->centerMapToPointCurrent(12);
        const QPointF c = shown->mapCentre();
        // Both marks lie 60 pixels under the centre and 180 apart, so the leg's middle at c + (0,
        // 60) is clear of the marks and of the own-position marker.
        auto route = routeAt(*shown->map(), c + QPointF(-90, 60), c + QPointF(90, 60));
        shown->frame->drawRoute(*route);
        EXPECT_TRUE(shown->waitFor(c + QPointF(0, 60), routeRed)) << "the leg";
        EXPECT_TRUE(shown->waitFor(c + QPointF(0, 90), tileBlue)) << "tiles off the leg, once they are in";
    }

    // The navigation screen with the setting on: the panel's 125 pixels, then the map.
    SettingObj::getInstance().setRoutePanel(1);
    // Declared before shown and so destroyed after it: the layout's list uses these points until
    // it is gone.
    RoutePoint route(QStringLiteral("Harbour run"));
    route.waypoints.append(
        std::make_shared<WayPoint>(QStringLiteral("<b>Start</b>"), QStringLiteral("45"), QStringLiteral("10")));
    route.waypoints.append(
        std::make_shared<WayPoint>(QStringLiteral("Buoy"), QStringLiteral("45.2"), QStringLiteral("10.1")));
    route.waypoints.at(1)->setDistanzaIntermedieRoute(QStringLiteral("26.123Km"));
    auto shown = show(Carrier::Navigation, &route.waypoints);
    ASSERT_NE(shown->map(), nullptr);
    const int bottom = int(shown->map()->height()) - 4;
    EXPECT_TRUE(shown->waitFor(QPointF(5, bottom), tileBlue)) << "the map's own left edge";
    const QImage image = shown->render->grab();
    for (int x : {0, 60, 124})
        EXPECT_TRUE(WebMapScene::sameColor(image.pixel(x, bottom), panelNavy)) << "panel at " << x;
    EXPECT_EQ(shown->onWindow({0, 0}).x(), 125) << "the map starts right of the panel";
    // The map draws where it stands, not at the window's edge.
    EXPECT_TRUE(shown->waitFor(shown->mapCentre(), routeRed)) << "own marker at the map's centre";

    // Its rows show each point's name as typed and its leg; a tap selects the point.
    QQuickItem *list = shown->find("wpList");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->property("count").toInt(), 2);
    QQuickItem *second = shown->find("wpRow1");
    ASSERT_NE(second, nullptr);
    QStringList texts;
    for (QQuickItem *label : second->property("contentItem").value<QQuickItem *>()->childItems())
        texts << label->property("text").toString();
    EXPECT_EQ(texts, (QStringList{"Buoy", "26.123Km"}));
    QQuickItem *first = shown->find("wpRow0");
    auto *firstName = first->property("contentItem").value<QQuickItem *>()->childItems().value(0);
    // The first point's name holds bold tags; as plain text they are shown, not applied.
    EXPECT_EQ(firstName->property("textFormat").toInt(), int(Qt::PlainText));
    QSignalSpy selected(shown->frame, &MapFrame::routeRowSelected);
    QMetaObject::invokeMethod(second, "clicked");
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).value<WayPoint *>(), route.waypoints.at(1).get());
    const QPointF centre = shown->map()->center();
    // The tap also centres the map on the point, longitude 10.1 and latitude 45.2; the tolerance
    // covers rounding.
    const QPointF expected = *MapProjection::toMap({10.1, 45.2}, false);
    EXPECT_NEAR(centre.x(), expected.x(), 1e-3);
    EXPECT_NEAR(centre.y(), expected.y(), 1e-3);
    EXPECT_TRUE(QmlWarnings::seen().isEmpty()) << QmlWarnings::seen().join('\n').toStdString();
}

TEST_F(MapFrameRender, EachCarrierRendersWithItsOwnMapButtonsAndTools)
{
    // All ten names are tried for each carrier, so a button that should be missing is checked as
    // well as one that should be there.
    const QStringList everyButton = {"btnWorldMap", "btnOceanMap", "btnBaseMap", "btnNOA",        "btnNOA2",
                                     "btnMED",      "btnNOAEU",    "btnLINZ",    "btnOpenSeaMap", "btnOfflineMap"};
    const struct {
        Carrier carrier;
        const char *name;
        int mapButtons; // 0, 8 without the direct chart, or 9
        bool offline, addPoint, panelToggle;
    } cases[] = {
        {Carrier::Chart, "chart", 0, false, false, false},
        {Carrier::Navigation, "navigation", 9, true, true, true},
        {Carrier::AreaDownload, "area download", 8, false, true, false},
        {Carrier::WaypointEditor, "waypoint editor", 9, true, false, false},
        {Carrier::RouteEditor, "route editor", 9, true, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto shown = show(c.carrier);
        ASSERT_NE(shown->map(), nullptr);
        EXPECT_GT(QmlRender::colourCount(shown->render->grab()), 2);

        QStringList expected;
        // 0 expects no chart buttons, 8 asks for mapButtons(false) and 9 for mapButtons(true). The
        // offline button is not in that list and is added apart: with it the navigation screen
        // expects ten names.
        if (c.mapButtons)
            for (const MapFrameOptions::MapButton &b : MapFrameOptions::mapButtons(c.mapButtons == 9))
                expected << b.name;
        if (c.offline)
            expected << QStringLiteral("btnOfflineMap");
        // An item inside a closed callout is not visible, so the callout is opened before its
        // buttons are asked.
        shown->frame->setMapsCOOpen(true);
        for (const QString &name : everyButton) {
            QQuickItem *button = shown->inCallout("mapsCO", name.toLatin1().constData());
            const bool wanted = expected.contains(name);
            EXPECT_EQ(button && button->isVisible(), wanted) << name.toStdString();
            if (wanted && button) {
                EXPECT_FALSE(button->property("text").toString().isEmpty()) << name.toStdString() << " has a caption";
            }
        }
        shown->frame->setMapsCOOpen(false);

        shown->frame->setToolCOOpen(true);
        auto shows = [&](const char *name) {
            QQuickItem *tool = shown->inCallout("toolCO", name);
            return tool && tool->isVisible();
        };
        EXPECT_EQ(shows("followCurrentPositionButton"), shown->frame->options().followAndTrack);
        EXPECT_EQ(shows("AddPointB"), c.addPoint);
        EXPECT_EQ(shows("panelRouteHideShow"), c.panelToggle);
        if (c.addPoint) {
            EXPECT_EQ(shown->inCallout("toolCO", "AddPointB")->property("text").toString(),
                      LocaleManager::getInstance().getString(QStringLiteral("MAPVIEW_ADDPOINT_OFF")));
        }
        shown->frame->setToolCOOpen(false);
        EXPECT_TRUE(shown->render->errors().isEmpty()) << shown->render->errors().join('\n').toStdString();
    }
    EXPECT_TRUE(QmlWarnings::seen().isEmpty()) << QmlWarnings::seen().join('\n').toStdString();
}

TEST_F(MapFrameRender, CalloutTapsAndTheFramesPanelsCallThrough)
{
    auto shown = show(Carrier::Navigation);
    ASSERT_NE(shown->map(), nullptr);
    auto *mapsCO = shown->render->root()->findChild<QObject *>(QStringLiteral("mapsCO"));
    ASSERT_NE(mapsCO, nullptr);

    // A chart button picks its chart and closes the callout.
    shown->frame->setMapsCOOpen(true);
    // Invoking the clicked signal runs the button's handler without a pointer event, so no
    // position has to be worked out.
    QMetaObject::invokeMethod(shown->inCallout("mapsCO", "btnOceanMap"), "clicked");
    EXPECT_EQ(SettingObj::getInstance().typeMap(), MapUtils::OCEANMAP);
    EXPECT_FALSE(shown->frame->mapsCOOpen());
    // The logic's flag is down at once, while the popup's own visible can follow later and is
    // waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !mapsCO->property("visible").toBool(); }, WaitMs));

    // Closing the callout by hand tells the logic.
    shown->frame->setMapsCOOpen(true);
    QMetaObject::invokeMethod(mapsCO, "close");
    EXPECT_FALSE(shown->frame->mapsCOOpen());

    // The offline chart with nothing stored warns on the frame's panel, which its button closes.
    shown->frame->setMapsCOOpen(true);
    QMetaObject::invokeMethod(shown->inCallout("mapsCO", "btnOfflineMap"), "clicked");
    EXPECT_EQ(SettingObj::getInstance().typeMap(), MapUtils::OCEANMAP);
    QQuickItem *alert = shown->find("alert");
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->isVisible());
    EXPECT_EQ(shown->find("alertTitle")->property("text").toString(),
              LocaleManager::getInstance().getString(QStringLiteral("MAPVIEW_WARNING")));
    QQuickItem *close = shown->find("alertClose");
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->isVisible());
    QMetaObject::invokeMethod(close, "clicked");
    EXPECT_FALSE(alert->isVisible());

    // The route panel's toggle shows the panel and moves the map.
    shown->frame->setToolCOOpen(true);
    QMetaObject::invokeMethod(shown->inCallout("toolCO", "panelRouteHideShow"), "clicked");
    EXPECT_TRUE(shown->find("routePanel")->isVisible());
    EXPECT_EQ(shown->onWindow({0, 0}).x(), 125);
    EXPECT_FALSE(shown->frame->toolCOOpen());
    EXPECT_TRUE(QmlWarnings::seen().isEmpty()) << QmlWarnings::seen().join('\n').toStdString();
}

TEST_F(MapFrameRender, TheDownloadScreensTappedPointShowsInTheInfoWindowWithItsButtons)
{
    auto shown = show(Carrier::AreaDownload);
    ASSERT_NE(shown->map(), nullptr);
    InfoWindow *window = shown->map()->infoWindow();
    QQuickItem *content = shown->find("infoContent");
    ASSERT_NE(content, nullptr);
    // The layout has already placed its content in the window, which stays hidden until a point is
    // tapped.
    EXPECT_EQ(window->content(), content);
    EXPECT_FALSE(window->isVisible());

    shown->frame->setToolCOOpen(true);
    QMetaObject::invokeMethod(shown->inCallout("toolCO", "AddPointB"), "clicked");
    ASSERT_TRUE(shown->frame->activeAddPoint());
    EXPECT_EQ(shown->inCallout("toolCO", "AddPointB")->property("text").toString(),
              LocaleManager::getInstance().getString(QStringLiteral("MAPVIEW_ADDPOINT_ON")));
    QQuickItem *alert = shown->find("alert");
    ASSERT_TRUE(alert->isVisible()) << "add mode announced";
    QMetaObject::invokeMethod(shown->find("alertClose"), "clicked");
    ASSERT_FALSE(alert->isVisible());
    // onMapClick takes map coordinates, so the map's centre can be given directly, and its pixel
    // is known for the colour check below.
    shown->frame->onMapClick(shown->map()->center());
    EXPECT_TRUE(window->isVisible());
    QQuickItem *text = shown->find("infoText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->property("text").toString(), shown->frame->infoText());
    EXPECT_EQ(text->size(), QSizeF(180, 80));
    EXPECT_TRUE(text->property("readOnly").toBool());
    QQuickItem *confirm = shown->find("botCPOI");
    QQuickItem *hide = shown->find("botHide");
    ASSERT_TRUE(confirm && hide);
    EXPECT_TRUE(confirm->isVisible());
    EXPECT_TRUE(hide->isVisible());
    // y grows downwards, so this is 6 pixels above the tapped point, inside the window's tip.
    EXPECT_TRUE(shown->waitFor(shown->mapCentre() - QPointF(0, 6), MapFrame::InfoBackground))
        << "the window's tip on the tapped point";

    QMetaObject::invokeMethod(hide, "clicked");
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(shown->frame->infoButtonsVisible());

    // Confirming stores the point and closes the window.
    shown->frame->onMapClick(shown->map()->center());
    QMetaObject::invokeMethod(confirm, "clicked");
    EXPECT_FALSE(window->isVisible());
    // The name the frame gave the new point is found in the shared list; a negative index would
    // mean it was not stored.
    EXPECT_GE(WayPointsOBJ::getInstance().waypoints.indexOfName(shown->frame->descNewPoint()), 0);
    EXPECT_TRUE(QmlWarnings::seen().isEmpty()) << QmlWarnings::seen().join('\n').toStdString();
}

TEST_F(MapFrameRender, ALogicHandedLaterTakesTheMapFromTheOneBefore)
{
    auto shown = show(Carrier::WaypointEditor);
    ASSERT_NE(shown->map(), nullptr);
    WebMap *map = shown->map();
    auto *other = new MapFrame(*shown->screen, MapFrameOptions::forCarrier(Carrier::AreaDownload));
    shown->find("frame")->setProperty("logic", QVariant::fromValue<QObject *>(other));
    // One map serves one logic at a time: the new one has it and the old one is left with null.
    EXPECT_EQ(other->myMap(), map);
    EXPECT_EQ(shown->frame->myMap(), nullptr);
    EXPECT_NE(map->infoWindow()->content(), nullptr) << "the download screen's point window";
    // Destroys the layout and its map but not the screen, so the logic is still there to show that
    // it has dropped the pointer.
    shown->render.reset();
    EXPECT_EQ(other->myMap(), nullptr) << "the layout's map left with it";
}
