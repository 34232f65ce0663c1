#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>

#include "app/SplashScreenImageCustum.h"
#include "platform/device/Compass.h"
#include "platform/device/LocationSource.h"
#include "views/AppServices.h"
#include "views/ScreenStack.h"

class QQmlEngine;
class QQuickWindow;

// The application object: runs the start-up sequence, turns location,
// compass and rotation into the shared position and heading, and hosts the
// screen stack. Its device layers are the app's services (AppServices).
class TidewiseCorvaleFX : public QObject
{
    Q_OBJECT

public:
    // The stage orientations that correct the heading.
    enum class StageOrientation { Default, RotatedRight, RotatedLeft, UpsideDown, Unknown };

    static constexpr int applicationDPI = 160;
    static constexpr int compassIntervalMs = 1000;
    static constexpr double largeScreenScale = 1.7;
    static inline const QString firstView = QStringLiteral("EulaView");
    static inline const QString mapServerFile = QStringLiteral("mapserver");
    static inline const QString mapServerResource = QStringLiteral(":/Corvale/resources/mapserver.json");

    explicit TidewiseCorvaleFX(QObject *parent = nullptr);
    ~TidewiseCorvaleFX() override;

    // The start-up sequence, once.
    void initialize();
    // Shows the first screen.
    void showFirstScreen();
    // The window is on the stage: it hosts the screens, gives the frames
    // and the size when the platform has none, and its orientation is
    // followed from now on.
    void attachWindow(QQmlEngine *engine, QQuickWindow *window);

    void onUpdate(const LocationUpdate &update);
    void onOrientationUpdate(double azimuth);
    void refreshOrientation(StageOrientation orientation);
    // The stage orientation of a screen turned by QScreen::angleBetween(native, current).
    static StageOrientation stageOrientation(int clockwiseTurn);

    bool isAndroid() const;
    bool screenIsGreaterThan5Inches() const;
    // The DPI class of a screen of that many dots per inch: 160, 240, 320 or 480.
    static double dpiClassOf(double dpi);
    void createMapServer();
    void view1_viewActivateHandler();

    // 4000 / speed kept within 1000..4000, 2000 at rest, 3000 without a speed.
    static int locationInterval(double speed);
    // Whole degrees 0..359 of a heading after the rotation correction.
    static QString headingText(double degrees, double deltaHeading);
    static QString gpsInfo(const LocationUpdate &update, const QString &heading);

    ScreenStack &screens() { return m_screens; }
    SplashScreenImageCustum &splash() { return m_splash; }
    bool isStageCreated() const { return m_stageCreated; }
    // The unguarded steps that failed, by name.
    QStringList failedSteps() const { return m_failedSteps; }
    int requestedLocationInterval() const { return m_requestedInterval; }
    bool listensToLocation() const { return m_listensToLocation; }
    Compass *compass() const { return m_compass.get(); }

private:
    void step(const char *name, const std::function<void()> &work);

    AppServices &m_services;
    std::unique_ptr<Compass> m_compass;
    ScreenStack m_screens;
    SplashScreenImageCustum m_splash;
    QStringList m_failedSteps;
    int m_requestedInterval = -1;
    bool m_listensToLocation = false;
    bool m_stageCreated = false;
    bool m_initialized = false;
};
