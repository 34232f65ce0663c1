#pragma once

#include "services/AnswerReader.h"
#include "services/records/ServerRecord.h"

// Answer row: one picture of the public gallery or of a group; list rows carry IDIMAGE and CAVATAR,
// the detail all fields. Fields keep the type they arrived with.
class ImageRecord : public ServerRecord
{
public:
    using ServerRecord::ServerRecord;

    AmfValue IDIMAGE() const { return value(QStringLiteral("IDIMAGE")); }
    AmfValue CAVATAR() const { return value(QStringLiteral("CAVATAR")); }
    AmfValue CNICK() const { return value(QStringLiteral("CNICK")); }
    AmfValue CDESC() const { return value(QStringLiteral("CDESC")); }
    AmfValue CCITY() const { return value(QStringLiteral("CCITY")); }
    AmfValue CSTATE() const { return value(QStringLiteral("CSTATE")); }
    AmfValue IDUSER() const { return value(QStringLiteral("IDUSER")); }
    AmfValue IDUSERREQ() const { return value(QStringLiteral("IDUSERREQ")); }
    AmfValue CIMAGE() const { return value(QStringLiteral("CIMAGE")); }
    AmfValue CWIDTH() const { return value(QStringLiteral("CWIDTH")); }
    AmfValue CHEIGHT() const { return value(QStringLiteral("CHEIGHT")); }

    // The caller uploaded it.
    bool isOwnPicture() const { return AnswerReader::looselyEqual(IDUSER(), IDUSERREQ()); }
};
