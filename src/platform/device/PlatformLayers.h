#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "platform/device/AddressOpener.h"
#include "platform/device/CameraCapture.h"
#include "platform/device/Compass.h"
#include "platform/device/FrameSource.h"
#include "platform/device/GalleryChooser.h"
#include "platform/device/KeepAwake.h"
#include "platform/device/LocationSource.h"
#include "platform/device/NetworkMonitor.h"
#include "platform/device/SoundOutput.h"
#include "platform/social/SocialKit.h"

// The platform layers the app runs on, as installed at start-up through the
// app's services (AppServices::install). It sits below the stores and
// utilities, so they reach the layers without reaching up to the services;
// screens go through AppServices. A layer that was never installed is Qt's,
// made at first use.
class PlatformLayers
{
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
        // A screen makes its gallery chooser once, a camera capture for each picture.
        std::function<std::unique_ptr<GalleryChooser>()> makeGallery;
        std::function<std::unique_ptr<CameraCapture>()> makeCamera;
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

    static PlatformLayers &instance();

    QString productType();
    LocationSource &location();
    std::unique_ptr<Compass> makeCompass();
    KeepAwake &keepAwake();
    AddressOpener &opener();
    NetworkMonitor &networkMonitor();
    SoundOutput &sound();
    SocialKit &social();
    std::unique_ptr<GalleryChooser> makeGallery();
    std::unique_ptr<CameraCapture> makeCamera();
    // Null once the source has gone (the window's goes with the window).
    FrameSource *frames() const { return m_frames; }
    void setFrames(FrameSource *frames) { m_frames = frames; }
    const Layers &layers() const { return m_layers; }
    void setScreenSize(double widthUnits, double heightUnits, double dpiClass);
    void exitApplication();

private:
    // Installing is the app's services' job: they drop what played through
    // the old layers first.
    friend class AppServices;
    void install(Layers layers);

    PlatformLayers() = default;

    Layers m_layers;
    QPointer<FrameSource> m_frames;
};
