/*
 * Answers a tap by pushing MenuView without data, and does nothing once the host screen is gone.
 */
#include "components/Menu.h"

void Menu::bgClicked()
{
    if (m_navigator)
        m_navigator->push(QStringLiteral("MenuView"), QVariant(), QString::fromLatin1(Navigator::SlideRight));
}
