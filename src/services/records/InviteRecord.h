#pragma once

#include "services/AnswerReader.h"
#include "services/records/ServerRecord.h"

// Answer row: one join request of an invitation group. Fields keep the type they arrived with.
class InviteRecord : public ServerRecord
{
public:
    using ServerRecord::ServerRecord;

    AmfValue IDGROUP() const { return value(QStringLiteral("IDGROUP")); }
    AmfValue IDINVITE() const { return value(QStringLiteral("IDINVITE")); }
    AmfValue BINVITE() const { return value(QStringLiteral("BINVITE")); }
    AmfValue BLOCKED() const { return value(QStringLiteral("BLOCKED")); }

    // Both flags are 0 or "0" while not set.
    bool isAccepted() const { return !AnswerReader::looselyEqual(BINVITE(), 0); }
    bool isBlocked() const { return !AnswerReader::looselyEqual(BLOCKED(), 0); }
};
