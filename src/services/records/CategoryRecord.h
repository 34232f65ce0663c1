#pragma once

#include "services/records/ServerRecord.h"

// Answer row: one waypoint category of a group. Fields keep the type they arrived with.
class CategoryRecord : public ServerRecord
{
public:
    using ServerRecord::ServerRecord;

    AmfValue IDCATEGORY() const { return value(QStringLiteral("IDCATEGORY")); }
    AmfValue CNOME() const { return value(QStringLiteral("CNOME")); }
    AmfValue CAVATAR() const { return value(QStringLiteral("CAVATAR")); }
};
