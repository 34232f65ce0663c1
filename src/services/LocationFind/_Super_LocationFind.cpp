/*
 * Binds the one remote operation, getLocation, to the gateway address and forwards each call
 * through callOperation, whose token goes straight back to the caller.
 */
#include "services/LocationFind/_Super_LocationFind.h"

#include "platform/remoting/AsyncToken.h"
#include "services/ServiceEndpoint.h"

_Super_LocationFind::_Super_LocationFind(QObject *parent)
    : RemoteServiceWrapper(parent)
{
    setUpService(kServiceName, ServiceEndpoint::gateway(),
                 {{QStringLiteral("getLocation"), RemoteObject::ResultType::Object}});
    // While this constructor runs, the virtual call reaches this class's version, not a subclass
    // override.
    preInitializeService();
}

void _Super_LocationFind::preInitializeService()
{
    remoteObject()->setDestination(kServiceName);
}

std::shared_ptr<AsyncToken> _Super_LocationFind::getLocation()
{
    return callOperation(QStringLiteral("getLocation"), {});
}
