#pragma once

#include "services/PortsWayPoints/_Super_PortsWayPoints.h"

// The proxy of "PortsWayPoints" that screens make, one instance per screen.
class PortsWayPoints : public _Super_PortsWayPoints
{
    Q_OBJECT
public:
    explicit PortsWayPoints(QObject *parent = nullptr)
        : _Super_PortsWayPoints(parent)
    {
    }

    void preInitializeService() override { _Super_PortsWayPoints::preInitializeService(); }
};
