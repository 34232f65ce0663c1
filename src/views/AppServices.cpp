/*
 * Hands out process-wide services through one instance made at first use, and makes sound players
 * on demand. Installing layers deletes those players, so a reference from player() or
 * sequencePlayer() must not be kept across install().
 */
#include "views/AppServices.h"

#include "controllers/NetworkChangeController.h"
#include "platform/device/NetworkClient.h"
#include "services/ServiceEndpoint.h"
#include "utility/SoundUtils.h"
#include "utility/SoundUtilsRepeat.h"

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
    s.m_players.clear();
    delete s.m_sequence;
    // Null makes sequencePlayer() build a new one instead of returning the deleted object.
    s.m_sequence = nullptr;
    platform().install(std::move(layers));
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
    // A new name gets a null entry here; the reference lets the assignment below fill that entry,
    // so later calls share one player.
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
