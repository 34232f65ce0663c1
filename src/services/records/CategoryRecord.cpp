/*
 * Turns an answer into a displayable category list by copying the typed records, in order, into a
 * list of base pointers that ServerRecordList accepts.
 */
#include "services/records/CategoryRecord.h"

#include "services/AnswerReader.h"
#include "services/records/ServerRecordList.h"

std::shared_ptr<ServerRecordList> CategoryRecord::listOf(const AmfValue &answer)
{
    QList<ServerRecordPtr> rows;
    for (const auto &row : AnswerReader::records<CategoryRecord>(answer))
        rows.append(row);
    auto list = std::make_shared<ServerRecordList>(QStringList{QStringLiteral("CNOME"), QStringLiteral("CAVATAR")});
    list->setItems(rows);
    return list;
}
