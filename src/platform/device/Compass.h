#pragma once

#include <QObject>

// The orientation sensor's azimuth, in degrees from north.
class Compass : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // False when the device has no such sensor or it cannot start.
    virtual bool start(int intervalMs) = 0;

signals:
    void azimuth(double degrees);
};
