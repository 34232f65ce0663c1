#pragma once

#include "services/records/ServerRecord.h"

// Answer row: the user's profile inside groups. Fields keep the type they arrived with.
class GroupProfileRecord : public ServerRecord
{
public:
    using ServerRecord::ServerRecord;

    AmfValue CNICK() const { return value(QStringLiteral("CNICK")); }
    AmfValue CCITY() const { return value(QStringLiteral("CCITY")); }
    AmfValue CSTATE() const { return value(QStringLiteral("CSTATE")); }
    AmfValue CAVATAR() const { return value(QStringLiteral("CAVATAR")); }
};
