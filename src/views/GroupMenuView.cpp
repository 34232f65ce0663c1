/*
 * Fills one list of groups from several server queries and leads from it to the other group
 * screens. Opening, search, random, favourites and full selection all go through one load helper,
 * each under its own call key, and share the same answer and fault handling. The busy state is
 * worked out from the running keys and from whether the last started search had a text.
 */
#include "views/GroupMenuView.h"

#include "services/AnswerReader.h"
#include "services/records/GroupContext.h"
#include "utility/LocaleManager.h"
#include "utility/ProfileOBJ.h"
#include "views/AppServices.h"

GroupMenuView::GroupMenuView(QObject *parent)
    : Screen(parent)
    , m_group(this)
    , m_calls(this)
    , m_list({QStringLiteral("CNOME"), QStringLiteral("CAVATAR"), QStringLiteral("NTYPE")})
{
    // The busy state is computed from the running keys, so each change of them may change it.
    connect(&m_calls, &RemoteCalls::changed, this, &GroupMenuView::loadingChanged);
}

void GroupMenuView::shown()
{
    load(groupListKey, [this] { return m_group.loadALL(); });
}

bool GroupMenuView::loading() const
{
    // A running search for a text is skipped, any other key counts. With only srcTxt running for
    // "abc" the result is false; with groupList running beside it, true.
    const QStringList keys = m_calls.keys();
    for (const QString &key : keys)
        if (key != srcTxtKey || !m_quietSearch)
            return true;
    return false;
}

// Returns whether the call was started, which searchGroup needs before it changes its flag.
bool GroupMenuView::load(const QString &key, const RemoteCalls::Call &call)
{
    return m_calls.start(
        key, call, [this](const AmfValue &answer) { showRows(answer); },
        [this](const AmfFault &) {
            // The rows shown stay.
            const LocaleManager &texts = LocaleManager::getInstance();
            m_alert.show(texts.getString(LocaleManager::GROUPCHATVIEW_GROUP),
                         texts.getString(LocaleManager::GROUPCHATVIEW_CONNECTION));
        });
}

void GroupMenuView::showRows(const AmfValue &answer)
{
    QList<ServerRecordPtr> rows;
    // Each row is made as the group context it becomes when tapped.
    for (const auto &row : AnswerReader::records<GroupContext>(answer))
        rows.append(row);
    m_list.setItems(rows);
}

void GroupMenuView::searchGroup(const QString &srcTxt)
{
    // Sent as typed: blanks and wildcards are the user's search.
    const bool quiet = !srcTxt.isEmpty();
    const bool started = quiet ? load(srcTxtKey, [this, srcTxt] { return m_group.loadSearchGroup(srcTxt); })
                               : load(srcTxtKey, [this] { return m_group.loadALL(); });
    // The flag describes the search that is running, so a search that was not started must leave
    // it alone. The signal is sent here because the flag alone can change the busy state, with no
    // change in the keys.
    if (started && quiet != m_quietSearch) {
        m_quietSearch = quiet;
        emit loadingChanged();
    }
}

void GroupMenuView::randomButton()
{
    load(menu1Key, [this] { return m_group.loadRand(); });
}

void GroupMenuView::favoritesButton()
{
    // Without a stored account the profile holds two empty texts, sent as they are.
    const Profile &account = services().store<ProfileOBJ>().profile();
    // Copies, so the call does not hold a reference into the stored profile.
    const QString email = account.email(), password = account.password();
    load(menu2Key, [this, email, password] { return m_group.loadGroupFavorite(email, password); });
}

void GroupMenuView::fullButton()
{
    load(menu3Key, [this] { return m_group.loadFull(); });
}

void GroupMenuView::profileButton()
{
    push(QStringLiteral("GroupProfileView"));
}

void GroupMenuView::createButton()
{
    push(QStringLiteral("GroupCreateView"));
}

void GroupMenuView::modifyButton()
{
    push(QStringLiteral("GroupUpdateView"));
}

void GroupMenuView::itemClick(QObject *record)
{
    const auto *row = qobject_cast<const ServerRecord *>(record);
    // The tapped pointer only identifies the row. The list supplies the shared pointer that is
    // pushed, which keeps the record alive after a later load replaces the rows.
    const int at = row ? m_list.indexOf(row) : -1;
    if (at < 0)
        return;
    push(QStringLiteral("GroupInfoView"), m_list.at(at));
}

void GroupMenuView::backButton()
{
    push(QStringLiteral("MenuView"));
}
