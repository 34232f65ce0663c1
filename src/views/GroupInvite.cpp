/*
 * Loads the join requests of one group into a list of row objects and sends the decision tapped on
 * a row back to the server. Activation starts the list call with the group's id and the stored
 * account, and its answer replaces the list. A tap must name a listed row and a control that row
 * offers; it then runs one of four group operations, and a positive answer changes that row in
 * place. The call tracker reports its running keys to the rows, and unreadable answers and failed
 * calls share one connection alert.
 */
#include "views/GroupInvite.h"

#include "services/AnswerReader.h"
#include "utility/LocaleManager.h"
#include "utility/ProfileOBJ.h"
#include "views/itemRender/GroupInviteItemRenderer.h"

namespace {
// Called from inside the call lambdas, so the account is read when the call is made, not when the
// screen is built.
AmfValue email()
{
    return ProfileOBJ::getInstance().profile().email();
}

AmfValue password()
{
    return ProfileOBJ::getInstance().profile().password();
}

// Only undefined and null count as missing; a zero or an empty text is still passed on as an id.
bool missing(const AmfValue &value)
{
    return value.isUndefined() || value.isNull();
}
}

GroupInvite::GroupInvite(QObject *parent)
    : Screen(parent)
{
    // Each change hands the complete key list to every row. The cast needs no check because
    // onRequests is the one place that fills the list, and it adds nothing but these renderers.
    connect(&m_calls, &RemoteCalls::changed, this, [this] {
        const QStringList keys = m_calls.keys();
        for (const auto &row : m_list)
            static_cast<GroupInviteItemRenderer *>(row.get())->setRunning(keys);
    });
}

GroupInviteItemRenderer *GroupInvite::row(int i) const
{
    return i >= 0 && i < m_list.size() ? static_cast<GroupInviteItemRenderer *>(m_list.at(i).get()) : nullptr;
}

void GroupInvite::shown()
{
    const GroupContextPtr group = dataAs<GroupContext>();
    if (!group)
        return;
    // The id is copied into the call, so the request does not depend on the context staying the
    // same.
    const AmfValue id = group->IDGROUP();
    m_calls.start(
        listKey, [this, id] { return m_group.loadInvite(email(), password(), id); },
        [this](const AmfValue &answer) { onRequests(answer); },
        [this](const AmfFault &) {
            // Requests from an earlier activation are removed, so none can be answered from a list
            // that failed to reload.
            m_list.clear();
            showConnectionFault();
        });
}

void GroupInvite::onRequests(const AmfValue &answer)
{
    // The serial runs on across loads: if the first answer makes rows 1 to 3, the next one starts
    // at 4.
    QList<std::shared_ptr<QObject>> rows;
    for (const AmfValue &request : AnswerReader::rows(answer)) {
        // An entry that is no record is no request.
        if (request.isObject())
            rows.append(std::make_shared<GroupInviteItemRenderer>(std::make_shared<InviteRecord>(request), ++m_serial));
    }
    // The list is replaced before the answer's shape is checked. An empty list of requests shows
    // no rows and no alert; an answer that is no list also raises the alert.
    m_list.setItems(rows);
    if (!AnswerReader::isRows(answer))
        showConnectionFault();
}

void GroupInvite::rowClick(QObject *row, const QString &control)
{
    guard("rowClick", [&] {
        auto *invite = qobject_cast<GroupInviteItemRenderer *>(row);
        if (invite && m_list.indexOf(invite) >= 0 && invite->offers(control))
            act(invite, control);
    });
}

void GroupInvite::act(GroupInviteItemRenderer *row, const QString &control)
{
    // The ids go back as the request row carries them, not from the context.
    const AmfValue group = row->request().IDGROUP();
    const AmfValue invite = row->request().IDINVITE();
    if (missing(group) || missing(invite)) {
        showConnectionFault();
        return;
    }
    using Operation = std::shared_ptr<AsyncToken> (Group::*)(const AmfValue &, const AmfValue &, const AmfValue &,
                                                             const AmfValue &);
    // Accepting is the default and the other controls replace it. An unknown control would
    // therefore accept, which is why rowClick asks the row what it offers first.
    Operation operation = &Group::acceptInvite;
    if (control == GroupInviteItemRenderer::withdrawControl)
        operation = &Group::disacceptInvite;
    else if (control == GroupInviteItemRenderer::blockControl)
        operation = &Group::blockUser;
    else if (control == GroupInviteItemRenderer::unblockControl)
        operation = &Group::deBlockUser;
    // The row goes with the list; an answer for a row no longer listed runs nothing.
    const std::weak_ptr<QObject> listed = m_list.at(m_list.indexOf(row));
    m_calls.start(
        row->callKey(control),
        [this, operation, group, invite] { return (m_group.*operation)(email(), password(), group, invite); },
        [this, listed, control](const AmfValue &answer) {
            // The lock gives null once a reload has dropped the row, even though the server has
            // carried the operation out.
            const auto kept = std::static_pointer_cast<GroupInviteItemRenderer>(listed.lock());
            if (AnswerReader::flag(answer)) {
                if (kept)
                    kept->done(control);
            } else if (answer.isArray() || answer.isObject()) {
                // No refusal either: not an answer this operation gives.
                showConnectionFault();
            }
        },
        [this](const AmfFault &) { showConnectionFault(); });
}

void GroupInvite::backButton()
{
    push(boardScreen, data());
}

void GroupInvite::showConnectionFault()
{
    const LocaleManager &texts = LocaleManager::getInstance();
    m_alert.show(texts.getString(LocaleManager::GROUPCHATVIEW_GROUP),
                 texts.getString(LocaleManager::GROUPCHATVIEW_CONNECTION));
}
