/*
 * Reads a record's texts once per assignment and keeps the copies.
 */
#include "views/itemRender/GroupUserChatItemRenderer.h"

#include "services/records/ServerRecord.h"

void GroupUserChatItemRenderer::setRecord(QObject *record)
{
    if (record == m_record)
        return;
    m_record = record;
    const auto *row = qobject_cast<const ServerRecord *>(record);
    // Virtual, so a subclass fills its own texts too before the single drawn() announces them all.
    draw(row);
    emit drawn();
}

void GroupUserChatItemRenderer::draw(const ServerRecord *row)
{
    m_nickname = row ? row->text(QStringLiteral("CNICK")) : QString();
    m_avatar = row ? row->text(QStringLiteral("CAVATAR")) : QString();
}
