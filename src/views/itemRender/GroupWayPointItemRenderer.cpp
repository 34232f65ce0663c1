/*
 * Keeps the shown values of a shared point's record. setRecord() ties the new record's
 * fieldChanged to draw(), which recomputes every value and emits drawn(). The distance is stored
 * as finished text, made by PointItemRenderer so that both lists format it alike.
 */
#include "views/itemRender/GroupWayPointItemRenderer.h"

#include "services/records/ServerRecord.h"
#include "utility/NumberText.h"
#include "utility/WayPointsOBJ.h"
#include "views/itemRender/PointItemRenderer.h"

void GroupWayPointItemRenderer::setRecord(QObject *record)
{
    if (record == m_record)
        return;
    disconnect(m_followed);
    m_record = record;
    if (auto *row = qobject_cast<ServerRecord *>(record))
        m_followed = connect(row, &ServerRecord::fieldChanged, this, [this] { draw(); });
    draw();
}

void GroupWayPointItemRenderer::draw()
{
    const auto *row = qobject_cast<const ServerRecord *>(m_record.data());
    // The name alone is not enough: a record that has a CNOME is a real point, even when its name
    // equals the placeholder's.
    m_placeholder = row && row->text(QStringLiteral("name")) == WayPointsOBJ::placeholderName
        && !row->contains(QStringLiteral("CNOME"));
    // Only the string "true" counts; a value of another type leaves the mark off.
    m_synced = row && !m_placeholder && row->value(QStringLiteral("sync")).type() == AmfValue::Type::String
        && row->text(QStringLiteral("sync")) == QStringLiteral("true");
    m_name = row && !m_placeholder ? row->text(QStringLiteral("CNOME")) : QString();
    m_distanza = row && !m_placeholder
        ? PointItemRenderer::distanceFromHere(NumberText::fromText(row->text(QStringLiteral("LAT"))),
                                              NumberText::fromText(row->text(QStringLiteral("LON"))))
        : QString();
    emit drawn();
}
