#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>

#include "platform/remoting/AmfFault.h"
#include "platform/remoting/AmfValue.h"

class AsyncToken;
class QNetworkReply;

// A client of one remote service behind an AMF gateway: every call is one
// HTTP POST of an AMF packet carrying a RemotingMessage, answered on the
// event loop to the call's own token and announced on this object. Calls
// wait for the endpoint's shared channel (its ping and DSId, once per
// process). Transport failures, HTTP errors, unreadable replies and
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
    // The DSId of the endpoint's channel, "nil" until it is open.
    QString dsId() const;

    // Sends the operation with the arguments in this order; never blocks.
    std::shared_ptr<AsyncToken> send(const QString &operation, const QList<AmfValue> &arguments);

signals:
    void result(const std::shared_ptr<AsyncToken> &token, const AmfValue &value);
    void fault(const std::shared_ptr<AsyncToken> &token, const AmfFault &fault);

private:
    struct PendingCall {
        std::shared_ptr<AsyncToken> token;
        QList<AmfValue> arguments;
    };
    struct Exchange {
        QString responseUri;
        std::shared_ptr<AsyncToken> token;
    };

    void openChannel();
    void sendCall(const PendingCall &call);
    void onReplyFinished(QNetworkReply *reply);
    void onChannelOpened(bool ok, const AmfFault &fault);
    void finish(const std::shared_ptr<AsyncToken> &token, bool ok, const AmfValue &value, const AmfFault &fault);
    void failLater(const std::shared_ptr<AsyncToken> &token, const AmfFault &fault);

    QList<Operation> m_operations;
    QString m_endpoint;
    QString m_source;
    QString m_destination;
    int m_timeoutMs;
    bool m_waitsForChannel = false;
    QList<PendingCall> m_waitingForChannel;
    QHash<QNetworkReply *, Exchange> m_exchanges;
};
