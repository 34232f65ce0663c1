#include "platform/remoting/AsyncToken.h"

#include <QPointer>

void AsyncToken::addResponder(ResultHandler onResult, FaultHandler onFault)
{
    m_responders.append({std::move(onResult), std::move(onFault)});
}

void AsyncToken::deliverResult(const AmfValue &value)
{
    if (m_answered)
        return;
    m_answered = true;
    // A responder may end the screen that owns this token's caller.
    const QPointer<AsyncToken> self(this);
    const auto responders = m_responders;
    for (const auto &r : responders) {
        if (r.onResult)
            r.onResult(value);
        if (!self)
            return;
    }
    emit result(value);
}

void AsyncToken::deliverFault(const AmfFault &fault)
{
    if (m_answered)
        return;
    m_answered = true;
    const QPointer<AsyncToken> self(this);
    const auto responders = m_responders;
    for (const auto &r : responders) {
        if (r.onFault)
            r.onFault(fault);
        if (!self)
            return;
    }
    emit this->fault(fault);
}
