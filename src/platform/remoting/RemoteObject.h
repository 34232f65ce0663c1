#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>

#include "platform/remoting/AmfFault.h"
#include "platform/remoting/AmfValue.h"

class AsyncToken;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// A client of one remote service behind an AMF gateway: every call is one
// HTTP POST of an AMF packet carrying a RemotingMessage, answered on the
// event loop to the call's own token and announced on this object. The first
// call opens the channel with a ping whose answer brings the DSId that later
// messages carry. Transport failures, HTTP errors, unreadable replies and
// time-outs arrive as faults, so no call goes unanswered.
class RemoteObject : public QObject
{
    Q_OBJECT
public:
    enum class ResultType { Boolean, String, Object, ObjectList };
    struct Operation {
        QString name;
        ResultType resultType = ResultType::Object;
    };

    static constexpr int kDefaultTimeoutMs = 60000;

    explicit RemoteObject(QObject *parent = nullptr);
    ~RemoteObject() override;

    void setOperations(const QList<Operation> &operations);
    bool hasOperation(const QString &name) const;
    ResultType resultType(const QString &name) const;

    QString endpoint() const { return m_endpoint; }
    void setEndpoint(const QString &endpoint) { m_endpoint = endpoint; }
    QString source() const { return m_source; }
    void setSource(const QString &source) { m_source = source; }
    QString destination() const { return m_destination; }
    void setDestination(const QString &destination) { m_destination = destination; }
    // Per client, so tests need not wait for the configured minute.
    int requestTimeout() const { return m_timeoutMs; }
    void setRequestTimeout(int ms) { m_timeoutMs = ms; }
    QString dsId() const { return m_dsId; }

    // Sends the operation with the arguments in this order; never blocks.
    std::shared_ptr<AsyncToken> send(const QString &operation, const QList<AmfValue> &arguments);

    // The timer handler of an exchange's time-out (public for tests).
    void onRequestTimeout(QNetworkReply *reply);

signals:
    void result(const std::shared_ptr<AsyncToken> &token, const AmfValue &value);
    void fault(const std::shared_ptr<AsyncToken> &token, const AmfFault &fault);

private:
    struct PendingCall {
        std::shared_ptr<AsyncToken> token;
        QList<AmfValue> arguments;
    };
    struct Exchange {
        QTimer *timer = nullptr;
        bool isPing = false;
        bool timedOut = false;
        QString responseUri;
        std::shared_ptr<AsyncToken> token;
    };
    enum class ChannelState { Closed, Opening, Open };

    void openChannel();
    void sendCall(const PendingCall &call);
    void post(const QByteArray &body, Exchange exchange);
    void onReplyFinished(QNetworkReply *reply);
    void onPingAnswered(bool ok, const AmfValue &headers, const AmfFault &fault);
    void finish(const std::shared_ptr<AsyncToken> &token, bool ok, const AmfValue &value,
                const AmfFault &fault);
    void failLater(const std::shared_ptr<AsyncToken> &token, const AmfFault &fault);
    QString nextResponseUri();

    QList<Operation> m_operations;
    QString m_endpoint;
    QString m_source;
    QString m_destination;
    QString m_dsId = QStringLiteral("nil");
    int m_timeoutMs;
    int m_responseCounter = 0;
    ChannelState m_channel = ChannelState::Closed;
    QList<PendingCall> m_waitingForChannel;
    QHash<QNetworkReply *, Exchange> m_exchanges;
};
