#include "views/Screen.h"

#include <QTimer>

#include "app/ScreenStack.h"

Screen::Screen(QObject *parent)
    : QObject(parent)
{
}

Screen::~Screen() = default;

void Screen::attach(ScreenStack *stack, const QString &name, ScreenData data, bool portrait)
{
    m_stack = stack;
    m_name = name;
    m_data = std::move(data);
    m_portrait = portrait;
}

void Screen::push(const QString &name)
{
    push(name, nullptr);
}

void Screen::push(const QString &name, ScreenData data)
{
    if (m_stack)
        m_stack->push(name, std::move(data));
}

void Screen::pushWithData(const QString &name)
{
    push(name, m_data);
}

void Screen::enter()
{
    shown();
}

void Screen::leave()
{
    left();
    for (const auto &c : std::as_const(m_listeners))
        QObject::disconnect(c);
    m_listeners.clear();
    for (QTimer *timer : findChildren<QTimer *>())
        timer->stop();
    m_stack = nullptr;
}

void Screen::applyPortrait(bool portrait)
{
    if (portrait == m_portrait)
        return;
    m_portrait = portrait;
    emit portraitChanged();
    orientationChanged();
}
