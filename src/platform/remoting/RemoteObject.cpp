/*
 * Turns a named operation and its arguments into an HTTP exchange and brings the answer back to
 * the call's token. send() posts at once when the endpoint's channel is open; otherwise it parks
 * the call, and onChannelOpened() later sends the parked calls or fails them. m_exchanges ties
 * each running reply to its token and response URI until onReplyFinished() takes the entry out.
 * Outcomes, including refusals before anything is posted, end in finish(), which tells the token
 * first and then emits the signal.
 */
#include "platform/remoting/RemoteObject.h"

#include <QNetworkReply>
#include <QPointer>

#include "platform/remoting/AmfFormatError.h"
#include "platform/remoting/AsyncToken.h"
#include "platform/remoting/FlexMessages.h"
#include "platform/remoting/RemotingChannel.h"
#include "platform/remoting/RemotingExchange.h"
#include "utility/BuildConfig.h"

namespace {
AmfFault makeFault(const QString &code, const QString &text, const QString &detail)
{
    return AmfFault{code, text, detail};
}
}

RemoteObject::RemoteObject(QObject *parent)
    : QObject(parent)
    , m_timeoutMs(BuildConfig::intValue(QStringLiteral("REMOTING_TIMEOUT_MS"), kDefaultTimeoutMs))
{
}

RemoteObject::~RemoteObject()
{
    // Whoever made the calls is going away with this object: drop the
    // exchanges without answering into it.
    const auto replies = m_exchanges.keys();
    // The table is emptied and the connection cut before abort(), because abort() emits finished()
    // at once and onReplyFinished() would then answer a token in the middle of destruction.
    m_exchanges.clear();
    for (QNetworkReply *reply : replies) {
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void RemoteObject::setOperations(const QList<Operation> &operations)
{
    m_operations = operations;
}

bool RemoteObject::hasOperation(const QString &name) const
{
    for (const auto &op : m_operations)
        if (op.name == name)
            return true;
    return false;
}

RemoteObject::ResultType RemoteObject::resultType(const QString &name) const
{
    for (const auto &op : m_operations)
        if (op.name == name)
            return op.resultType;
    // An unknown name also reads as Object, so a caller that must tell the two apart asks
    // hasOperation() first.
    return ResultType::Object;
}

QString RemoteObject::dsId() const
{
    // Asking makes the endpoint's channel if there is none yet, but does not ping.
    return RemotingChannel::forEndpoint(m_endpoint).dsId();
}

std::shared_ptr<AsyncToken> RemoteObject::send(const QString &operation, const QList<AmfValue> &arguments)
{
    auto token = std::make_shared<AsyncToken>(operation);
    if (!hasOperation(operation)) {
        failLater(token, makeFault(AmfFault::kNoOperation, QStringLiteral("Unknown operation"), operation));
        return token;
    }
    const PendingCall call{token, arguments};
    // A channel counts as open while it is still calling its waiters one by one, so isOpen() alone
    // would let a new call overtake those still parked here.
    if (!m_waitsForChannel && RemotingChannel::forEndpoint(m_endpoint).isOpen()) {
        sendCall(call);
    } else {
        m_waitingForChannel.append(call);
        openChannel();
    }
    return token;
}

void RemoteObject::openChannel()
{
    if (m_waitsForChannel)
        return;
    // Set before open(), which may call back before it returns; onChannelOpened() clears the flag,
    // and setting it afterwards would leave it stuck.
    m_waitsForChannel = true;
    RemotingChannel::forEndpoint(m_endpoint).open(this, m_timeoutMs, [this](bool ok, const AmfFault &fault) {
        onChannelOpened(ok, fault);
    });
}

void RemoteObject::sendCall(const PendingCall &call)
{
    RemotingChannel &channel = RemotingChannel::forEndpoint(m_endpoint);
    Exchange exchange;
    exchange.token = call.token;
    // Kept beside the token because reading the answer needs the same URI that went out with the
    // packet.
    exchange.responseUri = channel.nextResponseUri();
    QByteArray packet;
    try {
        packet = FlexMessages::requestPacket(
            FlexMessages::remoting(m_destination, m_source, call.token->operation(), call.arguments, channel.dsId()),
            exchange.responseUri);
    } catch (const AmfFormatError &e) {
        // Nothing is posted or entered in m_exchanges yet, so the queued fault is all that has to
        // be done.
        failLater(call.token,
                  makeFault(AmfFault::kEncoding, QStringLiteral("Cannot send"), QString::fromUtf8(e.what())));
        return;
    }
    QNetworkReply *reply = RemotingExchange::post(m_endpoint, packet, this, m_timeoutMs);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onReplyFinished(reply); });
    m_exchanges.insert(reply, exchange);
}

void RemoteObject::onReplyFinished(QNetworkReply *reply)
{
    reply->deleteLater();
    const auto it = m_exchanges.find(reply);
    if (it == m_exchanges.end())
        return;
    const Exchange exchange = *it;
    // Taken out before finish(), since a responder may send another call, which changes the table,
    // or delete this object.
    m_exchanges.erase(it);
    const RemotingExchange::Answer answer = RemotingExchange::read(reply, exchange.responseUri, m_timeoutMs);
    finish(exchange.token, answer.ok, answer.body, answer.fault);
}

void RemoteObject::onChannelOpened(bool ok, const AmfFault &fault)
{
    m_waitsForChannel = false;
    // Flag and list are reset before any call is answered: a responder that sends again after a
    // failure then starts a new ping with a fresh list, instead of growing the one being walked.
    const auto waiting = m_waitingForChannel;
    m_waitingForChannel.clear();
    const QPointer<RemoteObject> self(this);
    for (const auto &call : waiting) {
        // The next call tries to open the channel again.
        if (ok)
            sendCall(call);
        else
            finish(call.token, false, {}, fault);
        if (!self)
            return;
    }
}

void RemoteObject::finish(const std::shared_ptr<AsyncToken> &token, bool ok, const AmfValue &value,
                          const AmfFault &fault)
{
    // The token's responders may delete this object, so the signal is emitted only if it still
    // exists.
    const QPointer<RemoteObject> self(this);
    if (ok)
        token->deliverResult(value);
    else
        token->deliverFault(fault);
    if (!self)
        return;
    if (ok)
        emit result(token, value);
    else
        emit this->fault(token, fault);
}

// The queued call belongs to this object; if the object is deleted first, Qt drops it, in line
// with the destructor's silence.
void RemoteObject::failLater(const std::shared_ptr<AsyncToken> &token, const AmfFault &fault)
{
    // Answers always come on the event loop, after the caller attached its
    // responders.
    QMetaObject::invokeMethod(
        this, [this, token, fault] { finish(token, false, {}, fault); }, Qt::QueuedConnection);
}
