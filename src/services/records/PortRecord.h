#pragma once

#include "services/records/ServerRecord.h"

// Answer row: one harbour; the position is a number or a number text. Fields keep the type they
// arrived with.
class PortRecord : public ServerRecord
{
public:
    using ServerRecord::ServerRecord;

    AmfValue LATITUDE() const { return value(QStringLiteral("LATITUDE")); }
    AmfValue LONGITUDE() const { return value(QStringLiteral("LONGITUDE")); }
};
