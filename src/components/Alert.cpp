/*
 * Stores the panel's state and signals only real changes, so a binding that writes the same value
 * back does not set off another round.
 */
#include "components/Alert.h"

void Alert::setTitle(const QString &title)
{
    if (m_title != title) {
        m_title = title;
        emit TitleChanged();
    }
}

void Alert::setMessage(const QString &message)
{
    if (m_message != message) {
        m_message = message;
        emit MessageChanged();
    }
}

void Alert::setVisible(bool visible)
{
    if (m_visible != visible) {
        m_visible = visible;
        emit visibleChanged();
    }
}

void Alert::show(const QString &title, const QString &message)
{
    // Both texts are set before the panel appears, so it never opens showing the previous message.
    setTitle(title);
    setMessage(message);
    setVisible(true);
}

void Alert::tap()
{
    setVisible(false);
}
