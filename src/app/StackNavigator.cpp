/*
 * Turns a push through the Navigator interface into a push on the screen stack, settling first who
 * owns the data object. The transition name is accepted but not used.
 */
#include "app/StackNavigator.h"

#include "app/ScreenStack.h"

StackNavigator::StackNavigator(ScreenStack *stack, QObject *parent)
    : Navigator(parent)
    , m_stack(stack)
{
}

void StackNavigator::push(const QString &screen, const QVariant &data, const QString &)
{
    m_stack->push(screen, toScreenData(data));
}

ScreenData StackNavigator::toScreenData(const QVariant &data) const
{
    if (!data.isValid() || data.isNull())
        return nullptr;
    if (data.canConvert<ScreenData>() && data.metaType() == QMetaType::fromType<ScreenData>())
        return data.value<ScreenData>();
    QObject *object = data.value<QObject *>();
    if (!object)
        return nullptr;
    // A second shared owner of the same object would delete it twice, so the present one is handed
    // on.
    if (Screen *shown = m_stack->current(); shown && shown->dataObject() == object)
        return shown->data();
    if (object->parent())
        return ScreenData(object, [](QObject *) {});
    // deleteLater() waits for the event loop, so running handlers can finish.
    return ScreenData(object, [](QObject *o) { o->deleteLater(); });
}
