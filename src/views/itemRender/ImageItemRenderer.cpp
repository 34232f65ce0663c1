/*
 * Passes a record's texts straight through: each getter reads the record when QML asks, and
 * nothing is cached. That is why fieldChanged is connected directly to drawn().
 */
#include "views/itemRender/ImageItemRenderer.h"

#include "services/records/ServerRecord.h"

void ImageItemRenderer::setRecord(QObject *record)
{
    if (record == m_record)
        return;
    m_record = record;
    disconnect(m_followed);
    if (auto *row = qobject_cast<ServerRecord *>(record))
        m_followed = connect(row, &ServerRecord::fieldChanged, this, &ImageItemRenderer::drawn);
    emit recordChanged();
    // recordChanged() notifies the record property alone; without drawn() the texts of the
    // previous record would stay on screen.
    emit drawn();
}

QString ImageItemRenderer::field(const char *name) const
{
    const auto *row = qobject_cast<const ServerRecord *>(m_record.data());
    return row ? row->text(QString::fromLatin1(name)) : QString();
}

QString ImageItemRenderer::avatar() const
{
    const auto *row = qobject_cast<const ServerRecord *>(m_record.data());
    // Takes the raw value, not text() as field() does, so that its type can be checked.
    const AmfValue text = row ? row->value(QStringLiteral("CAVATAR")) : AmfValue();
    return text.isString() ? text.toString() : QString();
}

QString ImageItemRenderer::nick() const
{
    return field("CNICK");
}

QString ImageItemRenderer::desc() const
{
    return field("CDESC");
}
