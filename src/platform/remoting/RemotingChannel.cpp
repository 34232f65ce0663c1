/*
 * Keeps one channel per endpoint and opens it with a single ping, however many clients ask
 * meanwhile. The state goes from Closed to Opening and then to Open, or back to Closed when the
 * ping fails. open() queues its callers, and pingAnswered() stores the DSId and answers them
 * together.
 */
#include "platform/remoting/RemotingChannel.h"

#include <QCoreApplication>
#include <QHash>
#include <QNetworkReply>

#include "platform/remoting/FlexMessages.h"
#include "platform/remoting/RemotingExchange.h"

RemotingChannel &RemotingChannel::forEndpoint(const QString &endpoint)
{
    static QHash<QString, QPointer<RemotingChannel>> channels;
    QPointer<RemotingChannel> &channel = channels[endpoint];
    if (!channel)
        channel = new RemotingChannel(endpoint, QCoreApplication::instance());
    return *channel;
}

RemotingChannel::RemotingChannel(const QString &endpoint, QObject *parent)
    : QObject(parent)
    , m_endpoint(endpoint)
{
}

QString RemotingChannel::nextResponseUri()
{
    return QLatin1Char('/') + QString::number(++m_responseCounter);
}

void RemotingChannel::open(QObject *waiter, int timeoutMs, Opened done)
{
    if (m_state == State::Open) {
        done(true, {});
        return;
    }
    m_waiters.append({waiter, std::move(done)});
    // The ping under way answers this waiter too, so the time-out that counts is the one of the
    // caller who started it.
    if (m_state == State::Opening)
        return;
    m_state = State::Opening;
    const QString responseUri = nextResponseUri();
    QNetworkReply *reply = RemotingExchange::post(
        m_endpoint, FlexMessages::requestPacket(FlexMessages::ping(), responseUri), this, timeoutMs);
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, responseUri, timeoutMs] { pingAnswered(reply, responseUri, timeoutMs); });
}

void RemotingChannel::pingAnswered(QNetworkReply *reply, const QString &responseUri, int timeoutMs)
{
    reply->deleteLater();
    const RemotingExchange::Answer answer = RemotingExchange::read(reply, responseUri, timeoutMs);
    if (answer.ok) {
        m_state = State::Open;
        const AmfValue id = answer.headers[FlexMessages::kDSId];
        // An answer without a usable DSId still opens the channel and leaves m_dsId as it was.
        if (id.isString() && !id.toString().isEmpty())
            m_dsId = id.toString();
    } else {
        m_state = State::Closed;
    }
    // The list is copied and emptied first because a callback may call open() again, which after a
    // failure queues a new waiter and starts another ping.
    const auto waiters = m_waiters;
    m_waiters.clear();
    for (const Waiter &w : waiters)
        if (w.object)
            w.done(answer.ok, answer.fault);
}
