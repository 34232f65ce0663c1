/*
 * Passes calls on to a RemoteObject that it owns as a child and re-emits that object's signals as
 * its own, so listeners need to connect to the proxy alone.
 */
#include "platform/remoting/RemoteServiceWrapper.h"

#include "platform/remoting/AsyncToken.h"

RemoteServiceWrapper::RemoteServiceWrapper(QObject *parent)
    : QObject(parent)
    , m_remoteObject(new RemoteObject(this))
{
    connect(m_remoteObject, &RemoteObject::result, this, &RemoteServiceWrapper::result);
    connect(m_remoteObject, &RemoteObject::fault, this, &RemoteServiceWrapper::fault);
}

std::shared_ptr<AsyncToken> RemoteServiceWrapper::callOperation(const QString &name, const QList<AmfValue> &arguments)
{
    return m_remoteObject->send(name, arguments);
}

void RemoteServiceWrapper::setUpService(const QString &source, const QString &endpoint,
                                        const QList<RemoteObject::Operation> &operations)
{
    // Needed before the first call: send() refuses names that are not in this table.
    m_remoteObject->setOperations(operations);
    m_remoteObject->setSource(source);
    m_remoteObject->setEndpoint(endpoint);
}
