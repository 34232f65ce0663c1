#pragma once

#include "services/records/ServerRecord.h"

// Answer row: a position guessed by the server. Fields keep the type they arrived with.
class LocationRecord : public ServerRecord
{
public:
    using ServerRecord::ServerRecord;

    AmfValue LAT() const { return value(QStringLiteral("LAT")); }
    AmfValue LNG() const { return value(QStringLiteral("LNG")); }
};
