/*
 * Holds a group's texts, type and password while it is edited, from a stored row through
 * validation to the argument list of the remote call. Each setter stores and signals real changes
 * only. arguments() checks nothing and sends the fields as they stand, so refusal() and then
 * dropUnusedPassword() have to come before it.
 */
#include "components/GroupForm.h"

#include "components/SvgRasterCache.h"
#include "services/AnswerReader.h"
#include "services/records/GroupContext.h"
#include "services/records/GroupRecord.h"
#include "utility/LocaleManager.h"
#include "utility/ProfileOBJ.h"

namespace {
// Counted in code points: four emoji take eight QChars but are still too short.
constexpr int kShortestPassword = 5;
}

void GroupForm::assign(QString &field, const QString &text, void (GroupForm::*notify)())
{
    // Without this test, an input bound both ways could keep notifying itself with the same text.
    if (field == text)
        return;
    field = text;
    emit(this->*notify)();
}

void GroupForm::setNome(const QString &text)
{
    assign(m_nome, text, &GroupForm::nomeChanged);
}

void GroupForm::setDescription(const QString &text)
{
    assign(m_description, text, &GroupForm::descriptionChanged);
}

void GroupForm::setCity(const QString &text)
{
    assign(m_city, text, &GroupForm::cityChanged);
}

void GroupForm::setState(const QString &text)
{
    assign(m_state, text, &GroupForm::stateChanged);
}

void GroupForm::setPassword1(const QString &text)
{
    assign(m_password1, text, &GroupForm::password1Changed);
}

void GroupForm::setPassword2(const QString &text)
{
    assign(m_password2, text, &GroupForm::password2Changed);
}

// refusal() only switches this on, so after a later pass it stays red until a caller passes false.
void GroupForm::setPasswordRed(bool red)
{
    if (m_passwordRed == red)
        return;
    m_passwordRed = red;
    emit passwordRedChanged();
}

QString GroupForm::typeGroupL() const
{
    return GroupContext::typeWord(QString::number(m_typeGroupN));
}

void GroupForm::setTypeGroup(int type)
{
    const int chosen = type == Password || type == Invite ? type : Public;
    if (chosen == m_typeGroupN)
        return;
    m_typeGroupN = chosen;
    emit typeGroupChanged();
}

int GroupForm::storedType(const GroupRecord &group)
{
    const double type = AnswerReader::asNumber(group.NTYPE()).toDouble();
    // Compared as a double before the cast: 2.5 equals neither type and becomes Public, where
    // casting first would turn it into Password.
    return type == Password || type == Invite ? static_cast<int>(type) : Public;
}

void GroupForm::fill(const GroupRecord &group)
{
    setNome(group.text(QStringLiteral("CNOME")));
    setDescription(group.text(QStringLiteral("CDESCRIZIONE")));
    setTypeGroup(storedType(group));
    const QString password = group.text(QStringLiteral("CPASSWORD"));
    // Both inputs get the stored password, so an untouched form passes the equality check in
    // refusal().
    setPassword1(password);
    setPassword2(password);
    setCity(group.text(QStringLiteral("CCITY")));
    setState(group.text(QStringLiteral("CSTATE")));
}

const char *GroupForm::refusal()
{
    if (m_nome.isEmpty())
        return LocaleManager::GROUPCREATEVIEW_INSERT;
    if (m_description.isEmpty())
        return LocaleManager::GROUPCREATEVIEW_INSERT_DESC;
    if (m_city.isEmpty())
        return LocaleManager::GROUPCREATEVIEW_INSERT_CITY;
    if (m_state.isEmpty())
        return LocaleManager::GROUPCREATEVIEW_INSERT_STATE;
    // Both password checks look at the inputs whatever the type, rows hidden or not.
    if (m_password1 != m_password2) {
        setPasswordRed(true);
        return LocaleManager::GROUPCREATEVIEW_PASSWORD_DIFF;
    }
    // Characters as the user typed them: a sign beyond the basic plane is one, not two.
    if (!m_password1.isEmpty() && m_password1.toUcs4().size() < kShortestPassword) {
        setPasswordRed(true);
        return LocaleManager::GROUPCREATEVIEW_PASSWORD_PROB;
    }
    // An empty password skipped the length check above, so the one type that needs a password
    // catches it here.
    if (m_typeGroupN == Password && m_password1.isEmpty())
        return LocaleManager::GROUPCREATEVIEW_PASSWORD_NEED;
    return nullptr;
}

// Run before refusal(), this would wipe two differing leftovers and hide the mismatch that
// refusal() reports for every type.
void GroupForm::dropUnusedPassword()
{
    if (m_typeGroupN == Password)
        return;
    setPassword1(QString());
    setPassword2(QString());
}

QList<AmfValue> GroupForm::arguments(const QString &avatar) const
{
    // Read at the moment of the call, as every call carrying the account does.
    const Profile &account = ProfileOBJ::getInstance().profile();
    // The receiver gets these by position, so the order must not change.
    return {account.email(), account.password(),    m_nome, m_description, m_password1, m_city, m_state,
            avatar,          AmfValue(m_typeGroupN)};
}

QImage GroupForm::builtInPicture()
{
    return SvgRasterCache::instance().picture(defaultPicture, QSize(AvatarSide, AvatarSide),
                                              SvgRasterCache::Fill::Stretch);
}
