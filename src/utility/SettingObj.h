#pragma once

#include <QObject>
#include <QString>

#include "utility/Singleton.h"
#include "utility/XMLSaveAbstract.h"

// The user's settings, stored together as the document "setting.xml".
class SettingObj : public QObject, public Singleton<SettingObj>, public XMLSaveAbstract
{
    Q_OBJECT
    Q_PROPERTY(QString lastSync READ lastSync WRITE setLastSync NOTIFY lastSyncChanged)
    Q_PROPERTY(int trackItemN READ trackItemN WRITE setTrackItemN NOTIFY trackItemNChanged)
    Q_PROPERTY(int trackActive READ trackActive WRITE setTrackActive NOTIFY trackActiveChanged)
    Q_PROPERTY(bool isOceanMap READ isOceanMap WRITE setIsOceanMap NOTIFY isOceanMapChanged)
    Q_PROPERTY(double typeMap READ typeMap WRITE setTypeMap NOTIFY typeMapChanged)
    Q_PROPERTY(double mbCache READ mbCache WRITE setMbCache NOTIFY mbCacheChanged)
    Q_PROPERTY(double OfflineMapLoaded READ OfflineMapLoaded WRITE setOfflineMapLoaded NOTIFY OfflineMapLoadedChanged)
    Q_PROPERTY(double scaleView READ scaleView WRITE setScaleView NOTIFY scaleViewChanged)
    Q_PROPERTY(bool isActiveNetwork READ isActiveNetwork WRITE setIsActiveNetwork)

public:
    static inline const QString documentName = QStringLiteral("setting.xml");

    SettingObj();

    // Reads "setting.xml"; an unreadable database throws, a stored text that
    // is no settings document is kept aside. Each element has its own read rule, so no
    // element's value can reset the others.
    void loadSetting();
    // Writes the whole document; a failed store is logged, not thrown.
    void saveSetting();
    QString getSettingUnit() const;

    bool KM = true;
    bool Nmi = false;
    bool Mi = false;
    QString Lingua = QStringLiteral("EN");
    bool Voice = true; // false once loaded without a document
    bool login = false;
    bool vote = false;
    bool autoMapFollow = false;
    bool offLineMap = false;
    bool mapRotate = false;
    int coordinatePrefrence = 0;
    bool facebookLogin = false;
    int offMapID = 1;
    int offlineCopyRight = 0;
    int nDownloadMap = 0;
    int screenAlive = 0;
    int downloadphoneconnection = 0;
    int elevationGrafico = 0;
    int routePanel = 0;
    int seaMarker = 0;
    double scaleZoomBtn = 1;
    double noaaDirect = 0;
    QString pathOfflineMap;
    int zoomDownload = 16;

    QString lastSync() const { return m_lastSync; }
    void setLastSync(const QString &v);
    int trackItemN() const { return m_trackItemN; }
    void setTrackItemN(int v);
    int trackActive() const { return m_trackActive; }
    void setTrackActive(int v);
    bool isOceanMap() const { return m_isOceanMap; }
    void setIsOceanMap(bool v);
    double typeMap() const { return m_typeMap; }
    void setTypeMap(double v);
    double mbCache() const { return m_mbCache; }
    void setMbCache(double v);
    double OfflineMapLoaded() const { return m_OfflineMapLoaded; }
    void setOfflineMapLoaded(double v);
    double scaleView() const { return m_scaleView; }
    void setScaleView(double v);
    bool isActiveNetwork() const { return m_isActiveNetwork; }
    void setIsActiveNetwork(bool v) { m_isActiveNetwork = v; }

signals:
    void lastSyncChanged();
    void trackItemNChanged();
    void trackActiveChanged();
    void isOceanMapChanged();
    void typeMapChanged();
    void mbCacheChanged();
    void OfflineMapLoadedChanged();
    void scaleViewChanged();

private:
    void takeDefaults();

    QString m_lastSync = QStringLiteral("1335224520");
    int m_trackItemN = 6;
    int m_trackActive = 1;
    bool m_isOceanMap = true;
    double m_typeMap = 5;
    double m_mbCache = 32;
    double m_OfflineMapLoaded = -1;
    double m_scaleView = 1;
    bool m_isActiveNetwork = true;
};
