#pragma once

#include <QString>

#include "platform/device/LocationSource.h"

class QGeoPositionInfo;
class QGeoPositionInfoSource;
class QIODevice;

// Location through QtPositioning: the system's service, or an NMEA source
// named by the build value NMEA_SOURCE: "bundled" (the app's own track),
// file:PATH (replayed), serial:DEVICE, or tcp:HOST:PORT (such as gpsd).
class QtLocationSource : public LocationSource
{
    Q_OBJECT

public:
    static inline const QString bundledTrack = QStringLiteral(":/Corvale/resources/nmea/track.nmea");

    explicit QtLocationSource(const QString &nmeaSource, QObject *parent = nullptr);
    ~QtLocationSource() override;

    bool isSupported() const override { return m_source != nullptr; }
    bool isMuted() const override;
    void startUpdates(int intervalMs) override;

    static LocationUpdate toUpdate(const QGeoPositionInfo &info);

private:
    void replay(const QString &path);
    void listen(QIODevice *device);

    QGeoPositionInfoSource *m_source = nullptr;
    QString m_replayPath;
};
