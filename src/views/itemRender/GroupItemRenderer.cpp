/*
 * Keeps copies of three texts of a group's record. setRecord() moves the connection to the new
 * record and draw() fills the copies, at once and again on each fieldChanged.
 */
#include "views/itemRender/GroupItemRenderer.h"

#include "services/records/GroupContext.h"

void GroupItemRenderer::setRecord(QObject *record)
{
    // A row that has gone leaves the pointer null: a null record still redraws.
    if (record && record == m_record)
        return;
    // Otherwise edits of the previous record would go on redrawing this row.
    disconnect(m_followed);
    m_record = record;
    if (auto *row = qobject_cast<ServerRecord *>(record))
        m_followed = connect(row, &ServerRecord::fieldChanged, this, &GroupItemRenderer::draw);
    draw();
    emit recordChanged();
}

void GroupItemRenderer::draw()
{
    const auto *row = qobject_cast<const ServerRecord *>(m_record.data());
    m_avatar = row ? row->text(QStringLiteral("CAVATAR")) : QString();
    m_typeGroup = row ? GroupContext::typeWord(row->value(QStringLiteral("NTYPE"))) : QString();
    m_name = row ? row->text(QStringLiteral("CNOME")) : QString();
    emit drawn();
}
