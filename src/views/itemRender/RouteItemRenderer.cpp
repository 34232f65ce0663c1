/*
 * Prepares a route point's row: its numbered name, distance text and position. setRecord() and
 * setIdx() may come in either order, as each ends in draw(), which rebuilds the texts from both
 * values.
 */
#include "views/itemRender/RouteItemRenderer.h"

#include "module/WayPoint.h"
#include "utility/NumberText.h"

void RouteItemRenderer::setRecord(QObject *record)
{
    if (record == m_record)
        return;
    disconnect(m_followed);
    m_record = record;
    if (auto *wp = qobject_cast<WayPoint *>(record))
        m_followed = connect(wp, &WayPoint::fieldChanged, this, &RouteItemRenderer::draw);
    draw();
    emit recordChanged();
}

void RouteItemRenderer::setIdx(int idx)
{
    if (idx == m_idx)
        return;
    m_idx = idx;
    draw();
}

void RouteItemRenderer::draw()
{
    m_labelsVisible = true;
    const auto *wp = qobject_cast<const WayPoint *>(m_record.data());
    // The index counts from 0 and the shown place from 1: index 0 with the name "Faro" gives "1.
    // Faro". A negative index leaves the name without a number.
    const QString place = m_idx >= 0 ? NumberText::toText(m_idx + 1) + QStringLiteral(". ") : QString();
    m_descrizione = wp ? place + wp->name() : QString();
    m_distanza = wp ? wp->distanzaIntermedieRoute() : QString();
    if (wp) {
        m_latPoint = NumberText::fromText(wp->latitude());
        m_lonPoint = NumberText::fromText(wp->longitude());
    }
    emit drawn();
}
