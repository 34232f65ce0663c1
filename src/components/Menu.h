#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "views/Screen.h"

// The chart screen's menu button: a picture that opens the main menu.
class Menu : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(MenuLogic)
    Q_PROPERTY(Screen *navigator READ navigator WRITE setNavigator)

public:
    using QObject::QObject;

    // The host screen: the main menu is pushed on its stack.
    Screen *navigator() const { return m_navigator; }
    void setNavigator(Screen *navigator) { m_navigator = navigator; }

    Q_INVOKABLE void bgClicked();

private:
    QPointer<Screen> m_navigator;
};
