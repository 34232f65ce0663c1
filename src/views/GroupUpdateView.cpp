/*
 * Lets the user pick one of their own groups, edit it in a form and save or delete it. Opening
 * loads the list; a tap keeps the chosen record as the selection and copies its values and avatar
 * into the form. Saving and deleting both take the group's id from that selection, so neither does
 * anything on the server before a row has been tapped. Deleting takes two steps, a question in a
 * second alert and then the confirmed call, and success leads back to the groups menu.
 */
#include "views/GroupUpdateView.h"

#include "services/AnswerReader.h"
#include "utility/ImageUtility.h"
#include "utility/LocaleManager.h"
#include "utility/ProfileOBJ.h"
#include "utility/SettingObj.h"

GroupUpdateView::GroupUpdateView(QObject *parent)
    : Screen(parent)
    , m_list({QStringLiteral("CNOME"), QStringLiteral("CAVATAR"), QStringLiteral("NTYPE")})
{
    m_picture.showImage(GroupForm::builtInPicture());
    // The tracker's changes are passed on as this view's own signal.
    connect(&m_calls, &RemoteCalls::changed, this, &GroupUpdateView::callsChanged);
}

void GroupUpdateView::shown()
{
    listen(&m_picture, &PictureBlock::loadFailed, [this](const QString &message) {
        m_alert.show(LocaleManager::getInstance().getString(LocaleManager::GROUPCHATVIEW_GROUP), message);
    });
    loadList();
}

void GroupUpdateView::loadList()
{
    // Without a stored account the profile holds two empty texts, sent as they are.
    const Profile &account = ProfileOBJ::getInstance().profile();
    // Copied for the call, which then needs no reference to the stored profile.
    const QString email = account.email(), password = account.password();
    m_calls.start(
        listKey, [this, email, password] { return m_group.loadMyGroup(email, password); },
        [this](const AmfValue &answer) { showRows(answer); },
        [this](const AmfFault &) { showAlert(LocaleManager::GROUPCHATVIEW_CONNECTION); });
}

void GroupUpdateView::showRows(const AmfValue &answer)
{
    QList<ServerRecordPtr> rows;
    // Once false, this stays false: one entry that is no record among five makes the whole answer
    // unreadable.
    bool readable = AnswerReader::isRows(answer);
    for (const AmfValue &row : AnswerReader::rows(answer)) {
        readable = readable && row.isObject();
        rows.append(std::make_shared<GroupRecord>(row));
    }
    // The list is shown whole or not at all. An empty list is readable, so it clears the rows
    // without an alert.
    if (!readable) {
        m_list.setItems({});
        showAlert(LocaleManager::GROUPCHATVIEW_CONNECTION);
        return;
    }
    m_list.setItems(rows);
}

void GroupUpdateView::itemClick(QObject *record)
{
    guard("itemClick", [this, record] {
        // The tapped object is looked up by address to get its shared pointer. An object that is
        // not in the list, or is no group record, leaves selection and form untouched.
        std::shared_ptr<GroupRecord> row;
        for (const ServerRecordPtr &item : m_list)
            if (item.get() == record)
                row = std::dynamic_pointer_cast<GroupRecord>(item);
        if (!row)
            return;
        // Every tap fills the form again, so edits not yet saved are lost.
        m_groupSelect = row;
        emit groupSelectChanged();
        m_form.fill(*row);
        showAvatar(row->CAVATAR());
    });
}

// An empty stored avatar goes on to showImage and so clears the previous group's picture.
// Undecodable data returns early, and a save then sends the picture still on display.
void GroupUpdateView::showAvatar(const AmfValue &avatar)
{
    const ImageUtility::Decoded decoded
        = ImageUtility::getInstance().decodeStringWH(AnswerReader::text(avatar), AvatarSide, AvatarSide);
    // Data that does not decode at all leaves the picture shown as it was.
    if (decoded.outcome == ImageUtility::Decoding::Undecodable)
        return;
    m_picture.showImage(decoded.image);
    m_picture.clearImageLoad();
}

void GroupUpdateView::save()
{
    guard("save", [this] {
        // Cleared before the checks, so a mark from an earlier attempt does not survive when one
        // of them returns early.
        m_form.setPasswordRed(false);
        // Selection, login, form fields and picture are checked in this order, and the first that
        // fails shows the only alert.
        if (!m_groupSelect) {
            showAlert(LocaleManager::GROUPUPDATEVIEW_SELECT);
            return;
        }
        if (!SettingObj::getInstance().login()) {
            showAlert(LocaleManager::GROUPUPDATEVIEW_CREATE);
            return;
        }
        if (const char *key = m_form.refusal()) {
            showAlert(key);
            return;
        }
        // An empty picture area (a stored avatar that was empty) has nothing
        // to send; a save that did nothing would leave the user guessing.
        if (m_picture.image().isNull()) {
            showAlert(LocaleManager::GROUPIMAGELOADVIEW_UPLOAD_IMAGE);
            return;
        }
        // Runs after the checks, so a refused save keeps what was typed, and before the arguments
        // are collected, so the dropped password is not among them.
        m_form.dropUnusedPassword();
        // Indexes 0 to 8 follow the parameter order of updateGroup, with the group's id as the
        // tenth argument. A change in the order of arguments() must be repeated in the call below.
        const QList<AmfValue> a = m_form.arguments(PictureBlock::imageString(m_picture.canvas(AvatarSide)));
        // The id is fixed at the press. Tapping another row while the call runs changes the form
        // but not the group being updated.
        const AmfValue id = m_groupSelect->IDGROUP();
        m_calls.start(
            saveKey,
            [this, a, id] { return m_group.updateGroup(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], id); },
            [this](const AmfValue &answer) {
                showAlert(AnswerReader::flag(answer) ? LocaleManager::GROUPUPDATEVIEW_UPDATE
                                                     : LocaleManager::GROUPUPDATEVIEW_NOTUPDATE);
            },
            [this](const AmfFault &) { showAlert(LocaleManager::GROUPCHATVIEW_CONNECTION); });
    });
}

// Only asks the question; the server is not called until persistDelete runs.
void GroupUpdateView::del()
{
    const LocaleManager &texts = LocaleManager::getInstance();
    m_alert2.show(texts.getString(LocaleManager::GROUPCHATVIEW_GROUP),
                  texts.getString(LocaleManager::GROUPUPDATEVIEW_DELETE));
}

void GroupUpdateView::cancelDelete()
{
    m_alert2.setVisible(false);
}

void GroupUpdateView::persistDelete()
{
    guard("persistDelete", [this] {
        // Checked here because del() opens the question without looking at the selection.
        if (!m_groupSelect) {
            showAlert(LocaleManager::GROUPUPDATEVIEW_SELECT);
            return;
        }
        const Profile &account = ProfileOBJ::getInstance().profile();
        const QString email = account.email(), password = account.password();
        // Captured by value, so the group deleted is the one selected at the confirmation,
        // whatever is tapped afterwards.
        const AmfValue id = m_groupSelect->IDGROUP();
        const bool started = m_calls.start(
            deleteKey, [this, email, password, id] { return m_group.deleteGroup(email, password, id); },
            [this](const AmfValue &answer) {
                // Success leaves the screen, so the deleted group's row and form need no clearing.
                // A refusal stays here with the selection kept.
                if (AnswerReader::flag(answer))
                    push(QStringLiteral("GroupMenuView"));
                else
                    showAlert(LocaleManager::GROUPUPDATEVIEW_NOTDELETE);
            },
            [this](const AmfFault &) { showAlert(LocaleManager::GROUPCHATVIEW_CONNECTION); });
        // The question closes as soon as the call is under way, before its answer. If the call was
        // not started it stays open, and the user can confirm again or cancel.
        if (started)
            m_alert2.setVisible(false);
    });
}

void GroupUpdateView::back()
{
    push(QStringLiteral("GroupMenuView"));
}

void GroupUpdateView::showAlert(const char *messageKey)
{
    const LocaleManager &texts = LocaleManager::getInstance();
    m_alert.show(texts.getString(LocaleManager::GROUPCHATVIEW_GROUP), texts.getString(messageKey));
}
