/*
 * Turns one join request into button states. The constructor copies the request's two flags; from
 * then on offers() answers from the copies and done() sets one of them. Running calls are tracked
 * apart from that: callKey() names a call of this row, and setRunning() picks the row's own keys
 * out of all those running. Both paths end in drawn(), on which QML reads the properties again.
 */
#include "views/itemRender/GroupInviteItemRenderer.h"

#include <QQmlEngine>

namespace {
const QStringList &controls()
{
    static const QStringList all{GroupInviteItemRenderer::acceptControl, GroupInviteItemRenderer::withdrawControl,
                                 GroupInviteItemRenderer::blockControl, GroupInviteItemRenderer::unblockControl};
    return all;
}
}

// The request must not be null, as its flags are read at once. They are read through m_request,
// already filled because it is declared first; the parameter has been moved from.
GroupInviteItemRenderer::GroupInviteItemRenderer(std::shared_ptr<InviteRecord> request, int serial)
    : m_request(std::move(request))
    , m_suffix(QStringLiteral("/%1").arg(serial))
    , m_accepted(m_request->isAccepted())
    , m_blocked(m_request->isBlocked())
{
    // The list holds the row; QML only borrows it.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    // The nickname of the user's group profile; a user who has none is named
    // by the address the request came from.
    m_nome = m_request->text(QStringLiteral("CNICK")).trimmed();
    if (m_nome.isEmpty())
        m_nome = m_request->text(QStringLiteral("CEMAIL")).trimmed();
}

bool GroupInviteItemRenderer::offers(const QString &control) const
{
    if (control == acceptControl)
        return !m_accepted;
    if (control == withdrawControl)
        return m_accepted;
    if (control == blockControl)
        return !m_blocked;
    if (control == unblockControl)
        return m_blocked;
    return false;
}

// Sets the flag instead of toggling it, so a repeated call for the same control leaves the state
// as it is. An unknown control emits nothing.
void GroupInviteItemRenderer::done(const QString &control)
{
    if (control == acceptControl || control == withdrawControl)
        m_accepted = control == acceptControl;
    else if (control == blockControl || control == unblockControl)
        m_blocked = control == blockControl;
    else
        return;
    emit drawn();
}

QString GroupInviteItemRenderer::callKey(const QString &control) const
{
    return control + m_suffix;
}

void GroupInviteItemRenderer::setRunning(const QStringList &keys)
{
    // Filled in the order of controls(), whatever the order of the keys, so the comparison below
    // sees real changes only. With serial 7, "blocked/7" adds "blocked" while "blocked/8" is
    // another row's.
    QStringList pending;
    for (const QString &control : controls())
        if (keys.contains(callKey(control)))
            pending.append(control);
    if (pending == m_pending)
        return;
    m_pending = pending;
    emit drawn();
}
