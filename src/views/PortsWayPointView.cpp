/*
 * Asks the server for harbours, either around the current position or by search text, and lists
 * them by distance. Both kinds of request pass through request, which numbers them so that only
 * the latest one reaches answer or fault. An answer gets its distances first and is sorted
 * afterwards, because the sort reads them from the rows. A tapped row hands its record on to the
 * detail screen.
 */
#include "views/PortsWayPointView.h"

#include "services/AnswerReader.h"
#include "utility/ConstVar.h"
#include "utility/LocaleManager.h"
#include "utility/NearestFirst.h"
#include "views/HarbourPosition.h"

PortsWayPointView::PortsWayPointView(QObject *parent)
    : Screen(parent)
    , m_title(LocaleManager::getInstance().getString(LocaleManager::MENUVIEW_HARBORS))
{
    // The loading and searching properties are computed from m_calls, so each change there has to
    // be passed on as this screen's own signal.
    connect(&m_calls, &RemoteCalls::changed, this, &PortsWayPointView::loadingChanged);
}

void PortsWayPointView::setSrcTxt(const QString &text)
{
    if (text == m_srcTxt)
        return;
    m_srcTxt = text;
    emit srcTxtChanged();
}

void PortsWayPointView::loadDistance()
{
    guard("loadDistance", [this] {
        const ConstVar &state = ConstVar::getInstance();
        const double lat = state.myLatitudine();
        const double lon = state.myLongitudine();
        request(distanceCall, [this, lat, lon] {
            return m_portsWayPoints.loadDistance(AmfValue::number(lat), AmfValue::number(lon));
        });
    });
}

void PortsWayPointView::search()
{
    guard("search", [this] {
        if (m_srcTxt.isEmpty())
            return;
        // A copy is taken, so the call sends the text as it was at this moment even if the input
        // is edited before it runs.
        const QString text = m_srcTxt;
        request(searchCall, [this, text] { return m_portsWayPoints.loadSearch(text); });
    });
}

void PortsWayPointView::request(const QString &key, const Call &call)
{
    // The number is only reserved here and taken once start accepts the call. A refused call
    // therefore leaves the earlier request current. With distance as 1 and a search as 2, the late
    // distance answer finds 1 != 2 and is dropped, as is its fault. Callbacks must run after start
    // has returned, or their number does not match yet.
    const int id = m_requests + 1;
    const bool started = m_calls.start(
        key, call,
        [this, id](const AmfValue &value) {
            if (id == m_requests)
                answer(value);
        },
        [this, id](const AmfFault &) {
            if (id == m_requests)
                fault();
        });
    if (started)
        m_requests = id;
}

void PortsWayPointView::answer(const AmfValue &value)
{
    // An answer that holds no rows is treated like a failed call, so the list on screen is not
    // emptied by it.
    if (!AnswerReader::isRows(value)) {
        fault();
        return;
    }
    // The position when the answer arrives, one for every row.
    const ConstVar &state = ConstVar::getInstance();
    const double lat = state.myLatitudine();
    const double lon = state.myLongitudine();
    QList<PortRecordPtr> rows = AnswerReader::records<PortRecord>(value);
    for (const PortRecordPtr &row : rows)
        row->setDistanza(HarbourPosition::of(*row).milesFrom(lat, lon));
    const QList<PortRecordPtr> sorted = quickSort(rows);
    m_list.setItems(QList<ServerRecordPtr>(sorted.cbegin(), sorted.cend()));
}

void PortsWayPointView::fault()
{
    // The rows shown stay; the user can try again.
    const LocaleManager &texts = LocaleManager::getInstance();
    m_alert.show(texts.getString(LocaleManager::MAPVIEW_WARNING),
                 texts.getString(LocaleManager::GROUPCHATVIEW_CONNECTION));
}

QList<PortRecordPtr> PortsWayPointView::quickSort(const QList<PortRecordPtr> &rows)
{
    return NearestFirst::sorted(rows, [](const PortRecordPtr &row) { return row->distanza().toDouble(); });
}

void PortsWayPointView::itemClick(QObject *record)
{
    guard("itemClick", [this, record] {
        // A null or foreign object gives -1, and so does a record that a newer answer has already
        // replaced in the list.
        const auto *row = qobject_cast<const ServerRecord *>(record);
        const int at = row ? m_list.indexOf(row) : -1;
        if (at < 0)
            return;
        // Set before the push so that loading is already true while the detail screen is being
        // made.
        m_leaving = true;
        emit loadingChanged();
        push(QStringLiteral("PortPointView"), m_list.at(at));
        // A push that failed leaves this screen shown, and usable.
        if (stack()) {
            m_leaving = false;
            emit loadingChanged();
        }
    });
}

void PortsWayPointView::backButton()
{
    push(QStringLiteral("MenuView"));
}
