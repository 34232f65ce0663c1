#pragma once

#include "RemoteService.h"

// The account itself: creation, log-in, password, deletion.
class AccountService : public RemoteService
{
public:
    explicit AccountService(ServiceContext &context);
};
