#include "platform/remoting/RemoteObject.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include "platform/device/NetworkAccess.h"
#include "platform/remoting/AmfFormatError.h"
#include "platform/remoting/AmfPacket.h"
#include "platform/remoting/AsyncToken.h"
#include "platform/remoting/FlexMessages.h"
#include "utility/BuildConfig.h"

namespace {
AmfFault makeFault(const QString &code, const QString &text, const QString &detail)
{
    return AmfFault{code, text, detail};
}
}

RemoteObject::RemoteObject(QObject *parent)
    : QObject(parent),
      m_timeoutMs(BuildConfig::intValue(QStringLiteral("REMOTING_TIMEOUT_MS"), kDefaultTimeoutMs))
{
}

RemoteObject::~RemoteObject()
{
    // Whoever made the calls is going away with this object: drop the
    // exchanges without answering into it.
    const auto replies = m_exchanges.keys();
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
    return ResultType::Object;
}

std::shared_ptr<AsyncToken> RemoteObject::send(const QString &operation,
                                               const QList<AmfValue> &arguments)
{
    auto token = std::make_shared<AsyncToken>(operation);
    if (!hasOperation(operation)) {
        failLater(token, makeFault(AmfFault::kNoOperation, QStringLiteral("Unknown operation"),
                                   operation));
        return token;
    }
    const PendingCall call{token, arguments};
    if (m_channel == ChannelState::Open) {
        sendCall(call);
    } else {
        m_waitingForChannel.append(call);
        if (m_channel == ChannelState::Closed)
            openChannel();
    }
    return token;
}

QString RemoteObject::nextResponseUri()
{
    return QLatin1Char('/') + QString::number(++m_responseCounter);
}

void RemoteObject::openChannel()
{
    m_channel = ChannelState::Opening;
    Exchange exchange;
    exchange.isPing = true;
    exchange.responseUri = nextResponseUri();
    post(FlexMessages::requestPacket(FlexMessages::ping(), exchange.responseUri), exchange);
}

void RemoteObject::sendCall(const PendingCall &call)
{
    Exchange exchange;
    exchange.token = call.token;
    exchange.responseUri = nextResponseUri();
    QByteArray packet;
    try {
        packet = FlexMessages::requestPacket(
            FlexMessages::remoting(m_destination, m_source, call.token->operation(),
                                   call.arguments, m_dsId),
            exchange.responseUri);
    } catch (const AmfFormatError &e) {
        failLater(call.token, makeFault(AmfFault::kEncoding, QStringLiteral("Cannot send"),
                                        QString::fromUtf8(e.what())));
        return;
    }
    post(packet, exchange);
}

void RemoteObject::post(const QByteArray &body, Exchange exchange)
{
    QNetworkRequest request{QUrl(m_endpoint)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-amf"));
    QNetworkReply *reply = NetworkAccess::manager()->post(request, body);
    exchange.timer = new QTimer(reply);
    exchange.timer->setSingleShot(true);
    exchange.timer->setInterval(m_timeoutMs);
    connect(exchange.timer, &QTimer::timeout, this, [this, reply] { onRequestTimeout(reply); });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onReplyFinished(reply); });
    exchange.timer->start();
    m_exchanges.insert(reply, exchange);
}

void RemoteObject::onRequestTimeout(QNetworkReply *reply)
{
    auto it = m_exchanges.find(reply);
    if (it == m_exchanges.end())
        return;
    it->timedOut = true;
    reply->abort(); // finishes the reply, which reports the time-out
}

void RemoteObject::onReplyFinished(QNetworkReply *reply)
{
    reply->deleteLater();
    const auto it = m_exchanges.find(reply);
    if (it == m_exchanges.end())
        return;
    const Exchange exchange = *it;
    m_exchanges.erase(it);
    exchange.timer->stop();

    bool ok = false;
    AmfValue value;
    AmfValue headers;
    AmfFault fault;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (exchange.timedOut) {
        fault = makeFault(AmfFault::kTimeout, QStringLiteral("Request timed out"),
                          QStringLiteral("No answer within %1 ms").arg(m_timeoutMs));
    } else if (status != 0 && (status < 200 || status > 299)) {
        fault = makeFault(AmfFault::kHttpStatus, QStringLiteral("Send failed"),
                          QStringLiteral("HTTP: Status %1").arg(status));
    } else if (reply->error() != QNetworkReply::NoError) {
        fault = makeFault(AmfFault::kSendFailed, QStringLiteral("Send failed"),
                          reply->errorString());
    } else {
        try {
            const auto answer = FlexMessages::readReply(AmfPacket::decode(reply->readAll()),
                                                        exchange.responseUri);
            ok = !answer.isFault;
            value = answer.body;
            headers = answer.headers;
            fault = answer.fault;
        } catch (const AmfFormatError &e) {
            fault = makeFault(AmfFault::kUnreadableReply, QStringLiteral("Unreadable reply"),
                              QString::fromUtf8(e.what()));
        }
    }
    if (exchange.isPing)
        onPingAnswered(ok, headers, fault);
    else
        finish(exchange.token, ok, value, fault);
}

void RemoteObject::onPingAnswered(bool ok, const AmfValue &headers, const AmfFault &fault)
{
    const auto waiting = m_waitingForChannel;
    m_waitingForChannel.clear();
    if (!ok) {
        // The next call tries to open the channel again.
        m_channel = ChannelState::Closed;
        const QPointer<RemoteObject> self(this);
        for (const auto &call : waiting) {
            finish(call.token, false, {}, fault);
            if (!self)
                return;
        }
        return;
    }
    m_channel = ChannelState::Open;
    const AmfValue id = headers[FlexMessages::kDSId];
    if (id.isString() && !id.toString().isEmpty())
        m_dsId = id.toString();
    for (const auto &call : waiting)
        sendCall(call);
}

void RemoteObject::finish(const std::shared_ptr<AsyncToken> &token, bool ok,
                          const AmfValue &value, const AmfFault &fault)
{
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

void RemoteObject::failLater(const std::shared_ptr<AsyncToken> &token, const AmfFault &fault)
{
    // Answers always come on the event loop, after the caller attached its
    // responders.
    QMetaObject::invokeMethod(
        this, [this, token, fault] { finish(token, false, {}, fault); }, Qt::QueuedConnection);
}
