/*
 * Brings the app up and then feeds the shared ConstVar state from the device. initialize() loads
 * stored data, then starts location, network watching and, on Android, the compass, with each part
 * guarded so that the rest still runs if it fails. Afterwards position fixes arrive in onUpdate(),
 * compass readings in onOrientationUpdate() and screen turns in refreshOrientation(). The turn is
 * kept as deltaHeading, which both heading paths add before the heading becomes text.
 * attachWindow() supplies the frame source and layout size where the platform gave none, and hosts
 * the screen stack.
 */
#include "app/TidewiseCorvaleFX.h"

#include <QFile>
#include <QFileInfo>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSaveFile>
#include <QScreen>
#include <cmath>

#include "controllers/NetworkChangeController.h"
#include "database/DaoUtils.h"
#include "platform/device/NetworkMonitor.h"
#include "platform/device/QuickFrameSource.h"
#include "platform/device/StoragePaths.h"
#include "utility/BuildConfig.h"
#include "utility/ConstVar.h"
#include "utility/FacebookUtils.h"
#include "utility/LocaleManager.h"
#include "utility/NumberText.h"
#include "utility/ProfileOBJ.h"
#include "utility/RoutePointsOBJ.h"
#include "utility/SettingObj.h"
#include "utility/WayPointsOBJ.h"

TidewiseCorvaleFX::TidewiseCorvaleFX(QObject *parent)
    : QObject(parent)
    , m_services(AppServices::instance())
{
}

TidewiseCorvaleFX::~TidewiseCorvaleFX() = default;

// Runs one part of the start-up and turns any exception into a log line and an entry in
// failedSteps(). Functions run through it, such as createMapServer(), can therefore report failure
// simply by throwing.
void TidewiseCorvaleFX::step(const char *name, const std::function<void()> &work)
{
    // One failing step must not leave the app without location, network or upkeep.
    try {
        work();
    } catch (const std::exception &e) {
        qWarning("Start-up step \"%s\" failed: %s", name, e.what());
        m_failedSteps.append(QString::fromLatin1(name));
    } catch (...) {
        qWarning("Start-up step \"%s\" failed", name);
        m_failedSteps.append(QString::fromLatin1(name));
    }
}

void TidewiseCorvaleFX::initialize()
{
    if (m_initialized)
        return;
    // Set before the work, so a second call returns at once. Running the sequence twice would
    // connect the location and network signals twice and handle each event double.
    m_initialized = true;
    ConstVar &constVar = ConstVar::getInstance();
    SettingObj &settings = SettingObj::getInstance();

    // Both flags come before the steps because these read them: createMapServer() looks at isIPAD,
    // and the location step at isAndroid.
    constVar.isAndroid = isAndroid();
    constVar.isIPAD = screenIsGreaterThan5Inches();
    step("waypoints", [] { WayPointsOBJ::getInstance().load(); });
    step("profile", [] { ProfileOBJ::getInstance().load(); });
    step("settings", [&settings] { settings.loadSetting(); });
    step("routes", [] { RoutePointsOBJ::getInstance().load(); });
    // Repairs the stored scale once the settings are loaded: 0.5 becomes 1 while 1.7 stays. NaN
    // needs its own test because it compares false with everything, and a scale that cannot be
    // read also becomes 1.
    try {
        const double scale = settings.scaleView();
        if (std::isnan(scale) || scale < 1)
            settings.setScaleView(1);
    } catch (...) {
        settings.setScaleView(1);
    }
    step("mapserver", [this] { createMapServer(); });
    step("location", [this] { view1_viewActivateHandler(); });
    step("network", [this] {
        connect(&m_services.networkMonitor(), &NetworkMonitor::changed, this,
                [this] { m_services.reachability().initialized(); });
    });
    try {
        if (settings.screenAlive() == 1)
            m_services.keepAwake().keepScreenOn(true);
    } catch (...) {
    }
    // The kit and the language share a step, but a kit that fails no longer
    // leaves the texts in English.
    try {
        FacebookUtils::loginFacebook();
    } catch (const std::exception &e) {
        qWarning("Social network kit not initialised: %s", e.what());
    }
    try {
        LocaleManager::getInstance().setLanguage(settings.Lingua());
    } catch (const std::exception &e) {
        qWarning("Language not applied: %s", e.what());
    }
    // Only Android takes its heading from a compass; elsewhere onUpdate() takes it from the fix. A
    // compass that does not start is dropped, so compass() then returns null.
    if (constVar.isAndroid) {
        try {
            m_compass = m_services.makeCompass();
            connect(m_compass.get(), &Compass::azimuth, this, &TidewiseCorvaleFX::onOrientationUpdate);
            if (!m_compass->start(compassIntervalMs))
                m_compass.reset();
        } catch (...) {
            m_compass.reset();
        }
    }
    step("upkeep", [this] { DaoUtils::resizeDataBase(m_services.frames()); });
}

void TidewiseCorvaleFX::showFirstScreen()
{
    m_screens.push(firstView);
}

void TidewiseCorvaleFX::attachWindow(QQmlEngine *engine, QQuickWindow *window)
{
    if (!m_services.frames())
        m_services.setFrames(new QuickFrameSource(window, window));
    QScreen *screen = window->screen();
    const AppServices::Layers &given = m_services.layers();
    // Runs only if the platform gave neither width nor height. For example, 1080 × 1920 device
    // pixels at 420 dpi fall in class 480 and give 1080 * 160 / 480 = 360 by 640 units.
    if (given.widthUnits <= 0 && given.heightUnits <= 0) {
        // The 160-dpi layouts are scaled by the screen's DPI class, as a
        // mobile runtime does: layout units are device pixels times 160 over
        // the class.
        double dpi = screen ? screen->physicalDotsPerInch() : 0;
        // Written as a negation so that NaN is caught as well as zero and negative values. With no
        // screen at all, dpi stays 0 and the class becomes 160.
        if (!(dpi > 0) && screen)
            dpi = screen->logicalDotsPerInch();
        // Qt gives the window size in device-independent pixels, so it is multiplied by the pixel
        // ratio to get device pixels before scaling.
        const double dpiClass = dpiClassOf(dpi);
        const double pixelRatio = window->devicePixelRatio();
        m_services.setScreenSize(window->width() * pixelRatio * applicationDPI / dpiClass,
                                 window->height() * pixelRatio * applicationDPI / dpiClass, dpiClass);
    }
    m_screens.setQmlHost(engine, window->findChild<QQuickItem *>(QStringLiteral("screenHost")));
    m_screens.watchBackKey(window, isAndroid());
    m_stageCreated = true;
    if (!screen)
        return;
    // The angle is taken from the native orientation rather than the previous one, so successive
    // turns do not add up.
    connect(screen, &QScreen::orientationChanged, this, [this, screen](Qt::ScreenOrientation o) {
        refreshOrientation(stageOrientation(screen->angleBetween(screen->nativeOrientation(), o)));
    });
}

TidewiseCorvaleFX::StageOrientation TidewiseCorvaleFX::stageOrientation(int clockwiseTurn)
{
    // Qt counts the device's turn clockwise from its native orientation; the
    // stage turns the other way to stay upright, so a device turned left
    // (270) has its stage rotated right.
    switch (clockwiseTurn) {
    case 0:
        return StageOrientation::Default;
    case 90:
        return StageOrientation::RotatedLeft;
    case 180:
        return StageOrientation::UpsideDown;
    case 270:
        return StageOrientation::RotatedRight;
    default:
        return StageOrientation::Unknown;
    }
}

bool TidewiseCorvaleFX::isAndroid() const
{
    return m_services.productType() == QLatin1String("android");
}

// Each upper bound belongs to the next class: 199 gives 160, 200 gives 240, 280 gives 320 and 400
// gives 480.
double TidewiseCorvaleFX::dpiClassOf(double dpi)
{
    if (dpi < 200)
        return 160;
    if (dpi < 280)
        return 240;
    if (dpi < 400)
        return 320;
    return 480;
}

bool TidewiseCorvaleFX::screenIsGreaterThan5Inches() const
{
    const AppServices::Layers &l = m_services.layers();
    // Without a class there is nothing to divide by, and the screen counts as small.
    if (l.dpiClass <= 0)
        return false;
    return l.widthUnits / l.dpiClass >= 5 || l.heightUnits / l.dpiClass >= 5;
}

void TidewiseCorvaleFX::createMapServer()
{
    // An existing file is left alone, so both the copy and the scale change at the end happen only
    // on a start that finds no file.
    const QString path = StoragePaths::appStorageFile(mapServerFile);
    if (QFile::exists(path))
        return;
    QFile builtIn(mapServerResource);
    if (!builtIn.open(QIODevice::ReadOnly))
        throw std::runtime_error("the built-in map-service description is missing");
    const QByteArray text = builtIn.readAll();
    // Written whole or not at all: the file is only ever written when missing,
    // so a cut-off one would stay cut off.
    QSaveFile out(path);
    // A full disk can still leave a short file behind a commit that reports
    // success: it goes, so the next start writes it again.
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit()
        || QFileInfo(path).size() != text.size()) {
        QFile::remove(path);
        throw std::runtime_error(("cannot write " + path).toStdString());
    }
    // Reached only after a successful write. Later starts return early above, so a scale the user
    // has chosen since is not overwritten.
    if (ConstVar::getInstance().isIPAD)
        SettingObj::getInstance().setScaleView(largeScreenScale);
}

// Faster movement asks for fixes more often: speed 2 gives 2000 ms, speed 10 gives 400 raised to
// 1000, and speed 0.5 gives 8000 cut to 4000. A negative speed ends at 1000. NaN must be replaced
// before the clamp, which would let it through to the int conversion.
int TidewiseCorvaleFX::locationInterval(double speed)
{
    if (speed == 0)
        return 2000;
    double ms = 4000 / speed;
    if (std::isnan(ms))
        ms = 3000;
    return int(std::clamp(ms, 1000.0, 4000.0));
}

// Starts location updates, or marks GPS inactive if the device has no location or, on Android, if
// it is muted. The muted case also zeroes the shared position, so no old one stays on show.
void TidewiseCorvaleFX::view1_viewActivateHandler()
{
    ConstVar &constVar = ConstVar::getInstance();
    LocationSource *location = &m_services.location();
    if (!location->isSupported()) {
        constVar.isGPSActive = false;
        return;
    }
    if (constVar.isAndroid && location->isMuted()) {
        constVar.isGPSActive = false;
        constVar.setMyLatitudine(0);
        constVar.setMyLongitudine(0);
        return;
    }
    m_requestedInterval = locationInterval(constVar.mySpeed());
    // Connected before the updates start, so the first fix is not missed. The interval is worked
    // out once here from the speed known at that moment.
    connect(location, &LocationSource::updated, this, &TidewiseCorvaleFX::onUpdate);
    m_listensToLocation = true;
    location->startUpdates(m_requestedInterval);
}

// Adds the screen turn and wraps into one circle: 350 + 90 = 440 gives 80, and 30 - 90 = -60 gives
// 300. Adding 360 once is enough because the correction is never below -90.
QString TidewiseCorvaleFX::headingText(double degrees, double deltaHeading)
{
    double x = degrees + deltaHeading;
    if (x < 0)
        x += 360;
    return NumberText::toText(NumberText::toInt(std::fmod(x, 360)));
}

QString TidewiseCorvaleFX::gpsInfo(const LocationUpdate &u, const QString &heading)
{
    return QStringLiteral("latitude = ") + NumberText::toText(u.latitude) + QStringLiteral("\nlongitude = ")
        + NumberText::toText(u.longitude) + QStringLiteral("\naltitude = ") + NumberText::toText(u.altitude)
        + QStringLiteral("\nverticalAccuracy = ") + NumberText::toText(u.verticalAccuracy)
        + QStringLiteral("\nhorizontalAccuracy = ") + NumberText::toText(u.horizontalAccuracy)
        + QStringLiteral("\nspeed = ") + NumberText::toText(u.speed) + QStringLiteral("\nheading = ") + heading
        + QStringLiteral("\ntimestamp = ") + NumberText::toText(u.timestamp);
}

void TidewiseCorvaleFX::onUpdate(const LocationUpdate &u)
{
    // A latitude of exactly 0 is treated as no fix, while a longitude of 0 is accepted. The last
    // good position stays in place when a fix is dropped.
    if (u.latitude == 0 || std::isnan(u.latitude) || std::isnan(u.longitude))
        return;
    ConstVar &constVar = ConstVar::getInstance();
    QString heading;
    if (!constVar.isAndroid) {
        // A heading of -1 or NaN means none was given and counts as 0 before the screen turn is
        // added.
        const double h = u.heading == -1 || std::isnan(u.heading) ? 0 : std::trunc(u.heading);
        heading = headingText(h, constVar.deltaHeading);
    }
    constVar.applyFix(constVar.isAndroid ? nullptr : &heading, u.latitude, u.longitude, u.speed);
    // The direction is read back from the shared state after applyFix(), because the local heading
    // is empty on Android.
    constVar.setGPSINFO(gpsInfo(u, constVar.myDirection()));
}

void TidewiseCorvaleFX::onOrientationUpdate(double azimuth)
{
    ConstVar &constVar = ConstVar::getInstance();
    constVar.setMyDirection(headingText(azimuth, constVar.deltaHeading));
}

void TidewiseCorvaleFX::refreshOrientation(StageOrientation orientation)
{
    // A reference into the shared state. The new correction takes effect with the next fix or
    // compass reading; the current heading text is not recomputed.
    double &delta = ConstVar::getInstance().deltaHeading;
    switch (orientation) {
    case StageOrientation::Default:
        delta = 0;
        break;
    case StageOrientation::RotatedRight:
        delta = 90;
        break;
    case StageOrientation::RotatedLeft:
        delta = -90;
        break;
    case StageOrientation::UpsideDown:
        delta = 180;
        break;
    // Keeps the last known correction rather than resetting it to 0.
    case StageOrientation::Unknown:
        break;
    }
}
