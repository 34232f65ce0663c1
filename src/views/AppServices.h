#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <memory>

#include "platform/device/PlatformLayers.h"

class NetworkChangeController;
class NetworkClient;
class SoundUtils;
class SoundUtilsRepeat;

// The one way in to the app's services for screens: the platform layers,
// the frame source, the network client, the remoting endpoint, the
// reachability probe, the stores and the app's sound players. The app
// installs Qt's layers, tests install fakes (tests/fixtures/FakeServices);
// a layer that was never installed is Qt's, made at first use.
class AppServices : public QObject
{
    Q_OBJECT

public:
    using Layers = PlatformLayers::Layers;

    static AppServices &instance();
    // Replaces every layer; the players and the frame source go with the old ones.
    static void install(Layers layers);

    QString productType() { return platform().productType(); }
    LocationSource &location() { return platform().location(); }
    std::unique_ptr<Compass> makeCompass() { return platform().makeCompass(); }
    KeepAwake &keepAwake() { return platform().keepAwake(); }
    AddressOpener &opener() { return platform().opener(); }
    NetworkMonitor &networkMonitor() { return platform().networkMonitor(); }
    SoundOutput &sound() { return platform().sound(); }
    SocialKit &social() { return platform().social(); }
    std::unique_ptr<GalleryChooser> makeGallery() { return platform().makeGallery(); }
    std::unique_ptr<CameraCapture> makeCamera() { return platform().makeCamera(); }
    // Null once the source has gone (the window's goes with the window).
    FrameSource *frames() const { return platform().frames(); }
    void setFrames(FrameSource *frames) { platform().setFrames(frames); }
    const Layers &layers() const { return platform().layers(); }
    void setScreenSize(double widthUnits, double heightUnits, double dpiClass)
    {
        platform().setScreenSize(widthUnits, heightUnits, dpiClass);
    }
    void exitApplication() { platform().exitApplication(); }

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
    static PlatformLayers &platform() { return PlatformLayers::instance(); }

    QHash<QString, SoundUtils *> m_players;
    SoundUtilsRepeat *m_sequence = nullptr;
};
