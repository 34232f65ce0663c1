#pragma once

#include <QObject>
#include <QPointer>

#include "views/Navigator.h"

// The chart screen's menu button: a picture that opens the main menu.
class Menu : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Navigator *navigator READ navigator WRITE setNavigator)

public:
    using QObject::QObject;

    Navigator *navigator() const { return m_navigator; }
    void setNavigator(Navigator *navigator) { m_navigator = navigator; }

    Q_INVOKABLE void bgClicked();

private:
    QPointer<Navigator> m_navigator;
};
