#pragma once

#include "RemoteService.h"

// The user's profile inside groups.
class GroupProfileService : public RemoteService
{
public:
    explicit GroupProfileService(ServiceContext &context);
};
