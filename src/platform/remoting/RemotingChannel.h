#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "platform/remoting/AmfFault.h"

class QNetworkReply;

// The channel to one remoting endpoint, shared by every client of the
// process that talks to it: the ping that opens it and the DSId it brings
// are had once, so a new proxy (a screen visit) costs no extra round trip.
// A failed ping closes it again; the next call tries anew.
class RemotingChannel : public QObject
{
    Q_OBJECT

public:
    using Opened = std::function<void(bool ok, const AmfFault &fault)>;

    // The channel of that endpoint, made on first use; it lives as long as the application object.
    static RemotingChannel &forEndpoint(const QString &endpoint);

    QString endpoint() const { return m_endpoint; }
    bool isOpen() const { return m_state == State::Open; }
    QString dsId() const { return m_dsId; }
    // Hands out the numbers of the response URIs ("/1", "/2", ...) of every
    // message on the channel.
    QString nextResponseUri();

    // Calls back once the channel is open or its ping failed; at once, when it
    // is already open. Nothing is called once the waiter is gone.
    void open(QObject *waiter, int timeoutMs, Opened done);

private:
    enum class State { Closed, Opening, Open };
    struct Waiter {
        QPointer<QObject> object;
        Opened done;
    };

    explicit RemotingChannel(const QString &endpoint, QObject *parent);
    void pingAnswered(QNetworkReply *reply, const QString &responseUri, int timeoutMs);

    QString m_endpoint;
    QString m_dsId = QStringLiteral("nil");
    State m_state = State::Closed;
    int m_responseCounter = 0;
    QList<Waiter> m_waiters;
};
