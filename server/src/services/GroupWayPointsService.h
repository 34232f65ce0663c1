#pragma once

#include "RemoteService.h"

// The waypoints shared in a group's categories.
class GroupWayPointsService : public RemoteService
{
public:
    explicit GroupWayPointsService(ServiceContext &context);
};
