#include "components/fastMenu.h"

void fastMenu::openCallout()
{
    if (!m_calloutOpen) {
        m_calloutOpen = true;
        emit calloutOpenChanged();
    }
}

void fastMenu::closeCallout()
{
    if (m_calloutOpen) {
        m_calloutOpen = false;
        emit calloutOpenChanged();
    }
}

void fastMenu::Home()
{
    go(QStringLiteral("MenuView"));
}
void fastMenu::WayPoint()
{
    go(QStringLiteral("WayPointsView"));
}
// Without data the chart screen's back leads to the waypoint list.
void fastMenu::Map()
{
    go(QStringLiteral("MapView"));
}
// Without a return tag the Create screen's back leads to the main menu.
void fastMenu::AddPoint()
{
    go(QStringLiteral("AddPointRouteView"));
}

void fastMenu::go(const QString &screen)
{
    closeCallout();
    // A host that never set its stack has nowhere to push; the tap is dropped.
    if (m_navigator)
        m_navigator->push(screen);
}
