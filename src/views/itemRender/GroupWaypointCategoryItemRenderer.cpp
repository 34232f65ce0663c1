/*
 * Keeps a category's name and avatar text as copies, which draw() reads again on each fieldChanged
 * of the record that setRecord() connected.
 */
#include "views/itemRender/GroupWaypointCategoryItemRenderer.h"

#include "services/records/ServerRecord.h"

void GroupWaypointCategoryItemRenderer::setRecord(QObject *record)
{
    if (record == m_record)
        return;
    // m_followed holds one connection, so the old one must go before it is overwritten.
    disconnect(m_followed);
    m_record = record;
    if (auto *row = qobject_cast<ServerRecord *>(record))
        m_followed = connect(row, &ServerRecord::fieldChanged, this, [this] { draw(); });
    draw();
}

void GroupWaypointCategoryItemRenderer::draw()
{
    const auto *row = qobject_cast<const ServerRecord *>(m_record.data());
    m_name = row ? row->text(QStringLiteral("CNOME")) : QString();
    m_avatar = row ? row->text(QStringLiteral("CAVATAR")) : QString();
    emit drawn();
}
