#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

#include "database/DatabaseFiles.h"
#include "model/Elevation.h"
#include "utility/Singleton.h"

// Process-wide run-time state and fixed values; nothing here is stored.
class ConstVar : public QObject, public Singleton<ConstVar>
{
    Q_OBJECT
    Q_PROPERTY(double myLatitudine READ myLatitudine WRITE setMyLatitudine NOTIFY myLatitudineChanged)
    Q_PROPERTY(double myLongitudine READ myLongitudine WRITE setMyLongitudine NOTIFY myLongitudineChanged)
    Q_PROPERTY(QString myDirection READ myDirection WRITE setMyDirection NOTIFY myDirectionChanged)
    Q_PROPERTY(double mySpeed READ mySpeed WRITE setMySpeed NOTIFY mySpeedChanged)
    Q_PROPERTY(QString GPSINFO READ GPSINFO WRITE setGPSINFO NOTIFY GPSINFOChanged)
    Q_PROPERTY(bool isOffline READ isOffline WRITE setIsOffline NOTIFY isOfflineChanged)
    Q_PROPERTY(QList<Elevation> dataElevation READ dataElevation WRITE setDataElevation NOTIFY dataElevationChanged)

public:
    ConstVar();

    static inline const QString dbname = DatabaseFiles::main;
    static inline const QString dbnameOffline = DatabaseFiles::offline;
    static inline const QString KM = QStringLiteral("Km");
    static inline const QString NMI = QStringLiteral("Nmi");
    static inline const QString MI = QStringLiteral("Mi");
    static constexpr int Deg = 0;
    static constexpr int DegMin = 1;
    static constexpr int DMS = 2;
    static constexpr double myLatitudineConst = 42.026599;
    static constexpr double myLongitudineConst = 11.835787;
    static const QString termsUse;

    // Server base address and app id come with the build; read at each call
    // so tests can point them at loopback.
    static QString URL_SERVER();
    static QString appIDFB();
    QString getUrlRequest() const;

    // Opens an address in the system browser, through the app's opener.
    static void openUrl(const QUrl &url);

    void goToEULA();
    void goToManual();
    void goToHowCreateAccount();
    void goToDownloadMap();

    double myLatitudine() const { return m_myLatitudine; }
    void setMyLatitudine(double v);
    double myLongitudine() const { return m_myLongitudine; }
    void setMyLongitudine(double v);
    // Still exactly the default position: no fix has come yet.
    bool atDefaultPosition() const
    {
        return m_myLatitudine == myLatitudineConst && m_myLongitudine == myLongitudineConst;
    }
    QString myDirection() const { return m_myDirection; }
    // A heading reading on its own (the compass): moved() follows a real change.
    void setMyDirection(const QString &v);
    // One position fix: the heading when the fix carries one, the position
    // and the speed, each notified as it changes, then one moved() for the
    // whole fix, changed or not.
    void applyFix(const QString *direction, double latitude, double longitude, double speed);
    double mySpeed() const { return m_mySpeed; }
    void setMySpeed(double v);
    QString GPSINFO() const { return m_GPSINFO; }
    void setGPSINFO(const QString &v);
    bool isOffline() const { return m_isOffline; }
    void setIsOffline(bool v);
    QList<Elevation> dataElevation() const { return m_dataElevation; }
    void setDataElevation(const QList<Elevation> &v);

    double deltaHeading = 0;
    bool isAndroid = false;
    bool isIPAD = false;
    bool isGPSActive = true;
    bool isVotingNow = true;
    bool remberActiveGPS = true;
    bool remberActiveAccount = true;

signals:
    void myLatitudineChanged();
    void myLongitudineChanged();
    void myDirectionChanged();
    void mySpeedChanged();
    // After every position fix and every heading change: once per reading, so
    // the map's own-position marker, follow mode and track run once for it.
    void moved();
    void GPSINFOChanged();
    void isOfflineChanged();
    void dataElevationChanged();

private:
    double m_myLatitudine = myLatitudineConst;
    double m_myLongitudine = myLongitudineConst;
    QString m_myDirection = QStringLiteral("ND");
    double m_mySpeed;
    QString m_GPSINFO;
    bool m_isOffline = false;
    QList<Elevation> m_dataElevation;
    bool m_inFix = false;
};
