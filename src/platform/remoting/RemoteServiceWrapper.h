#pragma once

#include <QObject>
#include <memory>

#include "platform/remoting/AmfFault.h"
#include "platform/remoting/AmfValue.h"
#include "platform/remoting/RemoteObject.h"

class AsyncToken;

// The base of every service proxy: owns the proxy's own RemoteObject and
// announces every result and fault of its calls on itself.
class RemoteServiceWrapper : public QObject
{
    Q_OBJECT
public:
    explicit RemoteServiceWrapper(QObject *parent = nullptr);

    RemoteObject *remoteObject() const { return m_remoteObject; }

    // Sets the destination; the proxy classes name their service here.
    virtual void preInitializeService() {}

signals:
    void result(const std::shared_ptr<AsyncToken> &token, const AmfValue &value);
    void fault(const std::shared_ptr<AsyncToken> &token, const AmfFault &fault);

protected:
    // The generated constructors' common steps: the table of operations,
    // the source and the endpoint.
    void setUpService(const QString &source, const QString &endpoint, const QList<RemoteObject::Operation> &operations);
    // Looks the operation up by name and sends it with the arguments in order.
    std::shared_ptr<AsyncToken> callOperation(const QString &name, const QList<AmfValue> &arguments);

private:
    RemoteObject *m_remoteObject;
};
