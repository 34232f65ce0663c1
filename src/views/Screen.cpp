/*
 * Carries a screen through its life: attach() gives it stack, name and data, enter() runs its
 * shown() hook, and leave() shuts it down while the object waits for deletion. Pushes go through
 * guard(), which turns any exception into a log line and an error panel. m_stack is set only
 * between attach() and leave(), so a later push does nothing.
 */
#include "views/Screen.h"

#include <QTimer>
#include <QVariant>

#include "components/Alert.h"
#include "services/records/ServerRecord.h"
#include "utility/LocaleManager.h"
#include "utility/SecretText.h"
#include "views/AppServices.h"
#include "views/ScreenStack.h"

QString Screen::returnTag(const QObject *data)
{
    if (!data)
        return {};
    // A server row keeps its fields in the map, not as properties.
    if (const auto *row = qobject_cast<const ServerRecord *>(data))
        return row->view();
    return data->property("view").toString();
}

void Screen::setReturnTag(QObject *data, const QString &tag)
{
    if (auto *row = qobject_cast<ServerRecord *>(data))
        row->setView(tag);
    else if (data)
        data->setProperty("view", tag);
}

Screen::Screen(QObject *parent)
    : QObject(parent)
    , m_errorAlert(new Alert(this))
{
}

AppServices &Screen::services() const
{
    return AppServices::instance();
}

void Screen::guard(const char *handler, const std::function<void()> &work)
{
    // A failed push leaves another screen shown: the panel goes there.
    ScreenStack *stack = m_stack;
    QString error;
    try {
        work();
        return;
    } catch (const std::exception &e) {
        // The exception's text goes only to the log, with secrets blanked; the panel shows a
        // general message.
        error = QString::fromUtf8(e.what());
    } catch (...) {
        error = QStringLiteral("unknown error");
    }
    qWarning("%s.%s failed: %s", metaObject()->className(), handler, qPrintable(SecretText::blanked(error)));
    const LocaleManager &texts = LocaleManager::getInstance();
    // Uses the pointer read before the work ran, because a push inside it calls leave(), which
    // clears m_stack.
    Screen *shown = stack && stack->current() ? stack->current() : this;
    shown->m_errorAlert->show(texts.getString(LocaleManager::MAPVIEW_WARNING),
                              texts.getString(LocaleManager::ACTION_FAILED));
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
    guard("push", [&] {
        if (m_stack)
            m_stack->push(name, std::move(data));
    });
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
    // Set before the hook runs, so code called from left() already sees hasLeft() as true.
    m_left = true;
    left();
    for (const auto &c : std::as_const(m_listeners))
        QObject::disconnect(c);
    m_listeners.clear();
    // The search is recursive, so timers owned by the screen's child objects stop too.
    for (QTimer *timer : findChildren<QTimer *>())
        timer->stop();
    // Cleared last, so left() can still reach the stack.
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
