/*
 * Hands out the app's platform services from one process-wide object. install() swaps in a whole
 * set of layers, while the getters fill a layer left empty with Qt's implementation on first
 * request, so a partly filled set is enough. Sound players are made on demand too, and are dropped
 * on install() because they depend on the sound layer. References obtained before an install()
 * must not be kept across it.
 */
#include "app/AppServices.h"

#include <QCoreApplication>

#include "controllers/NetworkChangeController.h"
#include "platform/device/NetworkClient.h"
#include "platform/device/QtAddressOpener.h"
#include "platform/device/QtCompass.h"
#include "platform/device/QtKeepAwake.h"
#include "platform/device/QtLocationSource.h"
#include "platform/device/QtNetworkMonitor.h"
#include "platform/device/QtSoundOutput.h"
#include "platform/social/DesktopSocialKit.h"
#include "services/ServiceEndpoint.h"
#include "utility/BuildConfig.h"
#include "utility/SoundUtils.h"
#include "utility/SoundUtilsRepeat.h"

AppServices::Layers AppServices::Layers::qt()
{
    Layers l;
    l.productType = QSysInfo::productType();
    l.location = std::make_unique<QtLocationSource>(BuildConfig::value(QStringLiteral("NMEA_SOURCE")));
    l.makeCompass = [] { return std::make_unique<QtCompass>(); };
    l.keepAwake = std::make_unique<QtKeepAwake>();
    l.opener = std::make_unique<QtAddressOpener>();
    // The network layer loads Qt's backends: made at its first use, after
    // the first frame, as a layer never installed is.
    l.sound = std::make_unique<QtSoundOutput>();
    l.social = std::make_unique<DesktopSocialKit>();
    l.exitApplication = [] { QCoreApplication::exit(0); };
    return l;
}

AppServices &AppServices::instance()
{
    // Lives as long as the process, like the stores it hands out.
    static AppServices *services = new AppServices();
    return *services;
}

AppServices::AppServices() = default;
AppServices::~AppServices() = default;

void AppServices::install(Layers layers)
{
    AppServices &s = instance();
    // Players play through the old output: they go with it.
    qDeleteAll(s.m_players);
    // The players go before the layers are replaced below, since that assignment destroys the old
    // sound output. Clearing the hash and nulling the sequence player makes the next request build
    // new ones instead of returning deleted objects.
    s.m_players.clear();
    delete s.m_sequence;
    s.m_sequence = nullptr;
    // Kept in a guarded pointer, which turns null by itself when the source is destroyed; the
    // plain pointer inside the layers does not.
    s.m_frames = layers.frames;
    s.m_layers = std::move(layers);
}

QString AppServices::productType()
{
    if (m_layers.productType.isEmpty())
        m_layers.productType = QSysInfo::productType();
    return m_layers.productType;
}

LocationSource &AppServices::location()
{
    if (!m_layers.location)
        m_layers.location = std::make_unique<QtLocationSource>(BuildConfig::value(QStringLiteral("NMEA_SOURCE")));
    return *m_layers.location;
}

std::unique_ptr<Compass> AppServices::makeCompass()
{
    // Unlike the other layers, a compass is not kept: each call makes a new one, which the caller
    // owns.
    if (m_layers.makeCompass)
        return m_layers.makeCompass();
    return std::make_unique<QtCompass>();
}

KeepAwake &AppServices::keepAwake()
{
    if (!m_layers.keepAwake)
        m_layers.keepAwake = std::make_unique<QtKeepAwake>();
    return *m_layers.keepAwake;
}

AddressOpener &AppServices::opener()
{
    if (!m_layers.opener)
        m_layers.opener = std::make_unique<QtAddressOpener>();
    return *m_layers.opener;
}

NetworkMonitor &AppServices::networkMonitor()
{
    // Layers::qt() leaves this one empty, so with Qt's layers the monitor is made here.
    if (!m_layers.network)
        m_layers.network = std::make_unique<QtNetworkMonitor>();
    return *m_layers.network;
}

SoundOutput &AppServices::sound()
{
    if (!m_layers.sound)
        m_layers.sound = std::make_unique<QtSoundOutput>();
    return *m_layers.sound;
}

SocialKit &AppServices::social()
{
    if (!m_layers.social)
        m_layers.social = std::make_unique<DesktopSocialKit>();
    return *m_layers.social;
}

void AppServices::setScreenSize(double widthUnits, double heightUnits, double dpiClass)
{
    // Written into the installed layers, so a later install() replaces these values with its own.
    m_layers.widthUnits = widthUnits;
    m_layers.heightUnits = heightUnits;
    m_layers.dpiClass = dpiClass;
}

void AppServices::exitApplication()
{
    // Calling an empty std::function would throw, hence the test.
    if (m_layers.exitApplication)
        m_layers.exitApplication();
    else
        QCoreApplication::exit(0);
}

NetworkClient &AppServices::network()
{
    return NetworkClient::shared();
}

NetworkChangeController &AppServices::reachability()
{
    return NetworkChangeController::getInstance();
}

QString AppServices::remotingEndpoint() const
{
    return ServiceEndpoint::gateway();
}

SoundUtils &AppServices::player(const QString &clipName)
{
    // Looking up an unknown name inserts a null entry, and the reference lets the new player be
    // stored straight into it. The hash must not change until that is done. Later calls with the
    // same name return the same player.
    SoundUtils *&p = m_players[clipName];
    if (!p)
        p = new SoundUtils(SoundUtils::clip(clipName), this);
    return *p;
}

SoundUtilsRepeat &AppServices::sequencePlayer()
{
    if (!m_sequence)
        m_sequence = new SoundUtilsRepeat(this);
    return *m_sequence;
}
