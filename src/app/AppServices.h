#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "platform/device/AddressOpener.h"
#include "platform/device/FrameSource.h"
#include "platform/device/Compass.h"
#include "platform/device/KeepAwake.h"
#include "platform/device/LocationSource.h"
#include "platform/device/NetworkMonitor.h"
#include "platform/device/SoundOutput.h"
#include "platform/social/SocialKit.h"

class NetworkChangeController;
class NetworkClient;
class SoundUtils;
class SoundUtilsRepeat;

// The one way in to the app's services: the platform layers, the frame
// source, the network client, the remoting endpoint, the reachability
// probe, the stores and the app's sound players. The app installs Qt's
// layers, tests install fakes (tests/fixtures/FakeServices); a layer that
// was never installed is Qt's, made at first use.
class AppServices : public QObject
{
    Q_OBJECT

public:
    struct Layers {
        QString productType;
        std::unique_ptr<LocationSource> location;
        std::function<std::unique_ptr<Compass>()> makeCompass;
        std::unique_ptr<KeepAwake> keepAwake;
        std::unique_ptr<AddressOpener> opener;
        std::unique_ptr<NetworkMonitor> network;
        std::unique_ptr<SoundOutput> sound;
        std::unique_ptr<SocialKit> social;
        std::function<void()> exitApplication;
        // Not owned; the window's when none is given.
        FrameSource *frames = nullptr;
        // The application's size in 160-dpi layout units and the DPI class;
        // the window's when none is given.
        double widthUnits = 0;
        double heightUnits = 0;
        double dpiClass = 160;
        // Qt's layers.
        static Layers qt();
    };

    static AppServices &instance();
    // Replaces every layer; the players and the frame source go with the old ones.
    static void install(Layers layers);

    QString productType();
    LocationSource &location();
    std::unique_ptr<Compass> makeCompass();
    KeepAwake &keepAwake();
    AddressOpener &opener();
    NetworkMonitor &networkMonitor();
    SoundOutput &sound();
    SocialKit &social();
    // Null once the source has gone (the window's goes with the window).
    FrameSource *frames() const { return m_frames; }
    void setFrames(FrameSource *frames) { m_frames = frames; }
    const Layers &layers() const { return m_layers; }
    void setScreenSize(double widthUnits, double heightUnits, double dpiClass);
    void exitApplication();

    NetworkClient &network();
    NetworkChangeController &reachability();
    // The gateway of the maker's server, where every proxy sends its calls.
    QString remotingEndpoint() const;

    // The stores, by their own class: services.store<WayPointsOBJ>().
    template <class Store>
    Store &store()
    {
        return Store::getInstance();
    }

    // The app's players: sound a screen starts goes on after the screen has
    // gone where it must (the Morse queue), and stops only when told.
    SoundUtils &player(const QString &clipName);
    SoundUtilsRepeat &sequencePlayer();

private:
    AppServices();
    ~AppServices() override;

    Layers m_layers;
    QPointer<FrameSource> m_frames;
    QHash<QString, SoundUtils *> m_players;
    SoundUtilsRepeat *m_sequence = nullptr;
};
