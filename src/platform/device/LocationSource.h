#pragma once

#include <QMetaType>
#include <QObject>
#include <cmath>
#include <limits>

// One fix as the location service reports it; a missing value is NaN.
struct LocationUpdate {
    static constexpr double none = std::numeric_limits<double>::quiet_NaN();
    double latitude = none;
    double longitude = none;
    double altitude = none;
    double verticalAccuracy = none;
    double horizontalAccuracy = none;
    double speed = none; // metres per second
    double heading = none; // degrees, -1 when the service has none
    double timestamp = none; // milliseconds since the Unix epoch
};

Q_DECLARE_METATYPE(LocationUpdate)

// The device's location service.
class LocationSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // False when the device has no location service at all.
    virtual bool isSupported() const = 0;
    // The user switched location off or refused it to the app.
    virtual bool isMuted() const = 0;
    virtual void startUpdates(int intervalMs) = 0;

signals:
    void updated(const LocationUpdate &update);
};
