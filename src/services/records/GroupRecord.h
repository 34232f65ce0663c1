#pragma once

#include "services/AnswerReader.h"
#include "services/records/ServerRecord.h"

// Answer row: one group; CPASSWORD, IDUSER and REQUSER only in the full record. Fields keep the
// type they arrived with.
class GroupRecord : public ServerRecord
{
public:
    using ServerRecord::ServerRecord;

    AmfValue IDGROUP() const { return value(QStringLiteral("IDGROUP")); }
    AmfValue CNOME() const { return value(QStringLiteral("CNOME")); }
    AmfValue CDESCRIZIONE() const { return value(QStringLiteral("CDESCRIZIONE")); }
    AmfValue CCITY() const { return value(QStringLiteral("CCITY")); }
    AmfValue CSTATE() const { return value(QStringLiteral("CSTATE")); }
    AmfValue CAVATAR() const { return value(QStringLiteral("CAVATAR")); }
    AmfValue NTYPE() const { return value(QStringLiteral("NTYPE")); }
    AmfValue CPASSWORD() const { return value(QStringLiteral("CPASSWORD")); }
    AmfValue IDUSER() const { return value(QStringLiteral("IDUSER")); }
    AmfValue REQUSER() const { return value(QStringLiteral("REQUSER")); }

    // The caller owns the group.
    bool isAdministrator() const { return AnswerReader::looselyEqual(IDUSER(), REQUSER()); }
};
