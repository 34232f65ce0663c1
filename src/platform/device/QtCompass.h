/*
 * Declares a compass that wraps one Qt sensor.
 */
#pragma once

#include "platform/device/Compass.h"

class QCompass;

// The compass through QtSensors.
class QtCompass : public Compass
{
    Q_OBJECT

public:
    explicit QtCompass(QObject *parent = nullptr);
    bool start(int intervalMs) override;

private:
    // Child of this object, deleted with it.
    QCompass *m_sensor;
};
