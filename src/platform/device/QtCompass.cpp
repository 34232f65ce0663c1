/*
 * Relays sensor readings as azimuth signals.
 */
#include "platform/device/QtCompass.h"

#include <QCompass>

QtCompass::QtCompass(QObject *parent)
    : Compass(parent)
    , m_sensor(new QCompass(this))
{
    connect(m_sensor, &QCompass::readingChanged, this, [this] {
        if (const QCompassReading *r = m_sensor->reading())
            emit azimuth(r->azimuth());
    });
}

bool QtCompass::start(int intervalMs)
{
    if (!m_sensor->connectToBackend())
        return false;
    // Converts the interval to hertz: 100 ms gives 10, and 2000 ms gives 0, raised to 1.
    m_sensor->setDataRate(qMax(1, 1000 / qMax(1, intervalMs)));
    return m_sensor->start();
}
