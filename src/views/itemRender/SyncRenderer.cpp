/*
 * Turns the record set on a sync row into the row's flags and texts, worked out afresh from its
 * description at each change.
 */
#include "views/itemRender/SyncRenderer.h"

#include <QDateTime>
#include <cmath>

#include "services/AnswerReader.h"
#include "services/records/ServerRecord.h"
#include "views/SyncView.h"

void SyncRenderer::setRecord(QObject *record)
{
    if (record == m_record)
        return;
    // Otherwise a reused row would still redraw when its former record changes.
    disconnect(m_followed);
    m_record = record;
    if (auto *row = qobject_cast<ServerRecord *>(record))
        m_followed = connect(row, &ServerRecord::fieldChanged, this, &SyncRenderer::draw);
    // Runs even for a null record, which clears both texts.
    draw();
    emit recordChanged();
}

void SyncRenderer::draw()
{
    const auto *row = qobject_cast<const ServerRecord *>(m_record.data());
    const QString description = row ? row->text(QStringLiteral("CDESCRIZIONE")) : QString();
    m_uploadWaypoints = description == SyncView::addSync;
    m_uploadRoutes = description == SyncView::addSyncRoute;
    m_descrizione = labelled() ? description : QString();
    m_dins = labelled() && row ? storedAt(row->value(QStringLiteral("DINSERT"))) : QString();
    emit drawn();
}

QString SyncRenderer::storedAt(const AmfValue &value)
{
    const bool timed = value.isNumber() || value.type() == AmfValue::Type::Date;
    const double ms = timed ? value.toDouble() : NAN;
    // NaN marks a value that is neither number nor date; it and infinities must not reach the
    // qint64 cast, which is undefined for them.
    if (!std::isfinite(ms))
        return AnswerReader::text(value);
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(qint64(ms));
    return at.isValid() ? at.toString(QStringLiteral("yyyy-MM-dd HH:mm")) : AnswerReader::text(value);
}
