#pragma once

#include "RemoteService.h"

// A position guessed by the server: the app's default position.
class LocationFindService : public RemoteService
{
public:
    explicit LocationFindService(ServiceContext &context);
};
