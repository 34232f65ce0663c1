#pragma once

#include "services/records/ServerRecord.h"

// Answer row: one chat line; DLOCAL is its time in ms since the epoch. Fields keep the type they
// arrived with.
class ChatLineRecord : public ServerRecord
{
public:
    using ServerRecord::ServerRecord;

    AmfValue DLOCAL() const { return value(QStringLiteral("DLOCAL")); }
    AmfValue CAVATAR() const { return value(QStringLiteral("CAVATAR")); }
};
