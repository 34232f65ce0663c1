#pragma once

#include "RemoteService.h"

// Groups, their membership, favourites and join requests.
class GroupService : public RemoteService
{
public:
    explicit GroupService(ServiceContext &context);
};
