/*
 * Adds a text and a formatted time to what the base class reads. The base's setRecord() calls the
 * draw() override here and emits drawn() after it, so this class emits nothing itself.
 */
#include "views/itemRender/GroupLineChatItemRenderer.h"

#include <QDateTime>
#include <cmath>

#include "services/AnswerReader.h"
#include "services/records/ServerRecord.h"
#include "utility/NumberText.h"

QString GroupLineChatItemRenderer::formatDateTime(const QDateTime &time)
{
    return time.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

QString GroupLineChatItemRenderer::getLocalDate(const AmfValue &dlocal, const QTimeZone &zone)
{
    if (!dlocal.isNumber() && !dlocal.isString())
        return {};
    const double ms = dlocal.isNumber() ? dlocal.toDouble() : NumberText::fromText(AnswerReader::text(dlocal));
    // Beyond what a date can hold (a garbled field) there is no time to show.
    if (!std::isfinite(ms) || std::abs(ms) > 8.64e15)
        return {};
    // The cast to qint64 is defined only because NaN, infinities and huge values were turned away
    // above.
    return formatDateTime(QDateTime::fromMSecsSinceEpoch(qint64(ms), zone));
}

void GroupLineChatItemRenderer::draw(const ServerRecord *row)
{
    // Without the base call the nickname and avatar would stay those of the previous record.
    GroupUserChatItemRenderer::draw(row);
    m_text = row ? row->text(QStringLiteral("CTEXT")) : QString();
    m_time = row ? getLocalDate(row->value(QStringLiteral("DLOCAL"))) : QString();
}
