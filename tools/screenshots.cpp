// Starts the app offscreen and renders its terms screen and main menu in each
// locale, then the waypoint and navigation screens in the first, to PNG files
// for the README: screenshots <folder> <locale>...
// Run through scripts/screenshots.sh.
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTextStream>

#include "app/AppLauncher.h"
#include "module/RoutePoint.h"
#include "module/WayPoint.h"
#include "platform/device/FakeAddressOpener.h"
#include "platform/device/FakeLocationSource.h"
#include "platform/device/FakeNetworkMonitor.h"
#include "platform/device/QtKeepAwake.h"
#include "platform/device/StoragePaths.h"
#include "utility/LocaleManager.h"
#include "utility/RoutePointsOBJ.h"
#include "utility/WayPointsOBJ.h"
#include "views/AppServices.h"
#include "views/EulaView.h"

namespace {

constexpr int Width = 360;
constexpr int Height = 640;

// Lets the window lay out, load its pictures and draw before it is grabbed.
void settle()
{
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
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
    return ok ? 0 : 1;
}
