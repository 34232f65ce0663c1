/*
 * Renders a small map with graphics on it and judges the result by single pixels, and sends taps
 * and drags through a window to see which object hears them. One fixture renders the map without a
 * window; the other shows it in one, because mouse and touch input need a window to arrive. Tests
 * pick places in screen pixels and turn them into map points with toMap(), so the map has to be
 * framed before graphics are added. Further tests fetch an exported image from a loopback server,
 * build the objects from QML and count texture uploads.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include "fixtures/LoopbackHttpServer.h"
#include "fixtures/WebMapScene.h"
#include "fixtures/WebMercatorTiling.h"
#include "model/GraphicExt.h"
#include "platform/webmap/CompositeSymbol.h"
#include "platform/webmap/DrawTool.h"
#include "platform/webmap/DynamicMapServiceLayer.h"
#include "platform/webmap/GraphicsLayer.h"
#include "platform/webmap/InfoWindow.h"
#include "platform/webmap/PictureMarkerSymbol.h"
#include "platform/webmap/SimpleFillSymbol.h"
#include "platform/webmap/SimpleLineSymbol.h"
#include "platform/webmap/SimpleMarkerSymbol.h"
#include "platform/webmap/TextSymbol.h"
#include "platform/webmap/TextureCache.h"
#include "platform/webmap/WebMap.h"

using WebMapScene::render;
using WebMapScene::sameColor;
using WebMapScene::WaitMs;

namespace {

// Red above, blue below: its turn shows in which half is where.
QImage arrowPicture()
{
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::blue);
    // Rows 0 to 9 turn red, so an unturned marker centred on y = 200 is red from 190 to 199 and
    // blue from 200 to 209.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    return image;
}

class GraphicsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        map.setSize(QSizeF(400, 400));
        map.setLogoVisible(false);
        ASSERT_TRUE(WebMapScene::frame(map, QPointF(0, 0), 5));
        layer = new GraphicsLayer;
        map.addLayer(layer);
    }
    // Takes a screen point and stores the matching map point, so the graphic shows at those pixels
    // until the map moves. The symbol is passed by pointer and may be shared with other graphics.
    Graphic *addAt(const QPointF &screen, Symbol *symbol)
    {
        auto *g = new Graphic(MapGeometry::point(map.toMap(screen)), symbol);
        layer->add(g);
        return g;
    }
    WebMap map;
    GraphicsLayer *layer = nullptr;
};

} // namespace

TEST_F(GraphicsTest, MarkersAndLinesAreDrawnAtTheirPointsAndAngles)
{
    PictureMarkerSymbol picture;
    picture.setImage(arrowPicture());
    addAt(QPointF(200, 200), &picture);
    struct Case {
        double angle;
        QPoint red;
        QPoint blue;
    };
    // Each probe lies 6 px from the centre, well inside the half of the picture it tests, so
    // smoothing at the edges does not matter.
    const Case cases[] = {
        {0, {200, 194}, {200, 206}},
        {90, {206, 200}, {194, 200}}, // clockwise: the top turns to the right
        {180, {200, 206}, {200, 194}},
        {-90, {194, 200}, {206, 200}},
    };
    for (const Case &c : cases) {
        picture.setAngle(c.angle);
        const QImage image = render(map);
        EXPECT_TRUE(sameColor(image.pixel(c.red), Qt::red, 40)) << c.angle;
        EXPECT_TRUE(sameColor(image.pixel(c.blue), Qt::blue, 40)) << c.angle;
    }
    // Width and height scale the picture.
    picture.setAngle(0);
    // At 40 px the picture spans 180 to 220, so y = 185 is painted only once it has been scaled;
    // at 20 px it starts at 190.
    picture.setWidth(40);
    picture.setHeight(40);
    EXPECT_TRUE(sameColor(render(map).pixel(200, 185), Qt::red, 40));

    SimpleMarkerSymbol dot(SimpleMarkerSymbol::Square, 10, Qt::green);
    dot.setOutlineWidth(0);
    addAt(QPointF(80, 300), &dot);
    SimpleLineSymbol line(Qt::magenta, 4);
    layer->add(new Graphic(MapGeometry::polyline({{map.toMap({50, 50}), map.toMap({350, 50})}}), &line));
    const QImage image = render(map);
    EXPECT_TRUE(sameColor(image.pixel(80, 300), Qt::green));
    EXPECT_TRUE(sameColor(image.pixel(200, 50), Qt::magenta));
    EXPECT_FALSE(sameColor(image.pixel(200, 60), Qt::magenta));

    // A shared symbol's change redraws every graphic that uses it.
    QSignalSpy repaint(layer, &MapLayer::repaintNeeded);
    dot.setColor(Qt::yellow);
    EXPECT_GE(repaint.count(), 1);
    EXPECT_TRUE(sameColor(render(map).pixel(80, 300), Qt::yellow));
}

TEST_F(GraphicsTest, CompositeOfMarkerAndTextDrawsBoth)
{
    SimpleMarkerSymbol marker(SimpleMarkerSymbol::Circle, 12, Qt::darkGreen);
    TextSymbol text(QStringLiteral("WWW"), Qt::black, 16);
    text.setBold(true);
    // A positive offset moves the text up, to around y = 180.
    text.setYoffset(20);
    CompositeSymbol both({&marker, &text});
    addAt(QPointF(200, 200), &both);
    const QImage image = render(map);
    EXPECT_TRUE(sameColor(image.pixel(200, 200), Qt::darkGreen, 10));
    int dark = 0;
    // Counts dark pixels in the rows 172 to 187. The marker has to stay out of that window,
    // because dark green has a grey value of 64 and would count too; with 12 px around y = 200 it
    // starts near 194.
    for (int x = 185; x < 215; ++x)
        for (int y = 172; y < 188; ++y)
            dark += qGray(image.pixel(x, y)) < 80;
    EXPECT_GT(dark, 10); // the text, above the marker
    EXPECT_GT(both.markerBounds().height(), marker.markerBounds().height());
}

TEST_F(GraphicsTest, PolylinePathsAddAndDropTheOldest)
{
    MapGeometry track = MapGeometry::polyline();
    // Makes the paths 0-1, 1-2, 2-3 and 3-4; dropping index 0 then makes the track start at x = 1
    // and moves the later paths down by one.
    for (int i = 0; i < 4; ++i)
        track.addPath({QPointF(i, 0), QPointF(i + 1, 0)});
    track.removePath(0);
    ASSERT_EQ(track.pathCount(), 3);
    EXPECT_EQ(track.parts().first().first(), QPointF(1, 0));
    track.removePath(7); // out of range: nothing happens
    EXPECT_EQ(track.pathCount(), 3);
    const MapExtent bounds = track.bounds();
    // The bounds are worked out from the paths left, so the dropped one no longer counts.
    EXPECT_EQ(bounds, MapExtent(1, 0, 4, 0));
}

TEST_F(GraphicsTest, ATrackWithoutPathsDrawsNothingUntilItGrows)
{
    SimpleLineSymbol line(Qt::magenta, 4);
    auto *track = new Graphic(MapGeometry::polyline(), &line);
    layer->add(track);
    EXPECT_FALSE(sameColor(render(map).pixel(200, 100), Qt::magenta));
    // An empty first path, as a track drawn from a list may hold, is no vertex.
    track->setGeometry(MapGeometry::polyline({{}, {map.toMap({100, 100}), map.toMap({300, 100})}}));
    EXPECT_TRUE(sameColor(render(map).pixel(200, 100), Qt::magenta));
}

TEST_F(GraphicsTest, ALongTrackDrawsEveryPathAsItsEndsMoveAndPathsApartStayApart)
{
    SimpleLineSymbol line(Qt::magenta, 3);
    MapGeometry tail = MapGeometry::polyline();
    auto at = [this](double x, double y) { return map.toMap({x, y}); };
    // 180 paths of 2 px, each starting where the one before it ends, give an unbroken line from 10
    // to 370.
    for (int x = 10; x < 370; x += 2)
        tail.addPath({at(x, 100), at(x + 2, 100)});
    auto *track = new Graphic(tail, &line);
    layer->add(track);
    QImage shown = render(map);
    for (int x : {20, 200, 360})
        EXPECT_TRUE(sameColor(shown.pixel(x, 100), Qt::magenta)) << x;

    // The oldest fifty go and ten come at the far end, as a track's tail moves on.
    for (int i = 0; i < 50; ++i)
        tail.removePath(0);
    // The fifty dropped paths covered 10 to 110, so 50 is now bare and 120 still drawn; the ten
    // new ones reach from 370 to 390, which 385 tests.
    for (int x = 370; x < 390; x += 2)
        tail.addPath({at(x, 100), at(x + 2, 100)});
    track->setGeometry(tail);
    shown = render(map);
    EXPECT_FALSE(sameColor(shown.pixel(50, 100), Qt::magenta));
    for (int x : {120, 200, 385})
        EXPECT_TRUE(sameColor(shown.pixel(x, 100), Qt::magenta)) << x;

    // Paths that do not meet are not joined across their gap.
    layer->add(new Graphic(MapGeometry::polyline({{at(50, 300), at(150, 300)}, {at(250, 300), at(350, 300)}}), &line));
    shown = render(map);
    EXPECT_TRUE(sameColor(shown.pixel(100, 300), Qt::magenta));
    EXPECT_TRUE(sameColor(shown.pixel(300, 300), Qt::magenta));
    EXPECT_FALSE(sameColor(shown.pixel(200, 300), Qt::magenta));
}

TEST_F(GraphicsTest, LayerAddsRemovesAndClears)
{
    SimpleMarkerSymbol dot;
    // A QPointer, because the layer deletes this graphic and the pointer must turn null then.
    QPointer<Graphic> owned = addAt(QPointF(10, 10), &dot);
    QObject owner;
    // Given a parent of its own, this graphic is not the layer's to delete, which also matters
    // because it lives on the stack.
    Graphic kept(MapGeometry::point({0, 0}), &dot, {}, &owner);
    layer->add(&kept);
    layer->add(&kept); // once only
    EXPECT_EQ(layer->count(), 2);
    layer->remove(owned);
    EXPECT_EQ(layer->count(), 1);
    // Deferred deletes otherwise wait for an event loop, and none is running here, so they are
    // sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(owned.isNull()); // the layer's own graphics go with their removal
    layer->clear();
    EXPECT_EQ(layer->count(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(kept.parent(), &owner); // a graphic owned elsewhere stays
}

// Taps arrive through a window, as on a device.
class GraphicsTapTest : public ::testing::Test
{
protected:
    // The map is a child of the window's content item, so events sent to the window reach it.
    // Input counts only once the window is exposed, hence the wait.
    void SetUp() override
    {
        window.resize(400, 400);
        map = new WebMap(window.contentItem());
        map->setSize(QSizeF(400, 400));
        ASSERT_TRUE(WebMapScene::frame(*map, QPointF(0, 0), 5));
        layer = new GraphicsLayer;
        map->addLayer(layer);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QQuickWindow window;
    WebMap *map = nullptr;
    GraphicsLayer *layer = nullptr;
    SimpleMarkerSymbol dot{SimpleMarkerSymbol::Circle, 10, Qt::red};
};

TEST_F(GraphicsTapTest, ATapOnAGraphicIsItsOwnAndNotTheMaps)
{
    auto *marker = new GraphicExt(MapGeometry::point(map->toMap({200, 200})), &dot);
    marker->setRouteName(QStringLiteral("ROUTE: 12.34"));
    marker->setName(QStringLiteral("1"));
    layer->add(marker);
    auto *unheard = new Graphic(MapGeometry::point(map->toMap({100, 100})), &dot);
    layer->add(unheard);
    // The spy itself is the listener that makes the tap the marker's own; the graphic named
    // unheard gets none.
    QSignalSpy markerTaps(marker, &Graphic::click);
    QSignalSpy mapTaps(map, &WebMap::mapClick);

    // The last 2 px keep the tap inside the edge of the reach; 10 px more lands 8 px beyond it.
    const int reach = int(map->tapTolerance()) + 5 - 2; // half the marker plus the finger
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(200 + reach, 200));
    ASSERT_EQ(markerTaps.count(), 1);
    auto *tapped = qobject_cast<GraphicExt *>(markerTaps.first().first().value<Graphic *>());
    ASSERT_TRUE(tapped);
    EXPECT_EQ(tapped->routeName(), "ROUTE: 12.34");
    EXPECT_EQ(mapTaps.count(), 0);

    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(200 + reach + 10, 200));
    EXPECT_EQ(markerTaps.count(), 1);
    EXPECT_EQ(mapTaps.count(), 1);
    // Nobody listens to this graphic: the tap stays the map's.
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(mapTaps.count(), 2);
}

TEST_F(GraphicsTapTest, LinesAreHitAlongTheirPathsAndTheTopmostGraphicWins)
{
    SimpleLineSymbol line(Qt::blue, 2);
    auto *route = new Graphic(MapGeometry::polyline({{map->toMap({50, 300}), map->toMap({350, 300})}}), &line);
    layer->add(route);
    auto *onTop = new Graphic(MapGeometry::point(map->toMap({200, 300})), &dot);
    layer->add(onTop);
    QSignalSpy layerTaps(layer, &GraphicsLayer::graphicClick);
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(300, 305));
    // Both graphics lie under this tap; the marker was added later and so is on top.
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(200, 301));
    ASSERT_EQ(layerTaps.count(), 2);
    EXPECT_EQ(layerTaps[0].first().value<Graphic *>(), route);
    EXPECT_EQ(layerTaps[1].first().value<Graphic *>(), onTop);
}

TEST_F(GraphicsTapTest, InfoWindowSitsOnItsPointFollowsThePanAndCloses)
{
    InfoWindow *info = map->infoWindow();
    QQuickItem content;
    content.setSize(QSizeF(180, 80));
    info->setContent(&content);
    info->setTitle(QStringLiteral("Point on map: 42.00"));
    info->setBackgroundColor(QColor(0x3b6093));
    const QPointF point = map->toMap({200, 250});
    info->show(point);
    ASSERT_TRUE(info->isVisible());
    // The window stands centred above its point with its lower edge on it.
    EXPECT_DOUBLE_EQ(info->x() + info->width() / 2, 200);
    EXPECT_DOUBLE_EQ(info->y() + info->height(), 250);
    EXPECT_GE(info->width(), 180 + 2 * InfoWindow::Padding);
    EXPECT_EQ(content.parentItem(), info);

    map->centerAt(map->toMap({250, 200})); // the map moves 50 px left
    // The point at 200 has moved to 150 with the map, and the window must follow without another
    // show().
    EXPECT_DOUBLE_EQ(info->x() + info->width() / 2, 150);
    // Turning the device resizes the map: the extent changes and the window keeps its point.
    QSignalSpy extentChanges(map, &WebMap::extentChanged);
    map->setSize(QSizeF(400, 300));
    EXPECT_EQ(extentChanges.count(), 1);
    // Asks the map anew for the point's place, since the resize has shifted it on screen.
    EXPECT_DOUBLE_EQ(info->y() + info->height(), map->toScreen(point).y());
    map->setSize(QSizeF(400, 400));

    QSignalSpy closed(info, &InfoWindow::close);
    QSignalSpy mapTaps(map, &WebMap::mapClick);
    // closeRect() is relative to the info window, so its position is added to get window pixels.
    QTest::mouseClick(&window, Qt::LeftButton, {}, (info->position() + info->closeRect().center()).toPoint());
    EXPECT_FALSE(info->isVisible());
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(mapTaps.count(), 0);
    info->show(point);
    info->hide();
    // hide() announces the closing as well, so the count goes from 1 to 2.
    EXPECT_EQ(closed.count(), 2);
    // A finger on the close control closes it too, and never taps the map below.
    static QPointingDevice *touch = QTest::createTouchDevice();
    info->show(point);
    const QPoint close = (info->position() + info->closeRect().center()).toPoint();
    // Each touchEvent() sequence is sent when the temporary dies at the end of its statement, so
    // press and release arrive as two events.
    QTest::touchEvent(&window, touch).press(0, close);
    QTest::touchEvent(&window, touch).release(0, close);
    EXPECT_FALSE(info->isVisible());
    EXPECT_EQ(mapTaps.count(), 0);
}

TEST_F(GraphicsTapTest, ActiveDrawToolDrawsARectangleInsteadOfPanning)
{
    DrawTool tool;
    tool.setMap(map);
    tool.activate();
    QSignalSpy drawn(&tool, &DrawTool::drawEnd);
    QSignalSpy mapTaps(map, &WebMap::mapClick);
    const QPointF center = map->center();
    // The corners are taken before the drag. Screen y grows downwards and map y upwards, so the
    // first corner gives xmin and ymax and the second xmax and ymin.
    const QPointF a = map->toMap({100, 100});
    const QPointF b = map->toMap({300, 250});
    // The probe (200, 175) is the middle of the rectangle to be drawn, and its colour now is the
    // base for the comparison.
    const QRgb before = render(*map).pixel(200, 175);
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(100, 100));
    // Ten steps of 20 and 15 px lead from (100, 100) to (300, 250), as a finger would, and the
    // last one ends at the release point.
    for (int i = 1; i <= 10; ++i)
        QTest::mouseMove(&window, QPoint(100 + 20 * i, 100 + 15 * i));
    EXPECT_FALSE(sameColor(render(*map).pixel(200, 175), QColor(before), 20)); // the rubber band
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(300, 250));
    ASSERT_EQ(drawn.count(), 1);
    const MapExtent e = drawn.first().first().value<MapExtent>();
    EXPECT_DOUBLE_EQ(e.xmin, a.x());
    EXPECT_DOUBLE_EQ(e.ymax, a.y());
    EXPECT_DOUBLE_EQ(e.xmax, b.x());
    EXPECT_DOUBLE_EQ(e.ymin, b.y());
    EXPECT_EQ(map->center(), center);
    EXPECT_EQ(mapTaps.count(), 0);

    tool.deactivate();
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(100, 100));
    for (int i = 1; i <= 5; ++i)
        QTest::mouseMove(&window, QPoint(100 + 20 * i, 100));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(200, 100));
    EXPECT_EQ(drawn.count(), 1);
    EXPECT_NE(map->center(), center);
}

TEST(DynamicMapServiceLayerTest, ExportsTheSettledExtentAndDrawsTheImage)
{
    LoopbackHttpServer server;
    ASSERT_TRUE(server.start());
    // The handler reads these flags on each request, so the test can change the server's answer
    // without replacing the handler; huge wins when both are set.
    bool broken = false;
    bool huge = false;
    server.setHandler([&broken, &huge](const LoopbackHttpServer::Request &) {
        LoopbackHttpServer::Response r;
        if (huge) {
            r.contentType = "image/png";
            // A complete picture padded with spaces beyond the limit: it could be decoded, so only
            // the size limit can refuse it.
            r.body
                = WebMercatorTiling::pngTile(Qt::darkRed, 300) + QByteArray(DynamicMapServiceLayer::MaxImageBytes, ' ');
        } else if (broken) {
            r.contentType = "application/json";
            r.body = "{\"error\":{\"code\":400,\"message\":\"Invalid bbox\"}}";
        } else {
            r.contentType = "image/png";
            r.body = WebMercatorTiling::pngTile(Qt::darkCyan, 300);
        }
        return r;
    });
    WebMap map;
    map.setSize(QSizeF(300, 200));
    map.setLogoVisible(false);
    ASSERT_TRUE(WebMapScene::frame(map, QPointF(1113194.908, 5591295.919), 9));
    auto *chart = new DynamicMapServiceLayer;
    chart->setImageSpatialReference(3395);
    QSignalSpy updated(chart, &DynamicMapServiceLayer::updateEnd);
    QSignalSpy faults(chart, &DynamicMapServiceLayer::fault);
    map.addLayer(chart);
    chart->setUrl(server.baseUrl() + "/ArcGIS/rest/services/RNC/NOAA_RNC/MapServer");
    // The layer asks by itself once it has an address and a framed map; the test only waits.
    ASSERT_TRUE(updated.wait(WaitMs));

    const auto &request = server.requests().last();
    EXPECT_EQ(request.url.path(), "/ArcGIS/rest/services/RNC/NOAA_RNC/MapServer/export");
    const QUrlQuery query(request.url);
    // The box goes out as xmin, ymin, xmax, ymax and is compared with a tolerance, because the
    // numbers have passed through text.
    const MapExtent e = map.extent();
    const QStringList bbox = query.queryItemValue("bbox").split(',');
    ASSERT_EQ(bbox.size(), 4);
    EXPECT_NEAR(bbox[0].toDouble(), e.xmin, 1e-6);
    EXPECT_NEAR(bbox[1].toDouble(), e.ymin, 1e-6);
    EXPECT_NEAR(bbox[2].toDouble(), e.xmax, 1e-6);
    EXPECT_NEAR(bbox[3].toDouble(), e.ymax, 1e-6);
    EXPECT_EQ(query.queryItemValue("size"), "300,200");
    EXPECT_EQ(query.queryItemValue("dpi"), "96");
    EXPECT_EQ(query.queryItemValue("format"), "png");
    EXPECT_EQ(query.queryItemValue("transparent"), "true");
    EXPECT_EQ(query.queryItemValue("f"), "image");
    EXPECT_EQ(query.queryItemValue("bboxSR"), "3395");
    EXPECT_EQ(query.queryItemValue("imageSR"), "3395");
    EXPECT_TRUE(sameColor(render(map).pixel(150, 100), Qt::darkCyan));

    // Without its own reference the layer asks in the map frame's.
    chart->setImageSpatialReference(0);
    // Changing the reference is enough for a new request, with no move of the map.
    ASSERT_TRUE(updated.wait(WaitMs));
    EXPECT_EQ(QUrlQuery(server.requests().last().url).queryItemValue("imageSR"), "102100");

    // A pan asks again; an answer that is no picture is a fault.
    broken = true;
    map.centerAt(map.toMap({200, 100}));
    ASSERT_TRUE(faults.wait(WaitMs));
    EXPECT_TRUE(faults.first().first().toString().contains("no picture"));
    // One request for the address, one for the changed reference and one for the pan; no retry has
    // followed the fault by now.
    EXPECT_EQ(server.requests().size(), 3);

    // An answer beyond any picture's size is cut off, not drawn.
    huge = true;
    map.centerAt(map.toMap({100, 100}));
    ASSERT_TRUE(faults.wait(WaitMs));
    EXPECT_TRUE(faults.last().first().toString().contains("too large"));
    // Dark red is the colour of the oversized picture, so seeing it would mean the answer was
    // drawn.
    EXPECT_FALSE(sameColor(render(map).pixel(150, 100), Qt::darkRed));
}

TEST(WebMapQmlGraphicsTest, ScreensDeclareLayersSymbolsAndToolsInQml)
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick 2.15\nimport Corvale.WebMap 1.0\nimport Corvale 1.0\n"
                      "Item { property alias map: myMap; property alias tool: drawTool\n"
                      "WebMap { id: myMap; width: 300; height: 300\n"
                      "  DynamicMapServiceLayer { visible: false; imageSpatialReference: 3395 }\n"
                      "  GraphicsLayer { objectName: 'route'\n"
                      "    GraphicExt { routeName: 'ROUTE: 1'; name: '1'\n"
                      "      symbol: CompositeSymbol { SimpleMarkerSymbol { size: 12; color: 'red' }\n"
                      "                                TextSymbol { text: 'Start'; bold: true; fontSize: 15 } } } } }\n"
                      "DrawTool { id: drawTool; map: myMap; fillSymbol: SimpleFillSymbol { color: '#403b6093'\n"
                      "    outline: SimpleLineSymbol { color: '#3b6093'; width: 2 } } }\n"
                      "Component.onCompleted: myMap.infoWindow.title = 'Point'\n"
                      "}",
                      QUrl());
    std::unique_ptr<QObject> root(component.create());
    // A missing type, a wrong property or a syntax error in the text leaves root null, and the
    // error string then says which.
    ASSERT_TRUE(root) << component.errorString().toStdString();
    auto *map = root->property("map").value<WebMap *>();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->layerCount(), 2);
    auto *route = root->findChild<GraphicsLayer *>("route");
    ASSERT_TRUE(route);
    ASSERT_EQ(route->count(), 1);
    auto *marker = qobject_cast<GraphicExt *>(route->graphicAt(0));
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->routeName(), "ROUTE: 1");
    auto *composite = qobject_cast<CompositeSymbol *>(marker->symbol());
    ASSERT_TRUE(composite);
    // The marker and the text are nested in the composite, so each must end up in its list.
    EXPECT_EQ(composite->symbols().size(), 2);
    // Component.onCompleted has run by the time create() returns.
    EXPECT_EQ(map->infoWindow()->title(), "Point");
    EXPECT_EQ(root->property("tool").value<DrawTool *>()->map(), map);
}

TEST_F(GraphicsTapTest, ReplacedInfoWindowContentGoesAndTheWindowFitsTheNewOne)
{
    InfoWindow *info = map->infoWindow();
    QQuickItem first;
    first.setSize(QSizeF(180, 80));
    QQuickItem second;
    second.setSize(QSizeF(260, 40));
    info->setContent(&first);
    info->show(map->toMap({200, 250}));
    const double firstWidth = info->width();
    info->setContent(&second);
    // The old content is let go, hidden and without a parent, but not deleted: it lives on the
    // test's stack.
    EXPECT_FALSE(first.isVisible());
    EXPECT_EQ(first.parentItem(), nullptr);
    EXPECT_EQ(second.parentItem(), info);
    EXPECT_TRUE(second.isVisible());
    EXPECT_GE(info->width(), 260 + 2 * InfoWindow::Padding);
    EXPECT_GT(info->width(), firstWidth);
    // Only the middle term depends on the content: its 40 px height stands between title, two
    // paddings and the tip.
    EXPECT_DOUBLE_EQ(info->height(), InfoWindow::TitleHeight + 40 + 2 * InfoWindow::Padding + InfoWindow::TipHeight);
    // The tip stays on its point.
    EXPECT_DOUBLE_EQ(info->x() + info->width() / 2, 200);
    // The first content's size no longer moves the window.
    first.setWidth(400);
    EXPECT_LT(info->width(), 400);
}

TEST_F(GraphicsTapTest, DrawToolLeavesItsRectangleInItsGraphicsLayer)
{
    DrawTool tool;
    tool.setMap(map);
    auto *selection = new GraphicsLayer;
    map->addLayer(selection);
    tool.setGraphicsLayer(selection);
    SimpleFillSymbol yellow(QColor(255, 255, 0), nullptr);
    tool.setFillSymbol(&yellow);
    tool.activate();
    QSignalSpy drawn(&tool, &DrawTool::drawEnd);
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(100, 100));
    for (int i = 1; i <= 10; ++i)
        QTest::mouseMove(&window, QPoint(100 + 20 * i, 100 + 15 * i));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(300, 250));
    ASSERT_EQ(drawn.count(), 1);
    tool.deactivate();
    // The rectangle left here is a graphic of the layer, so it outlasts the tool's deactivation.
    ASSERT_EQ(selection->count(), 1);
    const MapGeometry kept = selection->graphicAt(0)->geometry();
    EXPECT_EQ(kept.type(), MapGeometry::Extent);
    EXPECT_EQ(kept.bounds(), drawn.first().first().value<MapExtent>());
    const QImage image = render(*map);
    EXPECT_TRUE(sameColor(image.pixel(200, 175), Qt::yellow));
    EXPECT_FALSE(sameColor(image.pixel(50, 50), Qt::yellow));
    // Emptying the layer takes the rectangle away.
    selection->clear();
    EXPECT_FALSE(sameColor(render(*map).pixel(200, 175), Qt::yellow));
}

TEST_F(GraphicsTapTest, APositionUpdateUploadsNoTextureAndMovesOnlyTheMarkerAndTrack)
{
    PictureMarkerSymbol boat;
    boat.setImage(arrowPicture());
    auto *marker = new Graphic(MapGeometry::point(map->toMap({200, 200})), &boat);
    layer->add(marker);
    SimpleLineSymbol line(Qt::magenta, 4);
    MapGeometry track = MapGeometry::polyline();
    track.addPath({map->toMap({50, 300}), map->toMap({120, 300})});
    auto *trackGraphic = new Graphic(track, &line);
    layer->add(trackGraphic);
    TextSymbol label(QStringLiteral("WP"), Qt::black, 14);
    layer->add(new Graphic(MapGeometry::point(map->toMap({300, 100})), &label));
    // The first render uploads what the symbols need, and the count taken after it is the level
    // that must not rise.
    render(*map);
    const quint64 uploads = TextureCache::uploads();

    // The frame's update step: the marker replaced at the new fix, the track extended.
    layer->remove(marker);
    // A new graphic with the same symbol must find the texture already uploaded for the old one.
    auto *moved = new Graphic(MapGeometry::point(map->toMap({240, 200})), &boat);
    layer->add(moved);
    track.addPath({map->toMap({120, 300}), map->toMap({200, 300})});
    trackGraphic->setGeometry(track);
    // Turning the marker must not need a new picture either.
    boat.setAngle(90);
    const QImage image = render(*map);
    EXPECT_EQ(TextureCache::uploads(), uploads);
    // Turned by 90 degrees the red half lies to the right, 6 px from the new centre at 240.
    EXPECT_TRUE(sameColor(image.pixel(246, 200), Qt::red, 40)); // turned right
    EXPECT_FALSE(sameColor(image.pixel(200, 194), Qt::red, 40)); // gone from the old fix
    EXPECT_TRUE(sameColor(image.pixel(160, 300), Qt::magenta));

    // A pan moves the nodes and uploads nothing either.
    map->centerAt(map->toMap({230, 200}));
    // Centring on 230 moves the map 30 px left, so the red half goes from 246 to 216.
    EXPECT_TRUE(sameColor(render(*map).pixel(216, 200), Qt::red, 40));
    EXPECT_EQ(TextureCache::uploads(), uploads);

    // A marker given a new point moves there.
    moved->setGeometry(MapGeometry::point(map->toMap({100, 120})));
    const QImage again = render(*map);
    EXPECT_TRUE(sameColor(again.pixel(106, 120), Qt::red, 40));
    EXPECT_FALSE(sameColor(again.pixel(216, 200), Qt::red, 40));
    EXPECT_EQ(TextureCache::uploads(), uploads);

    // A marker left alone keeps its texture however many frames go by.
    for (int i = 0; i <= TextureCache::PictureGraceFrames + 5; ++i) {
        map->update();
        render(*map);
    }
    EXPECT_TRUE(sameColor(render(*map).pixel(106, 120), Qt::red, 40));
    EXPECT_EQ(TextureCache::uploads(), uploads);
}
