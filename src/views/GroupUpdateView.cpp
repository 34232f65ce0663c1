#include "views/GroupUpdateView.h"

#include "components/SvgRasterCache.h"
#include "services/AnswerReader.h"
#include "utility/ImageUtility.h"
#include "utility/LocaleManager.h"
#include "utility/ProfileOBJ.h"
#include "utility/SettingObj.h"

GroupUpdateView::GroupUpdateView(QObject *parent)
    : Screen(parent)
    , m_list({QStringLiteral("CNOME"), QStringLiteral("CAVATAR"), QStringLiteral("NTYPE")})
{
    m_picture.showImage(builtInPicture());
    connect(&m_calls, &RemoteCalls::changed, this, &GroupUpdateView::callsChanged);
}

QImage GroupUpdateView::builtInPicture()
{
    return SvgRasterCache::instance().picture(defaultPicture, QSize(AvatarSide, AvatarSide),
                                              SvgRasterCache::Fill::Stretch);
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
    const QString email = account.email(), password = account.password();
    m_calls.start(
        listKey, [this, email, password] { return m_group.loadMyGroup(email, password); },
        [this](const AmfValue &answer) { showRows(answer); },
        [this](const AmfFault &) { showAlert(LocaleManager::GROUPCHATVIEW_CONNECTION); });
}

void GroupUpdateView::showRows(const AmfValue &answer)
{
    QList<ServerRecordPtr> rows;
    bool readable = AnswerReader::isRows(answer);
    for (const AmfValue &row : AnswerReader::rows(answer)) {
        readable = readable && row.isObject();
        rows.append(std::make_shared<GroupRecord>(row));
    }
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
        m_form.setPasswordRed(false);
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
        m_form.dropUnusedPassword();
        // An empty picture area (a stored avatar that was empty) has nothing to send.
        if (m_picture.image().isNull())
            return;
        const QString avatar = PictureBlock::imageString(m_picture.canvas(AvatarSide));
        const Profile &account = ProfileOBJ::getInstance().profile();
        const QList<AmfValue> texts{account.email(),    account.password(), m_form.nome(),  m_form.description(),
                                    m_form.password1(), m_form.city(),      m_form.state(), avatar};
        const AmfValue type(m_form.typeGroupN());
        const AmfValue id = m_groupSelect->IDGROUP();
        m_calls.start(
            saveKey,
            [this, texts, type, id] {
                return m_group.updateGroup(texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6],
                                           texts[7], type, id);
            },
            [this](const AmfValue &answer) {
                showAlert(AnswerReader::flag(answer) ? LocaleManager::GROUPUPDATEVIEW_UPDATE
                                                     : LocaleManager::GROUPUPDATEVIEW_NOTUPDATE);
            },
            [this](const AmfFault &) { showAlert(LocaleManager::GROUPCHATVIEW_CONNECTION); });
    });
}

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
        if (!m_groupSelect) {
            showAlert(LocaleManager::GROUPUPDATEVIEW_SELECT);
            return;
        }
        const Profile &account = ProfileOBJ::getInstance().profile();
        const QString email = account.email(), password = account.password();
        const AmfValue id = m_groupSelect->IDGROUP();
        const bool started = m_calls.start(
            deleteKey, [this, email, password, id] { return m_group.deleteGroup(email, password, id); },
            [this](const AmfValue &answer) {
                if (AnswerReader::flag(answer))
                    push(QStringLiteral("GroupMenuView"));
                else
                    showAlert(LocaleManager::GROUPUPDATEVIEW_NOTDELETE);
            },
            [this](const AmfFault &) { showAlert(LocaleManager::GROUPCHATVIEW_CONNECTION); });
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
