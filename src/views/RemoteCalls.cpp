/*
 * Runs remote calls for a screen, at most one per key at a time. start() files the token in
 * m_pending and hooks up two responders; whichever answer comes first passes through finish(),
 * which drops the entry, and then the caller's handler runs inside the screen's guard.
 */
#include "views/RemoteCalls.h"

#include "platform/remoting/AsyncToken.h"
#include "views/Screen.h"

RemoteCalls::RemoteCalls(Screen *screen)
    : QObject(screen)
    , m_screen(screen)
{
}

bool RemoteCalls::start(const QString &key, const Call &call, ResultHandler onResult, FaultHandler onFault)
{
    if (m_pending.contains(key))
        return false;
    std::shared_ptr<AsyncToken> token = call();
    if (!token)
        return false;
    // Filed before the responders are added, so an answer delivered during addResponder() would
    // still find its entry.
    m_pending.insert(key, token);
    emit changed();
    // Compared in finish() only, never dereferenced; the responders thus hold no owning reference
    // to their own token.
    const AsyncToken *raw = token.get();
    const QByteArray name = key.toUtf8();
    token->addResponder(
        this,
        [this, key, raw, name, onResult](const AmfValue &value) {
            if (finish(key, raw) && onResult && !m_screen->hasLeft())
                m_screen->guard(name.constData(), [&] { onResult(value); });
        },
        [this, key, raw, name, onFault](const AmfFault &fault) {
            if (finish(key, raw) && onFault && !m_screen->hasLeft())
                m_screen->guard(name.constData(), [&] { onFault(fault); });
        });
    return true;
}

bool RemoteCalls::finish(const QString &key, const AsyncToken *token)
{
    const auto it = m_pending.constFind(key);
    if (it == m_pending.constEnd() || it->get() != token)
        return false;
    m_pending.erase(it);
    emit changed();
    return true;
}
