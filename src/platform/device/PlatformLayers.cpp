/*
 * Holds the one set of platform layers and hands them out to the rest of the app. Layers that live
 * on are returned by reference and created on demand if none was installed; compass, gallery and
 * camera come from factories, and each call gives the caller an object of its own. Installing
 * replaces the whole set at once, so screen size and frame source set separately have to follow
 * it.
 */
#include "platform/device/PlatformLayers.h"

#include <QCoreApplication>

#include "platform/device/QtAddressOpener.h"
#include "platform/device/QtCameraCapture.h"
#include "platform/device/QtCompass.h"
#include "platform/device/QtGalleryChooser.h"
#include "platform/device/QtKeepAwake.h"
#include "platform/device/QtLocationSource.h"
#include "platform/device/QtNetworkMonitor.h"
#include "platform/device/QtSoundOutput.h"
#include "platform/social/DesktopSocialKit.h"
#include "utility/BuildConfig.h"

namespace {
// A layer that was never installed is Qt's, made at first use.
template <class QtLayer, class Layer, class... Args>
Layer &installedOrQt(std::unique_ptr<Layer> &layer, const Args &...args)
{
    // The new object is stored in the slot, so later calls return the same one. The arguments are
    // evaluated by the caller on every call but used only when the slot is empty.
    if (!layer)
        layer = std::make_unique<QtLayer>(args...);
    return *layer;
}
}

PlatformLayers::Layers PlatformLayers::Layers::qt()
{
    Layers l;
    l.productType = QSysInfo::productType();
    // Made right here, so the source named by the build value is opened when this set is built,
    // not when location is first asked for.
    l.location = std::make_unique<QtLocationSource>(BuildConfig::value(QStringLiteral("NMEA_SOURCE")));
    l.makeCompass = [] { return std::make_unique<QtCompass>(); };
    l.keepAwake = std::make_unique<QtKeepAwake>();
    l.opener = std::make_unique<QtAddressOpener>();
    // The network layer loads Qt's backends: made at its first use, after
    // the first frame, as a layer never installed is.
    l.sound = std::make_unique<QtSoundOutput>();
    l.social = std::make_unique<DesktopSocialKit>();
    l.makeGallery = [] { return std::make_unique<QtGalleryChooser>(); };
    l.makeCamera = [] { return std::make_unique<QtCameraCapture>(); };
    l.exitApplication = [] { QCoreApplication::exit(0); };
    return l;
}

PlatformLayers &PlatformLayers::instance()
{
    // Lives as long as the process, like the stores that use it.
    static PlatformLayers *layers = new PlatformLayers();
    return *layers;
}

void PlatformLayers::install(Layers layers)
{
    // Kept apart in a QPointer, which notices when the source is destroyed; the plain pointer in
    // the set cannot.
    m_frames = layers.frames;
    // The move assignment destroys the layers held until now, so references handed out by the
    // getters before this call must no longer be used.
    m_layers = std::move(layers);
}

QString PlatformLayers::productType()
{
    // An installed product type wins; an empty one is filled from the system once and kept.
    if (m_layers.productType.isEmpty())
        m_layers.productType = QSysInfo::productType();
    return m_layers.productType;
}

LocationSource &PlatformLayers::location()
{
    return installedOrQt<QtLocationSource>(m_layers.location, BuildConfig::value(QStringLiteral("NMEA_SOURCE")));
}

std::unique_ptr<Compass> PlatformLayers::makeCompass()
{
    // An empty std::function would throw when called, so a missing factory falls back to Qt's
    // compass.
    if (m_layers.makeCompass)
        return m_layers.makeCompass();
    return std::make_unique<QtCompass>();
}

KeepAwake &PlatformLayers::keepAwake()
{
    return installedOrQt<QtKeepAwake>(m_layers.keepAwake);
}

AddressOpener &PlatformLayers::opener()
{
    return installedOrQt<QtAddressOpener>(m_layers.opener);
}

NetworkMonitor &PlatformLayers::networkMonitor()
{
    return installedOrQt<QtNetworkMonitor>(m_layers.network);
}

SoundOutput &PlatformLayers::sound()
{
    return installedOrQt<QtSoundOutput>(m_layers.sound);
}

SocialKit &PlatformLayers::social()
{
    return installedOrQt<DesktopSocialKit>(m_layers.social);
}

std::unique_ptr<GalleryChooser> PlatformLayers::makeGallery()
{
    if (m_layers.makeGallery)
        return m_layers.makeGallery();
    return std::make_unique<QtGalleryChooser>();
}

std::unique_ptr<CameraCapture> PlatformLayers::makeCamera()
{
    if (m_layers.makeCamera)
        return m_layers.makeCamera();
    return std::make_unique<QtCameraCapture>();
}

void PlatformLayers::setScreenSize(double widthUnits, double heightUnits, double dpiClass)
{
    // These values live in the installed set, so a later install overwrites them.
    m_layers.widthUnits = widthUnits;
    m_layers.heightUnits = heightUnits;
    m_layers.dpiClass = dpiClass;
}

void PlatformLayers::exitApplication()
{
    // The fallback only asks the event loop to end; the call returns and the caller's code still
    // runs on.
    if (m_layers.exitApplication)
        m_layers.exitApplication();
    else
        QCoreApplication::exit(0);
}
