/*
 * Computes a harbour's name, distance and place on demand, with nothing cached. setRecord()
 * connects the record's fieldChanged and both position signals straight to drawn(), so each of
 * them makes QML call the getters again. The getters accept only a PortRecord: any other record
 * gives empty texts and a zero distance.
 */
#include "views/itemRender/PortWayPointItemRenderer.h"

#include <QStringList>

#include "services/records/PortRecord.h"
#include "utility/ConstVar.h"
#include "utility/DistanceConverter.h"
#include "utility/NumberText.h"
#include "utility/SettingObj.h"
#include "views/HarbourPosition.h"

namespace {
// dynamic_cast goes by the C++ type and needs no Q_OBJECT in PortRecord. A null record gives null,
// which the getters check for.
const PortRecord *harbourOf(const QObject *record)
{
    return dynamic_cast<const PortRecord *>(record);
}
}

void PortWayPointItemRenderer::setRecord(QObject *record)
{
    if (record == m_record)
        return;
    m_record = record;
    disconnect(m_followed);
    if (auto *row = qobject_cast<ServerRecord *>(record))
        m_followed = connect(row, &ServerRecord::fieldChanged, this, &PortWayPointItemRenderer::drawn);
    // Made once per renderer, since the position is the same for every record; a second pair would
    // emit drawn() twice for each change.
    if (!m_positionFollowed) {
        ConstVar &state = ConstVar::getInstance();
        connect(&state, &ConstVar::myLatitudineChanged, this, &PortWayPointItemRenderer::drawn);
        connect(&state, &ConstVar::myLongitudineChanged, this, &PortWayPointItemRenderer::drawn);
        m_positionFollowed = true;
    }
    emit recordChanged();
    emit drawn();
}

QString PortWayPointItemRenderer::descrizione() const
{
    const PortRecord *harbour = harbourOf(m_record);
    return harbour ? harbour->text(QStringLiteral("CNOME")) : QString();
}

QString PortWayPointItemRenderer::distanza() const
{
    const QString unit = SettingObj::getInstance().getSettingUnit();
    const PortRecord *harbour = harbourOf(m_record);
    const HarbourPosition at = harbour ? HarbourPosition::of(*harbour) : HarbourPosition();
    // Zero is set first and replaced only by a real distance, so a missing harbour, an invalid
    // position and a "NaN" result all share it.
    QString text = NumberText::toFixed(0, 3);
    if (at.valid) {
        const ConstVar &state = ConstVar::getInstance();
        const QString shown = DistanceConverter::getInstance().distanceFromPoint(
            state.myLatitudine(), state.myLongitudine(), at.latitude, at.longitude, unit);
        if (shown != QLatin1String("NaN"))
            text = shown;
    }
    return text + QLatin1Char(' ') + unit;
}

QString PortWayPointItemRenderer::stato() const
{
    const PortRecord *harbour = harbourOf(m_record);
    if (!harbour)
        return {};
    QStringList parts;
    for (const QString &field : {QStringLiteral("CREGION"), QStringLiteral("CSTATE")}) {
        // Trimmed before the test, so a field of blanks leaves no stray comma: "Liguria" and " "
        // give "Liguria", while "Liguria" and "Italia" give "Liguria, Italia".
        const QString part = harbour->text(field).trimmed();
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(QStringLiteral(", "));
}
