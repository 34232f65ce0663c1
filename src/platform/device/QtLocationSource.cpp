/*
 * Turns positions from Qt into LocationUpdate values. The constructor picks one source from the
 * text it is given: the system's service, a replayed log, a serial port or a TCP stream. From then
 * on they are handled alike: each position is converted and emitted as updated. If no source could
 * be made, m_source stays null, which reads as unsupported and makes startUpdates do nothing.
 */
#include "platform/device/QtLocationSource.h"

#include <QFile>
#include <QGeoPositionInfoSource>
#include <QNmeaPositionInfoSource>
#include <QTcpSocket>

QtLocationSource::QtLocationSource(const QString &nmeaSource, QObject *parent)
    : LocationSource(parent)
{
    const QString spec = nmeaSource.trimmed();
    if (spec.isEmpty()) {
        m_source = QGeoPositionInfoSource::createDefaultSource(this);
    } else if (spec == QLatin1String("bundled")) {
        replay(bundledTrack);
    } else if (spec.startsWith(QLatin1String("file:"))) {
        // Drops the five characters of the prefix and keeps the path.
        replay(spec.mid(5));
    } else if (spec.startsWith(QLatin1String("serial:"))) {
        // Qt's NMEA plugin opens and configures the serial port itself.
        m_source = QGeoPositionInfoSource::createSource(QStringLiteral("nmea"), {{QStringLiteral("nmea.source"), spec}},
                                                        this);
    } else if (spec.startsWith(QLatin1String("tcp:"))) {
        // The last colon splits host from port: in tcp:localhost:2947 it is at index 13, so the
        // host is the 9 characters from index 4 and the port is 2947.
        const int colon = spec.lastIndexOf(QLatin1Char(':'));
        auto *socket = new QTcpSocket(this);
        // Connecting goes on in the background; the constructor does not wait for it.
        socket->connectToHost(spec.mid(4, colon - 4), quint16(spec.mid(colon + 1).toUInt()));
        listen(socket);
    } else {
        qWarning("NMEA_SOURCE \"%s\" is not file:, serial:, tcp: or bundled; using the system's location",
                 qPrintable(spec));
        m_source = QGeoPositionInfoSource::createDefaultSource(this);
    }
    // Null when Qt has no positioning plugin for the request or the log could not be opened.
    if (m_source)
        connect(m_source, &QGeoPositionInfoSource::positionUpdated, this,
                [this](const QGeoPositionInfo &info) { emit updated(toUpdate(info)); });
}

QtLocationSource::~QtLocationSource() = default;

void QtLocationSource::replay(const QString &path)
{
    auto *file = new QFile(path, this);
    if (!file->open(QIODevice::ReadOnly)) {
        qWarning("NMEA log %s cannot be opened", qPrintable(path));
        return;
    }
    // Simulation mode paces the fixes by the times recorded in the log, instead of delivering them
    // all at once.
    auto *nmea = new QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode, this);
    nmea->setDevice(file);
    m_source = nmea;
}

void QtLocationSource::listen(QIODevice *device)
{
    auto *nmea = new QNmeaPositionInfoSource(QNmeaPositionInfoSource::RealTimeMode, this);
    nmea->setDevice(device);
    m_source = nmea;
}

bool QtLocationSource::isMuted() const
{
    // Only a refused access counts as muted; with no source at all the answer is false.
    return m_source && m_source->error() == QGeoPositionInfoSource::AccessError;
}

void QtLocationSource::startUpdates(int intervalMs)
{
    if (!m_source)
        return;
    m_source->setUpdateInterval(intervalMs);
    m_source->startUpdates();
}

LocationUpdate QtLocationSource::toUpdate(const QGeoPositionInfo &info)
{
    // The attribute is asked for only if present, so a missing one becomes NaN.
    const auto attribute = [&info](QGeoPositionInfo::Attribute a) {
        return info.hasAttribute(a) ? info.attribute(a) : LocationUpdate::none;
    };
    LocationUpdate u;
    const QGeoCoordinate c = info.coordinate();
    // An invalid coordinate gives NaN here, as does the altitude of a two-dimensional fix, so no
    // check is needed.
    u.latitude = c.latitude();
    u.longitude = c.longitude();
    u.altitude = c.altitude();
    u.verticalAccuracy = attribute(QGeoPositionInfo::VerticalAccuracy);
    u.horizontalAccuracy = attribute(QGeoPositionInfo::HorizontalAccuracy);
    u.speed = attribute(QGeoPositionInfo::GroundSpeed);
    // A missing direction is -1 and not NaN, unlike the other fields.
    u.heading = info.hasAttribute(QGeoPositionInfo::Direction) ? info.attribute(QGeoPositionInfo::Direction) : -1;
    u.timestamp = info.timestamp().isValid() ? double(info.timestamp().toMSecsSinceEpoch()) : LocationUpdate::none;
    return u;
}
