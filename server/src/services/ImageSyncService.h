#pragma once

#include "RemoteService.h"

// The public photo gallery.
class ImageSyncService : public RemoteService
{
public:
    explicit ImageSyncService(ServiceContext &context);
};
