/*
 * Holds the current position, heading, speed and offline state behind setters that signal only on
 * a change, and opens web pages at addresses taken from BuildConfig. Readings arrive in two ways:
 * applyFix stores a whole fix and then emits moved() once, while setMyDirection called alone emits
 * it itself. The flag m_inFix tells the two apart. The latitude and longitude setters do not emit
 * moved(), so a position that must reach its listeners goes through applyFix.
 */
#include "utility/ConstVar.h"

#include <limits>

#include "platform/device/PlatformLayers.h"
#include "utility/BuildConfig.h"
#include "utility/Observable.h"

const QString ConstVar::termsUse
    = QStringLiteral("Terms of use for content you post.\n"
                     "1. You own all of the content and information you post in the app. For content covered by "
                     "intellectual property rights, such as photos and waypoints, you grant the maker a "
                     "non-exclusive, transferable, royalty-free, worldwide licence to use any of it that you post "
                     "in the app or in connection with it, until you delete it or your account.\n"
                     "2. When you delete content, it is deleted in a manner similar to emptying the recycle bin on "
                     "a computer. Removed content may persist in backup copies for a reasonable period of time, "
                     "but it will not be available to others.\n"
                     "3. When you use an application connected to the app, that application may ask for your "
                     "permission to access your content and information as well as content and information that "
                     "others have shared with you.\n"
                     "4. When you publish content or information using the public setting, you allow everyone, "
                     "including people outside the app, to access and use that information and to associate it "
                     "with you, that is your name and profile picture.\n"
                     "5. We always appreciate your feedback and other suggestions about the app, but you "
                     "understand that we may use them without any obligation to compensate you for them, just as "
                     "you have no obligation to offer them.");

void ConstVar::openUrl(const QUrl &url)
{
    PlatformLayers::instance().opener().open(url);
}

// The speed is NaN until one is set, which keeps "no speed yet" distinct from a real speed of 0.
ConstVar::ConstVar()
    : m_mySpeed(std::numeric_limits<double>::quiet_NaN())
{
}

QString ConstVar::URL_SERVER()
{
    return BuildConfig::value(QStringLiteral("SERVER_BASE"));
}

QString ConstVar::appIDFB()
{
    return BuildConfig::value(QStringLiteral("FB_APP_ID"));
}

QString ConstVar::getUrlRequest() const
{
    return URL_SERVER();
}

void ConstVar::goToEULA()
{
    // The path brings its own leading slash, so WEB_SITE is expected to end without one.
    openUrl(QUrl(BuildConfig::value(QStringLiteral("WEB_SITE")) + QStringLiteral("/eula/?app")));
}

void ConstVar::goToManual()
{
    openUrl(QUrl(BuildConfig::value(QStringLiteral("WEB_SITE")) + QStringLiteral("/usermanual/?app")));
}

void ConstVar::goToHowCreateAccount()
{
    openUrl(QUrl(BuildConfig::value(QStringLiteral("HELP_VIDEO_ACCOUNT"))));
}

void ConstVar::goToDownloadMap()
{
    openUrl(QUrl(BuildConfig::value(QStringLiteral("HELP_VIDEO_DOWNLOAD"))));
}

void ConstVar::setMyLatitudine(double v)
{
    if (assignIfChanged(m_myLatitudine, v))
        emit myLatitudineChanged();
}

void ConstVar::setMyLongitudine(double v)
{
    if (assignIfChanged(m_myLongitudine, v))
        emit myLongitudineChanged();
}

void ConstVar::setMyDirection(const QString &v)
{
    // An unchanged heading ends here, and neither signal is sent.
    if (!assignIfChanged(m_myDirection, v))
        return;
    emit myDirectionChanged();
    // During a fix moved() is held back, because the new position is not stored yet. Emitting it
    // here would run the listeners with the new heading and the old position, and then a second
    // time for the same fix.
    if (!m_inFix)
        emit moved();
}

void ConstVar::applyFix(const QString *direction, double latitude, double longitude, double speed)
{
    m_inFix = true;
    // A null direction means that the fix has no heading; the last one stays.
    if (direction)
        setMyDirection(*direction);
    // Cleared before the position signals go out, so a heading set by one of their listeners still
    // emits its own moved().
    m_inFix = false;
    setMyLatitudine(latitude);
    setMyLongitudine(longitude);
    setMySpeed(speed);
    // Comes last so that listeners find heading, position and speed all from the same fix. A
    // listener to the latitude signal alone would still read the previous longitude.
    emit moved();
}

void ConstVar::setMySpeed(double v)
{
    if (assignIfChanged(m_mySpeed, v))
        emit mySpeedChanged();
}

void ConstVar::setGPSINFO(const QString &v)
{
    if (assignIfChanged(m_GPSINFO, v))
        emit GPSINFOChanged();
}

void ConstVar::setIsOffline(bool v)
{
    if (assignIfChanged(m_isOffline, v))
        emit isOfflineChanged();
}

void ConstVar::setDataElevation(const QList<Elevation> &v)
{
    if (assignIfChanged(m_dataElevation, v))
        emit dataElevationChanged();
}
