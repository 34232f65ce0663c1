/*
 * Creates, changes and deletes a group's waypoint categories from one form, whose meaning depends
 * on m_selected: with no selection a save sends the id -1, with one it sends that category's id. A
 * tap in the list sets the selection and fills name and picture. An answered save or deletion
 * clears the form and asks for the list again, whereas a fault leaves the form alone. Deleting
 * takes two steps: btnDelete_clickHandler only opens the confirmation panel, and confirmDelete
 * makes the call.
 */
#include "views/GroupWayPointCategoryCreateView.h"

#include "services/AnswerReader.h"
#include "services/records/CategoryRecord.h"
#include "utility/ImageUtility.h"
#include "utility/LocaleManager.h"
#include "utility/ProfileOBJ.h"
#include "views/AppServices.h"

namespace {
const QString kIdCategory = QStringLiteral("IDCATEGORY");

// The server's answer to a save, read as exact texts: "insert" is no "INSERT".
bool answered(const AmfValue &answer, const QString &word)
{
    // An answer that is not a string matches neither word, so the save handler ends in its last
    // branch.
    return answer.type() == AmfValue::Type::String && answer.toString() == word;
}
} // namespace

GroupWayPointCategoryCreateView::GroupWayPointCategoryCreateView(QObject *parent)
    : Screen(parent)
{
    // The picture block delivers a finished message, so it is shown as it comes; only the title is
    // looked up by key.
    connect(&m_image, &PictureBlock::loadFailed, this, [this](const QString &message) {
        m_panel.show(LocaleManager::getInstance().getString(LocaleManager::GROUPWPCATEGORY_TITLE), message);
    });
}

QString GroupWayPointCategoryCreateView::title() const
{
    return LocaleManager::getInstance().getString(LocaleManager::GROUPWPCATEGORY_TITLE);
}

AmfValue GroupWayPointCategoryCreateView::selectedId() const
{
    return m_selected ? AnswerReader::asNumber(m_selected->value(kIdCategory)) : AmfValue(-1);
}

void GroupWayPointCategoryCreateView::setCatergoryName(const QString &name)
{
    // Typing a name does not touch the selection: with a category selected, the next save renames
    // that category.
    if (name == m_name)
        return;
    m_name = name;
    emit formChanged();
}

void GroupWayPointCategoryCreateView::shown()
{
    guard("shown", [this] {
        // The placeholder is set before the context is looked at, so the picture is reset even
        // when there is no group.
        m_image.setPlaceholder();
        const GroupContextPtr group = context();
        if (!group)
            return;
        // This is the list object the context holds, not a copy, and showing it saves a call to
        // the server. A missing or empty one leads to loadList instead.
        std::shared_ptr<ServerRecordList> handed = group->LISTCATEGORY();
        if (handed && !handed->isEmpty()) {
            m_list = std::move(handed);
            emit listChanged();
            return;
        }
        loadList();
    });
}

void GroupWayPointCategoryCreateView::loadList()
{
    const GroupContextPtr group = context();
    if (!group)
        return;
    // A running load may have been answered before the latest change, so the request is noted
    // rather than dropped. The note is a single flag: three requests during one load lead to one
    // further load, not three.
    if (m_calls.pending(listCall)) {
        m_reloadWanted = true;
        return;
    }
    const AmfValue id = AnswerReader::asNumber(group->IDGROUP());
    m_calls.start(
        listCall, [this, id] { return m_proxy.loadALL(id); }, [this](const AmfValue &answer) { loaded(answer); },
        [this](const AmfFault &) { showFault(); });
}

void GroupWayPointCategoryCreateView::loaded(const AmfValue &answer)
{
    // A new list object replaces the old one; the list handed over in the context is not altered.
    m_list = CategoryRecord::listOf(answer);
    emit listChanged();
    if (m_reloadWanted) {
        // The flag is lowered before the new load is asked for, so a request that comes while that
        // load runs can raise it afresh.
        m_reloadWanted = false;
        loadList();
    }
}

void GroupWayPointCategoryCreateView::itemClick(QObject *record)
{
    guard("itemClick", [this, record] {
        // The pointer from the screen serves only to find the row in the current list. Null, an
        // object of another type or a record the list does not hold gives -1, and the selection
        // stays as it was.
        const int at = m_list && record ? m_list->indexOf(qobject_cast<const ServerRecord *>(record)) : -1;
        if (at < 0)
            return;
        m_selected = m_list->at(at);
        // The name is written directly instead of through setCatergoryName, so one formChanged at
        // the end announces selection and name together.
        m_name = m_selected->text(QStringLiteral("CNOME"));
        const ImageUtility::Decoded avatar = ImageUtility::getInstance().decodeStringWH(
            m_selected->text(QStringLiteral("CAVATAR")), avatarSide, avatarSide);
        // Nothing stored shows nothing; a picture text that cannot be decoded
        // leaves the picture shown before.
        if (avatar.outcome != ImageUtility::Decoding::Undecodable)
            m_image.showImage(avatar.image);
        emit formChanged();
    });
}

void GroupWayPointCategoryCreateView::btnLoad_clickHandler()
{
    guard("btnLoad_clickHandler", [this] {
        if (m_calls.pending(saveCall))
            return;
        // An empty name is refused here, before the picture is encoded or a call made.
        if (m_name.isEmpty()) {
            say(LocaleManager::GROUPWPCATEGORY_INSERTNAME);
            return;
        }
        const GroupContextPtr group = context();
        if (!group)
            return;
        // With no picture shown (a category stored without one) the avatar
        // goes empty, as it was.
        const QString avatar = PictureBlock::imageString(m_image.canvas(avatarSide));
        const Profile &account = services().store<ProfileOBJ>().profile();
        // The list is built now and copied into the lambda, so tapping another row while the save
        // runs changes neither the id nor the texts being sent.
        const QList<AmfValue> args
            = {account.email(), account.password(), m_name, avatar, AnswerReader::asNumber(group->IDGROUP()),
               selectedId()};
        const bool started = m_calls.start(
            saveCall, [this, args] { return m_proxy.save(args[0], args[1], args[2], args[3], args[4], args[5]); },
            [this](const AmfValue &answer) {
                // Only the two exact words report success. Whatever else the server answers gives
                // the third message, yet the form is cleared and the list reloaded in all three
                // cases.
                if (answered(answer, QStringLiteral("INSERT")))
                    say(LocaleManager::GROUPWPCATEGORY_CREATE);
                else if (answered(answer, QStringLiteral("UPDATE")))
                    say(LocaleManager::GROUPWPCATEGORY_UPDATE);
                else
                    say(LocaleManager::GROUPWPCATEGORY_NOT);
                // Dropping the selection matters here: the next save then sends -1 again instead
                // of writing over the category just saved.
                clearInputs();
                loadList();
            },
            // The form stays as typed, to be sent again.
            [this](const AmfFault &) { showFault(); });
        // The avatar text is already in the arguments at this point, so clearing the image load
        // does not affect what is sent.
        if (started)
            m_image.clearImageLoad();
    });
}

void GroupWayPointCategoryCreateView::btnDelete_clickHandler()
{
    guard("btnDelete_clickHandler", [this] {
        if (m_calls.pending(deleteCall))
            return;
        // There must be a selection to delete; without one the user is told to select, and the
        // confirmation panel stays closed.
        if (!m_selected) {
            say(LocaleManager::GROUPWPCATEGORY_SELECT);
            return;
        }
        const LocaleManager &texts = LocaleManager::getInstance();
        m_confirm.show(texts.getString(LocaleManager::GROUPWPCATEGORY_TITLE),
                       texts.getString(LocaleManager::GROUPWPCATEGORY_DELETE));
    });
}

void GroupWayPointCategoryCreateView::confirmDelete()
{
    guard("confirmDelete", [this] {
        // The panel is closed before the checks, so it does not stay open when one of them ends
        // the method.
        m_confirm.setVisible(false);
        // The selection is checked again because it can vanish while the panel is open: the answer
        // to a running save calls clearInputs, which resets it.
        if (!m_selected || m_calls.pending(deleteCall))
            return;
        const Profile &account = services().store<ProfileOBJ>().profile();
        // Account and id are copied before the call starts, so the deletion keeps its target even
        // if the selection changes meanwhile.
        const AmfValue email = account.email();
        const AmfValue password = account.password();
        const AmfValue id = m_selected->value(kIdCategory);
        m_calls.start(
            deleteCall, [this, email, password, id] { return m_proxy.deleteFileSync(email, password, id); },
            // The reloaded list shows whether the category went.
            [this](const AmfValue &) {
                loadList();
                clearInputs();
                say(LocaleManager::GROUPWPCATEGORY_DELETE_K);
            },
            [this](const AmfFault &) { showFault(); });
    });
}

void GroupWayPointCategoryCreateView::cancelDelete()
{
    // The selection and the form are kept, so the deletion can be asked for again without another
    // tap in the list.
    m_confirm.setVisible(false);
}

void GroupWayPointCategoryCreateView::backButton()
{
    guard("backButton", [this] { push(QStringLiteral("GroupWayPointCategoryView"), data()); });
}

// Brings the form back to the state for a new category: no selection, no name and the placeholder
// picture, announced by one signal.
void GroupWayPointCategoryCreateView::clearInputs()
{
    m_selected.reset();
    m_name.clear();
    m_image.setPlaceholder();
    emit formChanged();
}

void GroupWayPointCategoryCreateView::say(const char *messageKey)
{
    const LocaleManager &texts = LocaleManager::getInstance();
    m_panel.show(texts.getString(LocaleManager::GROUPWPCATEGORY_TITLE), texts.getString(messageKey));
}

// Shared by the failed load, save and deletion; it touches neither form nor list.
void GroupWayPointCategoryCreateView::showFault()
{
    const LocaleManager &texts = LocaleManager::getInstance();
    m_panel.show(texts.getString(LocaleManager::GROUPCHATVIEW_GROUP),
                 texts.getString(LocaleManager::GROUPCHATVIEW_CONNECTION));
}
