#pragma once

#include <memory>

#include "services/records/ServerRecord.h"

class ServerRecordList;

// Answer row: one waypoint category of a group. Fields keep the type they arrived with.
class CategoryRecord : public ServerRecord
{
public:
    using ServerRecord::ServerRecord;

    AmfValue IDCATEGORY() const { return value(QStringLiteral("IDCATEGORY")); }
    AmfValue CNOME() const { return value(QStringLiteral("CNOME")); }
    AmfValue CAVATAR() const { return value(QStringLiteral("CAVATAR")); }

    // The rows of a loadALL answer as a list showing name and avatar, in the
    // server's order; empty for an answer that holds no rows.
    static std::shared_ptr<ServerRecordList> listOf(const AmfValue &answer);
};
