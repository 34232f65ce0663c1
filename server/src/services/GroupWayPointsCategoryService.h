#pragma once

#include "RemoteService.h"

// A group's waypoint categories.
class GroupWayPointsCategoryService : public RemoteService
{
public:
    explicit GroupWayPointsCategoryService(ServiceContext &context);
};
