/*
 * Lists the shared points of one group category, nearest first, and leads from a tapped row to the
 * next screen. Showing the screen and searching both end in load, which asks the proxy for rows,
 * has ordered stamp and sort them, and hands the result to the list model. The group's context
 * supplies the category and also carries the choice forward: itemClick writes a return tag or the
 * selected point into it before pushing. Without that context, loading and row taps do nothing.
 */
#include "views/GroupWayPointView.h"

#include "module/Profile.h"
#include "services/AnswerReader.h"
#include "services/records/GroupPointRecord.h"
#include "utility/ConstVar.h"
#include "utility/LocaleManager.h"
#include "utility/NearestFirst.h"
#include "utility/ProfileOBJ.h"
#include "utility/WayPointsOBJ.h"
#include "views/AppServices.h"

namespace {
const QString kLoad = QStringLiteral("load");
}

GroupWayPointView::GroupWayPointView(QObject *parent)
    : Screen(parent)
    , m_title(LocaleManager::getInstance().getString(LocaleManager::MENUVIEW_WAYPOINTS))
{
    // The add row is in place before any answer arrives, and since a fault leaves the list alone,
    // it is still there when the first load fails.
    m_list.setItems(ordered({}));
}

void GroupWayPointView::shown()
{
    guard("shown", [this] { load(QString()); });
}

void GroupWayPointView::search(const QString &text)
{
    guard("search", [this, &text] { load(text); });
}

void GroupWayPointView::load(const QString &text)
{
    const GroupContextPtr group = context();
    if (!group)
        return;
    // Email and password are copied into the call's lambda by value, so the call depends on
    // neither this reference nor the locals once load has returned.
    const Profile &account = services().store<ProfileOBJ>().profile();
    const AmfValue email = account.email();
    const AmfValue password = account.password();
    const AmfValue category = AnswerReader::asNumber(group->IDCATEGORY());
    // Blanks are a search of their own; only an empty text loads everything.
    const auto call = text.isEmpty()
        ? RemoteCalls::Call([=, this] { return m_proxy.loadALL(email, password, category); })
        : RemoteCalls::Call([=, this] { return m_proxy.loadSearch(email, password, category, text); });
    m_calls.start(
        kLoad, call,
        [this](const AmfValue &answer) {
            // Collected as base record pointers, which ordered and the list model take; the
            // objects stay GroupPointRecord, and itemClick relies on that when it casts back.
            QList<ServerRecordPtr> rows;
            for (const auto &row : AnswerReader::records<GroupPointRecord>(answer))
                rows.append(row);
            m_list.setItems(ordered(rows));
        },
        [this](const AmfFault &) {
            const LocaleManager &texts = LocaleManager::getInstance();
            m_panel.show(texts.getString(LocaleManager::GROUPCHATVIEW_GROUP),
                         texts.getString(LocaleManager::GROUPCHATVIEW_CONNECTION));
        });
}

QList<ServerRecordPtr> GroupWayPointView::ordered(const QList<ServerRecordPtr> &rows)
{
    // One position for the whole list, so no later fix reorders part of it.
    const ConstVar &state = ConstVar::getInstance();
    const double lat = state.myLatitudine();
    const double lon = state.myLongitudine();
    // The distance is stored in the shared record itself, so the caller's rows change too. It must
    // be set before the sort, which reads it back, and the list model exposes it under the same
    // name.
    for (const ServerRecordPtr &row : rows)
        row->setValue(
            QStringLiteral("distanza"),
            NearestFirst::miles(lat, lon, row->text(QStringLiteral("LAT")), row->text(QStringLiteral("LON"))));
    QList<ServerRecordPtr> list = NearestFirst::sorted(
        rows, [](const ServerRecordPtr &row) { return row->value(QStringLiteral("distanza")).toDouble(); });
    // Prepended after the sort, so it stays at index 0, where itemClick looks for it, whatever the
    // distances are. Empty input gives a list of just this row.
    auto addRow = std::make_shared<ServerRecord>();
    addRow->setValue(QStringLiteral("name"), WayPointsOBJ::placeholderName);
    list.prepend(addRow);
    return list;
}

void GroupWayPointView::itemClick(QObject *record)
{
    guard("itemClick", [this, record] {
        const GroupContextPtr group = context();
        // A null record counts as not found, and the test on the index has to come before
        // m_list.at.
        const int at = record ? m_list.indexOf(qobject_cast<const ServerRecord *>(record)) : -1;
        if (!group || at < 0)
            return;
        const ServerRecordPtr row = m_list.at(at);
        // The name is compared only at position 0, so a server row further down that happens to
        // carry the placeholder name still opens as a point.
        if (at == 0 && row->text(QStringLiteral("name")) == WayPointsOBJ::placeholderName) {
            group->setView(addTag);
            push(QStringLiteral("GroupWayPointAddPointView"), group);
            return;
        }
        // Set before the push, because the point screen finds its point in this same context
        // object.
        group->setWaypointsSelect(std::dynamic_pointer_cast<GroupPointRecord>(row));
        push(QStringLiteral("GroupWayPointPointView"), group);
    });
}

void GroupWayPointView::backButton()
{
    guard("backButton", [this] { push(QStringLiteral("GroupWayPointCategoryView"), data()); });
}
