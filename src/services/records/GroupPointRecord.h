#pragma once

#include "services/AnswerReader.h"
#include "services/records/ServerRecord.h"

// Answer row: one waypoint shared in a category; LAT and LON are decimal-degree texts. Fields keep
// the type they arrived with.
class GroupPointRecord : public ServerRecord
{
public:
    using ServerRecord::ServerRecord;

    AmfValue IDWAYPOINTS() const { return value(QStringLiteral("IDWAYPOINTS")); }
    AmfValue CNOME() const { return value(QStringLiteral("CNOME")); }
    AmfValue LAT() const { return value(QStringLiteral("LAT")); }
    AmfValue LON() const { return value(QStringLiteral("LON")); }
    AmfValue NOTE() const { return value(QStringLiteral("NOTE")); }
    AmfValue IDUSER() const { return value(QStringLiteral("IDUSER")); }
    AmfValue REQUSER() const { return value(QStringLiteral("REQUSER")); }

    // The caller created the point.
    bool isOwnPoint() const { return AnswerReader::looselyEqual(IDUSER(), REQUSER()); }
};
