#pragma once

#include "views/Navigator.h"
#include "views/Screen.h"

class ScreenStack;

// Lets screens and furniture that know only Navigator push on the stack.
class StackNavigator : public Navigator
{
    Q_OBJECT

public:
    StackNavigator(ScreenStack *stack, QObject *parent = nullptr);
    void push(const QString &screen, const QVariant &data = QVariant(),
              const QString &transition = QString::fromLatin1(DefaultTransition)) override;

    // The data object a variant carries: a ScreenData as it is; a QObject
    // that is the shown screen's data keeps its shared owner; any other
    // QObject is owned by the stack from now on unless a parent owns it.
    ScreenData toScreenData(const QVariant &data) const;

private:
    ScreenStack *m_stack;
};
