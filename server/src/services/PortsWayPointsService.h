/*
 * Offers harbour look-ups to remote callers, all registered by the constructor.
 */
#pragma once

#include "RemoteService.h"

// The harbours.
class PortsWayPointsService : public RemoteService
{
public:
    explicit PortsWayPointsService(ServiceContext &context);
};
