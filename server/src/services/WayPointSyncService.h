#pragma once

#include "RemoteService.h"

// The account's stored copies of the waypoint and route documents.
class WayPointSyncService : public RemoteService
{
public:
    explicit WayPointSyncService(ServiceContext &context);
};
