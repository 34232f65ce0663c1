#include "views/GroupCreateView.h"

#include "components/SvgRasterCache.h"
#include "services/AnswerReader.h"
#include "utility/LocaleManager.h"
#include "utility/ProfileOBJ.h"
#include "utility/SettingObj.h"

namespace {
void assign(GroupCreateView *view, QString &field, const QString &text, void (GroupCreateView::*notify)())
{
    if (field == text)
        return;
    field = text;
    emit(view->*notify)();
}
}

GroupCreateView::GroupCreateView(QObject *parent)
    : Screen(parent)
{
    m_picture.showImage(builtInPicture());
    connect(&m_calls, &RemoteCalls::changed, this, &GroupCreateView::savingChanged);
}

void GroupCreateView::shown()
{
    guard("getLocalita", [this] {
        // The reply overwrites whatever the user has typed meanwhile.
        listen(&m_lookup, &PlaceLookup::found, [this](const QString &city, const QString &state) {
            setCity(city);
            setState(state);
        });
        listen(&m_picture, &PictureBlock::loadFailed, [this](const QString &message) {
            m_alert.show(LocaleManager::getInstance().getString(LocaleManager::GROUPCHATVIEW_GROUP), message);
        });
        m_lookup.getLocalita();
    });
}

QImage GroupCreateView::builtInPicture()
{
    return SvgRasterCache::instance().picture(defaultPicture, QSize(AvatarSide, AvatarSide),
                                              SvgRasterCache::Fill::Stretch);
}

void GroupCreateView::setNome(const QString &text)
{
    assign(this, m_nome, text, &GroupCreateView::nomeChanged);
}

void GroupCreateView::setDescription(const QString &text)
{
    assign(this, m_description, text, &GroupCreateView::descriptionChanged);
}

void GroupCreateView::setCity(const QString &text)
{
    assign(this, m_city, text, &GroupCreateView::cityChanged);
}

void GroupCreateView::setState(const QString &text)
{
    assign(this, m_state, text, &GroupCreateView::stateChanged);
}

void GroupCreateView::setPassword1(const QString &text)
{
    assign(this, m_password1, text, &GroupCreateView::password1Changed);
}

void GroupCreateView::setPassword2(const QString &text)
{
    assign(this, m_password2, text, &GroupCreateView::password2Changed);
}

void GroupCreateView::setPasswordRed(bool red)
{
    if (m_passwordRed == red)
        return;
    m_passwordRed = red;
    emit passwordRedChanged();
}

QString GroupCreateView::typeGroupL() const
{
    switch (m_typeGroupN) {
    case Password:
        return QStringLiteral("Password");
    case Invite:
        return QStringLiteral("Invite");
    default:
        return QStringLiteral("Public");
    }
}

void GroupCreateView::setTypeGroup(int type)
{
    // The password inputs keep their texts whatever the type.
    const int chosen = type == Password || type == Invite ? type : Public;
    if (chosen == m_typeGroupN)
        return;
    m_typeGroupN = chosen;
    emit typeGroupChanged();
}

void GroupCreateView::showAlert(const char *messageKey)
{
    const LocaleManager &texts = LocaleManager::getInstance();
    m_alert.show(texts.getString(LocaleManager::GROUPCHATVIEW_GROUP), texts.getString(messageKey));
}

const char *GroupCreateView::refusal()
{
    // Only "" counts as empty: a text of blanks passes.
    if (!SettingObj::getInstance().login())
        return LocaleManager::GROUPCREATEVIEW_CREATE;
    if (m_nome.isEmpty())
        return LocaleManager::GROUPCREATEVIEW_INSERT;
    if (m_description.isEmpty())
        return LocaleManager::GROUPCREATEVIEW_INSERT_DESC;
    if (m_city.isEmpty())
        return LocaleManager::GROUPCREATEVIEW_INSERT_CITY;
    if (m_state.isEmpty())
        return LocaleManager::GROUPCREATEVIEW_INSERT_STATE;
    // The two password checks hold whatever the type, the rows hidden or not.
    if (m_password1 != m_password2) {
        setPasswordRed(true);
        return LocaleManager::GROUPCREATEVIEW_PASSWORD_DIFF;
    }
    if (!m_password1.isEmpty() && m_password1.size() < 5) {
        setPasswordRed(true);
        return LocaleManager::GROUPCREATEVIEW_PASSWORD_PROB;
    }
    if (m_typeGroupN == Password && m_password1.isEmpty())
        return LocaleManager::GROUPCREATEVIEW_PASSWORD_NEED;
    return nullptr;
}

void GroupCreateView::save()
{
    guard("save", [this] {
        setPasswordRed(false);
        if (const char *key = refusal()) {
            showAlert(key);
            return;
        }
        if (m_typeGroupN != Password) {
            setPassword1(QString());
            setPassword2(QString());
        }
        const QString avatar = PictureBlock::imageString(m_picture.canvas(AvatarSide));
        const Profile &account = ProfileOBJ::getInstance().profile();
        const QList<AmfValue> texts{
            account.email(), account.password(), m_nome, m_description, m_password1, m_city, m_state, avatar};
        const int type = m_typeGroupN;
        m_calls.start(
            saveKey,
            [this, texts, type] {
                return m_group.createGroup(texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6],
                                           texts[7], AmfValue(type));
            },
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
