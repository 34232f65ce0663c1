/*
 * Decides what a user may do inside a group. A join derives a role from the group type and stores
 * it under RUOLO; the later permission checks read that stored role and compare user ids where
 * ownership also counts.
 */
#include "services/records/GroupContext.h"

namespace {
// The type test comes first so that a non-string value never passes for a role, whatever its text
// form.
bool isExactText(const AmfValue &v, const QString &text)
{
    return v.type() == AmfValue::Type::String && v.toString() == text;
}
}

QString GroupContext::typeWord(const AmfValue &ntype)
{
    const QString type = AnswerReader::text(ntype);
    if (type == QLatin1String("1"))
        return QStringLiteral("Public");
    if (type == QLatin1String("2"))
        return QStringLiteral("Password");
    if (type == QLatin1String("3"))
        return QStringLiteral("Invite");
    return {};
}

// Type "2" with equal IDUSER and REQUSER gives ADMIN, and the invite answer is ignored. Type "3"
// with the answer "USER" gives USER, while "user" gives an empty role because case matters.
QString GroupContext::roleAfterJoin(const GroupRecord &detail, const AmfValue &inviteAnswer)
{
    const QString type = AnswerReader::text(detail.NTYPE());
    if (type == QLatin1String("1") || type == QLatin1String("2"))
        return detail.isAdministrator() ? ADMIN : USER;
    if (type == QLatin1String("3") && (isExactText(inviteAnswer, ADMIN) || isExactText(inviteAnswer, USER)))
        return inviteAnswer.toString();
    return {};
}

bool GroupContext::join(const GroupRecord &detail, const AmfValue &inviteAnswer)
{
    const QString role = roleAfterJoin(detail, inviteAnswer);
    if (role.isEmpty())
        return false;
    setRUOLO(role);
    return true;
}

bool GroupContext::isAdmin() const
{
    return isExactText(RUOLO(), ADMIN);
}

bool GroupContext::mayEditPoint(const GroupPointRecord &point) const
{
    return isAdmin() || AnswerReader::looselyEqual(point.REQUSER(), point.IDUSER());
}

bool GroupContext::mayDeletePicture(const ImageRecord &picture) const
{
    return AnswerReader::looselyEqual(picture.IDUSER(), picture.IDUSERREQ()) || isAdmin();
}

AmfValue GroupContext::IDGROUPNumber() const
{
    return AnswerReader::asNumber(IDGROUP());
}
