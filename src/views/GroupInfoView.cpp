/*
 * Loads one group's record for a logged-in user and runs the join, remove and favorite calls on
 * it. Both join buttons end in join(), the password one only after the typed text has matched;
 * onJoinAnswer() then either shows a message or lets the context take the answer and opens the
 * hub. The group's id comes from the context, while its type and password come from m_obj, which
 * onDetail() fills. Each button has a call key of its own, and faults end in
 * showConnectionFault().
 */
#include "views/GroupInfoView.h"

#include "services/AnswerReader.h"
#include "utility/LocaleManager.h"
#include "utility/ProfileOBJ.h"
#include "utility/SettingObj.h"

namespace {
// The server's words are compared as exact texts: another letter case, a
// number or any other value is none of them.
bool isText(const AmfValue &value, const QString &text)
{
    return value.type() == AmfValue::Type::String && value.toString() == text;
}

AmfValue email()
{
    // Fetched anew for each request, so a change of account counts from the next call on.
    return ProfileOBJ::getInstance().profile().email();
}

AmfValue password()
{
    return ProfileOBJ::getInstance().profile().password();
}

const QString loadKey = QStringLiteral("loadByKey");
}

GroupInfoView::GroupInfoView(QObject *parent)
    : Screen(parent)
{
}

QString GroupInfoView::detailText(const QString &field) const
{
    // Until a record has loaded, each field reads as an empty text.
    return m_obj ? m_obj->text(field) : QString();
}

bool GroupInfoView::isType(const QString &type) const
{
    // Read as the groups home's row and the role rule read it, so a row that
    // shows a type word here offers that type's join.
    return m_obj && AnswerReader::text(m_obj->NTYPE()) == type;
}

void GroupInfoView::shown()
{
    // Without a login no request goes out; the message is all that happens.
    if (SettingObj::getInstance().login())
        loadDetail();
    else
        show(LocaleManager::GROUPCREATEVIEW_CREATE);
}

void GroupInfoView::loadDetail()
{
    const GroupContextPtr group = context();
    if (!group)
        return;
    // The id is copied into the request, which then does not depend on the context.
    const AmfValue id = group->IDGROUP();
    m_calls.start(
        loadKey, [this, id] { return m_group.loadByKey(email(), password(), id); },
        [this](const AmfValue &answer) { onDetail(answer); }, [this](const AmfFault &) { showConnectionFault(); });
}

void GroupInfoView::onDetail(const AmfValue &answer)
{
    // Three cases are told apart: no rows structure at all is a fault, an empty one means no
    // group, and a first row that is not an object is a fault again. Only after these tests may
    // rows.first() become a record.
    if (!AnswerReader::isRows(answer)) {
        showConnectionFault();
        return;
    }
    const QList<AmfValue> rows = AnswerReader::rows(answer);
    // No such group (any longer): nothing of it is shown.
    if (rows.isEmpty())
        return;
    if (!rows.first().isObject()) {
        showConnectionFault();
        return;
    }
    // The record is replaced as a whole before the signal, so bindings that read again see the new
    // fields together. Rows after the first are ignored.
    m_obj = std::make_shared<GroupRecord>(rows.first());
    emit detailChanged();
}

void GroupInfoView::btnJoinClick()
{
    guard("btnJoinClick", [this] {
        if (joinVisible())
            join(QStringLiteral("btnJoin"));
    });
}

void GroupInfoView::btnPassLoginClick(const QString &typed)
{
    guard("btnPassLoginClick", [&] {
        // m_obj is dereferenced just below without a test, so passwordVisible() must be false as
        // long as no record is loaded.
        if (!passwordVisible())
            return;
        // Checked before the request: the server takes a password group's
        // join request for a join, so a wrong password must never reach it.
        if (!AnswerReader::looselyEqual(m_obj->CPASSWORD(), AmfValue(typed))) {
            show(LocaleManager::GROUPINFOVIEW_CHECK);
            return;
        }
        join(QStringLiteral("btnPassLogin"));
    });
}

void GroupInfoView::join(const QString &control)
{
    const GroupContextPtr group = context();
    if (!group)
        return;
    const AmfValue id = group->IDGROUP();
    // The control's name serves as the call key, which tracks the two join buttons apart although
    // they send the same request.
    m_calls.start(
        control, [this, id] { return m_group.requestInvite(email(), password(), id); },
        [this](const AmfValue &answer) { onJoinAnswer(answer); }, [this](const AmfFault &) { showConnectionFault(); });
}

void GroupInfoView::onJoinAnswer(const AmfValue &answer)
{
    const GroupContextPtr group = context();
    // The answer comes later, so record and context are tested again before both are used below.
    if (!m_obj || !group)
        return;
    // Tested before the type, since a blocked user gets this message in any kind of group.
    if (isText(answer, QStringLiteral("BLOCK"))) {
        show(LocaleManager::GROUPINFOVIEW_JOIN);
        return;
    }
    // These words have a meaning of their own only for an invite group. "NEW" there shows its
    // message and returns, so it does not reach group->join(); for another type the same word goes
    // straight on to group->join().
    if (isType(inviteType)) {
        static const QList<std::pair<QString, const char *>> messages{
            {QStringLiteral("NEW"), LocaleManager::GROUPINFOVIEW_NEW},
            {QStringLiteral("RENEW"), LocaleManager::GROUPINFOVIEW_RENEW},
            {QStringLiteral("LOGIN"), LocaleManager::GROUPINFOVIEW_LOGIN},
        };
        for (const auto &[word, key] : messages) {
            if (isText(answer, word)) {
                show(key);
                return;
            }
        }
    }
    // The context decides whether the answer makes the user a member, and the hub opens with the
    // context it has just updated. An invite group's answer that is neither a known word nor
    // accepted here is told as a connection fault.
    if (group->join(*m_obj, answer))
        push(QStringLiteral("GroupBordView"), group);
    else if (isType(inviteType))
        showConnectionFault();
}

void GroupInfoView::btnRemoveClick()
{
    guard("btnRemoveClick", [this] {
        const GroupContextPtr group = context();
        // Tested in the handler as well, so a call while the button is hidden sends nothing.
        if (!removeVisible() || !group)
            return;
        const AmfValue id = group->IDGROUP();
        m_calls.start(
            QStringLiteral("btnRemove"), [this, id] { return m_group.removeInvite(email(), password(), id); },
            [this](const AmfValue &answer) {
                static const QList<std::pair<QString, const char *>> messages{
                    {QStringLiteral("ADMIN"), LocaleManager::GROUPINFOVIEW_ADMIN},
                    {QStringLiteral("NOTINVITE"), LocaleManager::GROUPINFOVIEW_NOTINVITE},
                    {QStringLiteral("REMOVEINVITE"), LocaleManager::GROUPINFOVIEW_REMOVEINVITE},
                };
                // The loop does not stop at a match, but the words differ, so at most one message
                // shows. An answer that is none of them shows nothing.
                for (const auto &[word, key] : messages) {
                    if (isText(answer, word))
                        show(key);
                }
            },
            [this](const AmfFault &) { showConnectionFault(); });
    });
}

void GroupInfoView::favoriteClick()
{
    guard("favoriteClick", [this] {
        const GroupContextPtr group = context();
        if (!detailVisible() || !group)
            return;
        // Fixed once and copied into the handlers, so they speak of the change that was asked for
        // even if the switch has moved since. With m_favorite false, on is true: addFavoriteGroup
        // is called, and a fault sets the switch back to false.
        const bool on = !m_favorite;
        const AmfValue id = group->IDGROUP();
        const bool started = m_calls.start(
            QStringLiteral("favorite"),
            [this, id, on] {
                return on ? m_group.addFavoriteGroup(email(), password(), id)
                          : m_group.removeFavoriteGroup(email(), password(), id);
            },
            [this, on](const AmfValue &) {
                // The answer's value is not read: any reply that is not a fault counts as done.
                show(on ? LocaleManager::GROUPINFOVIEW_ADDFAVORITE : LocaleManager::GROUPINFOVIEW_REMOVEFAVORITE);
            },
            [this, on](const AmfFault &) {
                // The switch goes back: the change did not reach the server.
                m_favorite = !on;
                emit favoriteChanged();
                showConnectionFault();
            });
        // The switch moves as soon as the call has started, without waiting for the reply. When no
        // call started it keeps its place, since no fault handler would put it back.
        if (started) {
            m_favorite = on;
            emit favoriteChanged();
        }
    });
}

void GroupInfoView::backButton()
{
    push(QStringLiteral("GroupMenuView"));
}

void GroupInfoView::show(const char *key)
{
    const LocaleManager &texts = LocaleManager::getInstance();
    // The key is turned into a QString for the lookup; the title is the same for each message of
    // this screen.
    m_alert.show(texts.getString(LocaleManager::GROUPCHATVIEW_GROUP), texts.getString(QString::fromLatin1(key)));
}

void GroupInfoView::showConnectionFault()
{
    show(LocaleManager::GROUPCHATVIEW_CONNECTION);
}
