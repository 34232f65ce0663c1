#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "views/Screen.h"

// The quick menu of the action bar: four shortcuts, each pushing a new screen
// without data on the host's stack.
class fastMenu : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(FastMenuLogic)
    Q_PROPERTY(Screen *navigator READ navigator WRITE setNavigator)
    Q_PROPERTY(bool calloutOpen READ calloutOpen NOTIFY calloutOpenChanged)
    Q_PROPERTY(QString horizontalPosition READ horizontalPosition CONSTANT)
    Q_PROPERTY(QString verticalPosition READ verticalPosition CONSTANT)

public:
    using QObject::QObject;

    // The host screen: the shortcuts push on its stack.
    Screen *navigator() const { return m_navigator; }
    void setNavigator(Screen *navigator) { m_navigator = navigator; }
    bool calloutOpen() const { return m_calloutOpen; }
    QString horizontalPosition() const { return QStringLiteral("start"); }
    QString verticalPosition() const { return QStringLiteral("after"); }

    Q_INVOKABLE void openCallout();
    Q_INVOKABLE void closeCallout();
    Q_INVOKABLE void Home();
    Q_INVOKABLE void WayPoint();
    Q_INVOKABLE void Map();
    Q_INVOKABLE void AddPoint();

signals:
    void calloutOpenChanged();

private:
    void go(const QString &screen);

    QPointer<Screen> m_navigator;
    bool m_calloutOpen = false;
};
