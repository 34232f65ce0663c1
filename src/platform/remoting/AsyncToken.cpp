/*
 * Passes the first answer, result or fault, to the responders in the order they were added, then
 * emits the matching signal; later answers are ignored.
 */
#include "platform/remoting/AsyncToken.h"

#include <QPointer>

void AsyncToken::addResponder(ResultHandler onResult, FaultHandler onFault)
{
    m_responders.append({std::move(onResult), std::move(onFault), false, nullptr});
}

void AsyncToken::addResponder(QObject *context, ResultHandler onResult, FaultHandler onFault)
{
    // The flag tells a responder whose context has been destroyed from one that never had any.
    m_responders.append({std::move(onResult), std::move(onFault), true, context});
}

template <typename Handler, typename Answer>
bool AsyncToken::answerResponders(Handler Responder::*handler, const Answer &answer)
{
    if (m_answered)
        return false;
    m_answered = true;
    // A responder may end the screen that owns this token's caller.
    const QPointer<AsyncToken> self(this);
    // Handlers may add responders or destroy the token, so the loop runs over a copy.
    const auto responders = m_responders;
    for (const auto &r : responders) {
        if (r.hasContext && !r.context)
            continue;
        if (r.*handler)
            (r.*handler)(answer);
        // False keeps the caller from emitting on a destroyed token.
        if (!self)
            return false;
    }
    return true;
}

void AsyncToken::deliverResult(const AmfValue &value)
{
    if (answerResponders(&Responder::onResult, value))
        emit result(value);
}

void AsyncToken::deliverFault(const AmfFault &fault)
{
    if (answerResponders(&Responder::onFault, fault))
        emit this->fault(fault);
}
