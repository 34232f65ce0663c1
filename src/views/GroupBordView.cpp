/*
 * Reads title and role from the group context at each showing; the entries and the way back go
 * through open(), which passes the screen data on.
 */
#include "views/GroupBordView.h"

GroupBordView::GroupBordView(QObject *parent)
    : Screen(parent)
{
}

void GroupBordView::shown()
{
    const GroupContextPtr group = dataAs<GroupContext>();
    if (!group)
        return;
    m_title = group->text(QStringLiteral("CNOME"));
    emit titleChanged();
    // Only the exact word: a missing role or any other value is an ordinary member.
    m_inviteVisible = group->isAdmin();
    emit inviteVisibleChanged();
}

void GroupBordView::open(const QString &screen)
{
    push(screen, data());
}

void GroupBordView::backButton()
{
    open(infoScreen);
}

void GroupBordView::chatClick()
{
    open(chatScreen);
}

void GroupBordView::imageClick()
{
    open(imageScreen);
}

void GroupBordView::waypointsClick()
{
    open(categoryScreen);
}

void GroupBordView::inviteClick()
{
    // The handler tests the flag itself, so a call from the layout cannot open a hidden entry.
    if (m_inviteVisible)
        open(inviteScreen);
}
