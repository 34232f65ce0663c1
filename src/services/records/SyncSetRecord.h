#pragma once

#include "services/records/ServerRecord.h"

// Answer row: one stored set of waypoints or routes. Fields keep the type they arrived with.
class SyncSetRecord : public ServerRecord
{
public:
    using ServerRecord::ServerRecord;

    AmfValue IDSYNC() const { return value(QStringLiteral("IDSYNC")); }
    AmfValue CDESCRIZIONE() const { return value(QStringLiteral("CDESCRIZIONE")); }
};
