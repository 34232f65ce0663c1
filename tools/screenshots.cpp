// Starts the app offscreen and renders its terms screen and main menu in each
// locale, then the waypoint screens, the chart, the navigation screen and the editors in the first, to PNG files
// for the README: screenshots <folder> <locale>...
// Run through scripts/screenshots.sh.
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrlQuery>
#include <cmath>

#include "app/AppLauncher.h"
#include "fixtures/LoopbackHttpServer.h"
#include "fixtures/WebMercatorTiling.h"
#include "module/RoutePoint.h"
#include "module/WayPoint.h"
#include "platform/device/FakeAddressOpener.h"
#include "platform/device/FakeLocationSource.h"
#include "platform/device/FakeNetworkMonitor.h"
#include "platform/device/QtKeepAwake.h"
#include "platform/device/StoragePaths.h"
#include "platform/remoting/AmfObject.h"
#include "platform/remoting/AsyncToken.h"
#include "platform/webmap/WebMap.h"
#include "services/AnswerReader.h"
#include "services/Group/Group.h"
#include "services/GroupChat/GroupChat.h"
#include "services/GroupProfile/GroupProfile.h"
#include "services/UserService/UserService.h"
#include "services/records/GroupContext.h"
#include "utility/BuildConfig.h"
#include "utility/ImageUtility.h"
#include "utility/LocaleManager.h"
#include "utility/ProfileOBJ.h"
#include "utility/RoutePointsOBJ.h"
#include "utility/SettingObj.h"
#include "utility/WayPointsOBJ.h"
#include "views/AddWaypointView.h"
#include "views/AppServices.h"
#include "views/EulaView.h"
#include "views/MapView.h"
#include "views/RouteView.h"

namespace {

constexpr int Width = 360;
constexpr int Height = 640;

// Lets the window lay out, load its pictures and draw before it is grabbed.
void settle()
{
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // No event loop runs here: what the screens left for deletion goes now, as it would in the app.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A chart tile of our own, so the chart screen has a map without the network:
// sea, a coast running north along 10.33 E with its shallows, and a graticule.
QByteArray chartTile(int z, int y, int x)
{
    QImage tile(256, 256, QImage::Format_RGB32);
    const double world = 256.0 * (1 << z);
    for (int py = 0; py < 256; ++py) {
        const double lat = std::atan(std::sinh(M_PI * (1 - 2 * (y * 256 + py + 0.5) / world))) * 180 / M_PI;
        const double coast = 10.335 + 0.012 * std::sin((lat - 43.5) * 30) + 0.005 * std::sin(lat * 170);
        for (int px = 0; px < 256; ++px) {
            const double lon = (x * 256 + px + 0.5) / world * 360 - 180;
            const double off = lon - coast;
            QRgb c = off > 0 ? qRgb(0xf2, 0xe6, 0xb8) : off > -0.012 ? qRgb(0xc9, 0xe4, 0xf2) : qRgb(0xa9, 0xd0, 0xe8);
            if (off > 0 && off < 0.0012)
                c = qRgb(0x6b, 0x5b, 0x3a);
            tile.setPixel(px, py, c);
        }
    }
    QPainter paint(&tile);
    paint.setPen(QPen(QColor(0x5a, 0x7f, 0x9c), 1));
    const double step = 0.1;
    for (double lon = -180; lon <= 180; lon += step) {
        const double px = (lon + 180) / 360 * world - x * 256.0;
        if (px >= 0 && px < 256)
            paint.drawLine(QPointF(px, 0), QPointF(px, 256));
    }
    for (double lat = -80; lat <= 80; lat += step) {
        const double my = std::log(std::tan(M_PI / 4 + lat * M_PI / 360));
        const double py = (1 - my / M_PI) / 2 * world - y * 256.0;
        if (py >= 0 && py < 256)
            paint.drawLine(QPointF(0, py), QPointF(256, py));
    }
    paint.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    tile.save(&buffer, "PNG");
    return png;
}

// The tile services and the reachability probe, on loopback.
LoopbackHttpServer::Response chartService(const LoopbackHttpServer::Request &request)
{
    LoopbackHttpServer::Response r;
    const QStringList parts = request.url.path().split(QLatin1Char('/'));
    const int tile = int(parts.indexOf(QStringLiteral("tile")));
    if (request.url.path().endsWith(QLatin1String("/MapServer"))
        && QUrlQuery(request.url).queryItemValue(QStringLiteral("f")) == QLatin1String("json")) {
        r.contentType = "application/json";
        r.body = WebMercatorTiling::descriptionJson();
    } else if (tile >= 0 && tile + 3 < parts.size()) {
        r.contentType = "image/png";
        r.body = chartTile(parts[tile + 1].toInt(), parts[tile + 2].toInt(), parts[tile + 3].toInt());
    }
    return r;
}

// The stand-in server started as the run command starts it, on a free port
// with a fresh data file; the app's services are pointed at it.
bool startStandIn(QProcess &server, const QString &dataFile)
{
    const QString exe = qEnvironmentVariable("CORVALE_SERVER_EXE");
    if (exe.isEmpty())
        return false;
    server.start(exe, {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"), dataFile});
    if (!server.waitForStarted(10000))
        return false;
    const QRegularExpression listening(QStringLiteral("listening on (http://127\\.0\\.0\\.1:\\d+)"));
    QByteArray out;
    while (server.waitForReadyRead(10000)) {
        out += server.readAllStandardOutput();
        const auto match = listening.match(QString::fromUtf8(out));
        if (match.hasMatch()) {
            BuildConfig::setValue(QStringLiteral("SERVER_BASE"), match.captured(1));
            return true;
        }
    }
    return false;
}

// The answer of one call, waited for on the event loop; undefined on a fault or after 10 s.
AmfValue answerOf(const std::shared_ptr<AsyncToken> &token)
{
    AmfValue answer;
    bool done = false;
    token->addResponder(
        [&](const AmfValue &v) {
            answer = v;
            done = true;
        },
        [&](const AmfFault &) { done = true; });
    QElapsedTimer waited;
    waited.start();
    while (!done && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return answer;
}

// Gives a screen time for its calls to the stand-in to be answered and its rows to draw.
void answered()
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 1500)
        settle();
}

bool save(QQuickWindow *window, const QString &path)
{
    settle();
    const bool ok = window->grabWindow().save(path);
    QTextStream(stderr) << (ok ? "wrote " : "could not write ") << path << '\n';
    return ok;
}

}

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    if (argc < 3) {
        QTextStream(stderr) << "usage: screenshots <folder> <locale>...\n";
        return 2;
    }
    // A first run on fresh storage, without network or real location.
    QTemporaryDir storage;
    StoragePaths::setRoots(storage.filePath(QStringLiteral("app")), storage.filePath(QStringLiteral("documents")));
    AppServices::Layers layers;
    layers.productType = QStringLiteral("debian");
    auto location = std::make_unique<FakeLocationSource>();
    FakeLocationSource *gps = location.get();
    layers.location = std::move(location);
    layers.keepAwake = std::make_unique<QtKeepAwake>();
    layers.opener = std::make_unique<FakeAddressOpener>();
    layers.network = std::make_unique<FakeNetworkMonitor>();
    // A phone's screen: the window itself is drawn at twice its size to stay
    // sharp, which on a desktop monitor would make it a tablet.
    layers.widthUnits = Width;
    layers.heightUnits = Height;
    layers.dpiClass = 320;
    AppServices::install(std::move(layers));
    LoopbackHttpServer charts;
    charts.setHandler(&chartService);
    if (!charts.start())
        return 1;
    for (const char *key : {"PROBE_URL", "WORLD_IMAGERY_HOST", "OCEAN_TOPO_HOST", "MAKER_TILE_HOST", "OSM_TILE_HOST",
                            "SEAMARK_HOST", "NOAA_DIRECT_HOST", "ELEVATION_HOST"})
        BuildConfig::setValue(QString::fromLatin1(key), charts.baseUrl() + QStringLiteral("/"));
    AppLauncher launcher;
    if (!launcher.start())
        return 1;
    // The start-up runs once the launch picture is on the screen.
    QElapsedTimer waited;
    waited.start();
    while (!launcher.isStarted() && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (!launcher.isStarted())
        return 1;
    QQuickWindow *window = launcher.window();
    window->resize(Width, Height);
    // A position fix, so the menu shows its tiles without the GPS reminder.
    LocationUpdate fix;
    fix.latitude = 43.55;
    fix.longitude = 10.31;
    fix.speed = 0;
    gps->send(fix);

    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    ScreenStack &screens = launcher.app()->screens();
    bool ok = true;
    for (int i = 2; i < argc; ++i) {
        const QString locale = QString::fromLocal8Bit(argv[i]);
        const QString tag = locale.left(2);
        // As after a change of language: the screens made from now on follow it.
        LocaleManager::getInstance().setLanguage(locale);
        screens.push(QStringLiteral("EulaView"));
        ok = save(window, folder + QStringLiteral("/terms-%1.png").arg(tag)) && ok;
        auto *terms = qobject_cast<EulaView *>(screens.current());
        if (!terms)
            return 1;
        terms->goOn();
        ok = save(window, folder + QStringLiteral("/menu-%1.png").arg(tag)) && ok;
    }

    // A few records of a boater's own, then the screens that keep them.
    WayPointsOBJ &wayPoints = WayPointsOBJ::getInstance();
    if (wayPoints.waypoints.isEmpty())
        wayPoints.load();
    wayPoints.addWayPoint(std::make_shared<WayPoint>(QStringLiteral("Marina di Pisa"), QStringLiteral("43.6731"),
                                                     QStringLiteral("10.2715"), QString(), QStringLiteral("true")));
    wayPoints.addWayPoint(std::make_shared<WayPoint>(QStringLiteral("Secche della Meloria"), QStringLiteral("43.5476"),
                                                     QStringLiteral("10.2191"), QString(), QStringLiteral("false")));
    RoutePointsOBJ &routes = RoutePointsOBJ::getInstance();
    if (routes.route.isEmpty())
        routes.load();
    auto route = std::make_shared<RoutePoint>(QStringLiteral("Livorno - Capraia"));
    route->waypoints.append(
        std::make_shared<WayPoint>(QStringLiteral("1"), QStringLiteral("43.5450"), QStringLiteral("10.2950")));
    route->waypoints.append(
        std::make_shared<WayPoint>(QStringLiteral("2"), QStringLiteral("43.0520"), QStringLiteral("9.8420")));
    routes.addRoutePoint(route);
    routes.save();
    LocaleManager::getInstance().setLanguage(QString::fromLocal8Bit(argv[2]));
    const struct {
        const char *screen;
        const char *file;
    } more[] = {
        {"WayPointsView", "waypoints"},
        {"AddPointRouteView", "create"},
        {"AddPointView", "position-form"},
        {"MapSelectView", "map-chooser"},
    };
    for (const auto &m : more) {
        screens.push(QString::fromLatin1(m.screen));
        ok = save(window, folder + QStringLiteral("/%1.png").arg(QString::fromLatin1(m.file))) && ok;
    }

    // The chart on the world imagery: a few fixes sailing north-east leave a track, then
    // a waypoint and a route drawn at the crosshair with the editor open.
    screens.push(QStringLiteral("MapView"));
    auto *chart = qobject_cast<MapView *>(screens.current());
    if (!chart)
        return 1;
    waited.restart();
    while (!(chart->frame()->myMap() && chart->frame()->myMap()->isLoaded()) && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    for (int i = 0; i <= 8; ++i) {
        fix.latitude = 43.530 + 0.0025 * i;
        fix.longitude = 10.290 + 0.0025 * i;
        fix.heading = 35;
        fix.speed = 3.1;
        gps->send(fix);
        settle();
    }
    chart->centerMapToPointCurrentNoZoom();
    chart->zoomOut();
    chart->addPoinOnMap_clickHandler();
    chart->bottonemappa_clickHandler();
    for (const QPointF &step : {QPointF(-0.03, -0.05), QPointF(-0.09, -0.08), QPointF(-0.14, -0.02)}) {
        chart->frame()->centerMapToPointCoordinate(fix.latitude + step.y(), fix.longitude + step.x());
        chart->addRoute_clickHandler();
    }
    chart->botCPOI_clickHandler();
    chart->frame()->centerMapToPointCoordinate(fix.latitude + 0.04, fix.longitude - 0.06);
    chart->createWaypoints();
    chart->frame()->centerMapToPointCoordinate(fix.latitude - 0.01, fix.longitude - 0.03);
    waited.restart();
    while (waited.elapsed() < 1500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ok = save(window, folder + QStringLiteral("/chart.png")) && ok;

    // Under way to the shoals, as opened from the waypoint list: the map
    // loads where the boat is, a few fixes later the track shows.
    const WayPointPtr shoals = wayPoints.waypoints.at(wayPoints.findItemUpdate(QStringLiteral("Secche della Meloria")));
    shoals->setView(QStringLiteral("WAYPOINTS"));
    for (int i = 0; i < 7; ++i) {
        fix = {};
        fix.latitude = 43.5575 - 0.0005 * i;
        fix.longitude = 10.2240 - 0.00005 * i;
        fix.speed = 3.1;
        fix.heading = 186;
        gps->send(fix);
        if (i == 0)
            screens.push(QStringLiteral("NavigateView"), shoals);
        settle();
    }
    // The needle and the rose end their turns.
    waited.restart();
    while (waited.elapsed() < 800)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ok = save(window, folder + QStringLiteral("/navigate.png")) && ok;

    // The two editors: the shoals' waypoint, then the route drawn on the chart with its side list.
    const auto loaded = [&](MapFrame *frame) {
        waited.restart();
        while (!(frame->myMap() && frame->myMap()->isLoaded()) && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    };
    const auto tilesIn = [&] {
        waited.restart();
        while (waited.elapsed() < 1500)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    };
    screens.push(QStringLiteral("AddWaypointView"), shoals);
    auto *waypointEditor = qobject_cast<AddWaypointView *>(screens.current());
    if (!waypointEditor)
        return 1;
    loaded(waypointEditor->frame());
    tilesIn();
    ok = save(window, folder + QStringLiteral("/waypoint-editor.png")) && ok;
    SettingObj::getInstance().setRoutePanel(1);
    screens.push(QStringLiteral("RouteView"), routes.route.at(routes.route.size() - 1));
    auto *routeEditor = qobject_cast<RouteView *>(screens.current());
    if (!routeEditor)
        return 1;
    loaded(routeEditor->frame());
    tilesIn();
    for (int i = 0; i < 3; ++i)
        routeEditor->zoomOut();
    const WayPoint &middle = *routeEditor->route()->waypoints.at(1);
    routeEditor->frame()->centerMapToPointCoordinate(middle.latitude().toDouble(), middle.longitude().toDouble());
    tilesIn();
    ok = save(window, folder + QStringLiteral("/route-editor.png")) && ok;

    // The screens of the maker's server against the stand-in: two crew members,
    // a group with a chat, then the harbours, the groups and the chat.
    QTemporaryDir serverData;
    QProcess standIn;
    if (!startStandIn(standIn, serverData.filePath(QStringLiteral("server.sqlite"))))
        return 1;
    const QString ann = QStringLiteral("ann@example.org"), annPw = QStringLiteral("ann-pass-1");
    const QString bob = QStringLiteral("bob@example.org"), bobPw = QStringLiteral("bob-pass-1");
    QObject owner;
    UserService users(&owner);
    Group groups(&owner);
    GroupProfile profiles(&owner);
    GroupChat chat(&owner);
    QImage avatar(50, 50, QImage::Format_ARGB32);
    avatar.fill(QColor(30, 110, 170));
    const QString avatarText = ImageUtility::getInstance().convertImageToString(avatar);
    answerOf(users.createAccount(ann, annPw));
    answerOf(users.createAccount(bob, bobPw));
    answerOf(profiles.createUpdateGroupProfile(ann, annPw, QStringLiteral("Ann"), QStringLiteral("Livorno"),
                                               QStringLiteral("Italia"), avatarText));
    answerOf(profiles.createUpdateGroupProfile(bob, bobPw, QStringLiteral("Bobby"), QStringLiteral("Pisa"),
                                               QStringLiteral("Italia"), avatarText));
    QImage groupAvatar(150, 150, QImage::Format_ARGB32);
    groupAvatar.fill(QColor(200, 120, 40));
    const QString groupAvatarText = ImageUtility::getInstance().convertImageToString(groupAvatar);
    answerOf(groups.createGroup(ann, annPw, QStringLiteral("Tuscan coast sailors"), QStringLiteral("Open to all"),
                                QString(), QStringLiteral("Livorno"), QStringLiteral("Italia"), groupAvatarText, 1));
    answerOf(groups.createGroup(bob, bobPw, QStringLiteral("Meloria divers"), QStringLiteral("With a password"),
                                QStringLiteral("secca"), QStringLiteral("Pisa"), QStringLiteral("Italia"),
                                groupAvatarText, 2));
    const QList<AmfValue> listed = AnswerReader::rows(answerOf(groups.loadALL()));
    if (listed.isEmpty())
        return 1;
    auto sailors = std::make_shared<GroupContext>(listed.last());
    for (const AmfValue &row : listed)
        if (row[QStringLiteral("CNOME")] == AmfValue("Tuscan coast sailors"))
            sailors = std::make_shared<GroupContext>(row);
    const AmfValue group = sailors->IDGROUP();
    answerOf(groups.requestInvite(bob, bobPw, group));
    const AmfValue groupNumber = AnswerReader::asNumber(group);
    const double now = double(QDateTime::currentMSecsSinceEpoch());
    answerOf(chat.loginChat(bob, bobPw, group, QStringLiteral("Bobby"), avatarText));
    answerOf(chat.chat(bob, bobPw, QStringLiteral("Bobby"), avatarText,
                       QStringLiteral("Wind is backing south-west, 15 knots at the Meloria."), groupNumber,
                       now - 60000));

    ProfileOBJ::getInstance().setAccount(ann, annPw);
    SettingObj::getInstance().setLogin(true);
    const struct {
        const char *screen;
        const char *file;
    } server[] = {
        {"PortsWayPointView", "harbours"},
        {"GroupMenuView", "groups"},
        {"ProfileView", "account"},
    };
    for (const auto &m : server) {
        screens.push(QString::fromLatin1(m.screen));
        answered();
        ok = save(window, folder + QStringLiteral("/%1.png").arg(QString::fromLatin1(m.file))) && ok;
    }
    sailors->setRUOLO(QStringLiteral("ADMIN"));
    screens.push(QStringLiteral("GroupChatView"), sailors);
    answered();
    ok = save(window, folder + QStringLiteral("/chat.png")) && ok;
    screens.push(QStringLiteral("MenuView"));
    standIn.terminate();
    standIn.waitForFinished(5000);
    return ok ? 0 : 1;
}
