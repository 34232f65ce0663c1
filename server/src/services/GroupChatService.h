#pragma once

#include "RemoteService.h"

// A group's live chat: its lines and who is present.
class GroupChatService : public RemoteService
{
public:
    explicit GroupChatService(ServiceContext &context);
};
