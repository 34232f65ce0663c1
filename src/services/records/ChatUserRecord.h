#pragma once

#include "services/records/ServerRecord.h"

// Answer row: one user present in a group's chat. Fields keep the type they arrived with.
class ChatUserRecord : public ServerRecord
{
public:
    using ServerRecord::ServerRecord;

    AmfValue CAVATAR() const { return value(QStringLiteral("CAVATAR")); }
};
