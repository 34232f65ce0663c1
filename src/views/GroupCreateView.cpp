/*
 * Joins the form, the picture and the place lookup into one createGroup call. Each showing
 * connects the lookup and picture signals and then asks for the place. save() checks the login
 * first and the form second, and builds the arguments only when both pass; answer() turns the
 * reply into a message.
 */
#include "views/GroupCreateView.h"

#include "services/AnswerReader.h"
#include "utility/LocaleManager.h"
#include "utility/SettingObj.h"

GroupCreateView::GroupCreateView(QObject *parent)
    : Screen(parent)
{
    m_picture.showImage(GroupForm::builtInPicture());
    connect(&m_calls, &RemoteCalls::changed, this, &GroupCreateView::savingChanged);
}

void GroupCreateView::shown()
{
    guard("getLocalita", [this] {
        // The reply overwrites whatever the user has typed meanwhile.
        listen(&m_lookup, &PlaceLookup::found, [this](const QString &city, const QString &state) {
            m_form.setCity(city);
            m_form.setState(state);
        });
        listen(&m_picture, &PictureBlock::loadFailed, [this](const QString &message) {
            m_alert.show(LocaleManager::getInstance().getString(LocaleManager::GROUPCHATVIEW_GROUP), message);
        });
        // Started last, so both receivers are connected before a reply can come.
        m_lookup.getLocalita();
    });
}

void GroupCreateView::showAlert(const char *messageKey)
{
    const LocaleManager &texts = LocaleManager::getInstance();
    m_alert.show(texts.getString(LocaleManager::GROUPCHATVIEW_GROUP), texts.getString(messageKey));
}

void GroupCreateView::save()
{
    guard("save", [this] {
        // Cleared before the checks, so a mark from an earlier attempt does not outlast it.
        m_form.setPasswordRed(false);
        if (!SettingObj::getInstance().login()) {
            showAlert(LocaleManager::GROUPCREATEVIEW_CREATE);
            return;
        }
        if (const char *key = m_form.refusal()) {
            showAlert(key);
            return;
        }
        // Must come before arguments() reads the form, or the unused password would be sent along.
        m_form.dropUnusedPassword();
        // The list is copied into the request, so later typing does not alter it. The indexes 0 to
        // 8 need nine values in createGroup's order.
        const QList<AmfValue> a = m_form.arguments(PictureBlock::imageString(m_picture.canvas(AvatarSide)));
        m_calls.start(
            saveKey, [this, a] { return m_group.createGroup(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8]); },
            [this](const AmfValue &value) { answer(value); },
            [this](const AmfFault &) { showAlert(LocaleManager::GROUPCHATVIEW_CONNECTION); });
    });
}

void GroupCreateView::answer(const AmfValue &value)
{
    showAlert(AnswerReader::flag(value) ? LocaleManager::GROUPCREATEVIEW_CREATE_NEW
                                        : LocaleManager::GROUPCREATEVIEW_CREATE_NO);
}

void GroupCreateView::back()
{
    push(QStringLiteral("GroupMenuView"));
}
