/*
 * Adds only a constructor to RemoteService; every operation is registered there.
 */
#pragma once

#include "RemoteService.h"

// A group's pictures.
class GroupImageService : public RemoteService
{
public:
    explicit GroupImageService(ServiceContext &context);
};
