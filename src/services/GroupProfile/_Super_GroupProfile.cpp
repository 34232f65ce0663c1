/*
 * Stores and loads a profile through the remote service "GroupProfile", using a table and a
 * destination set during construction and one forwarding method for each operation.
 */
#include "services/GroupProfile/_Super_GroupProfile.h"

#include "platform/remoting/AsyncToken.h"
#include "services/ServiceEndpoint.h"

_Super_GroupProfile::_Super_GroupProfile(QObject *parent)
    : RemoteServiceWrapper(parent)
{
    // The saving operation declares a Boolean and the loading one an ObjectList, so a loaded
    // profile is declared as a list and not as a single object.
    setUpService(kServiceName, ServiceEndpoint::gateway(),
                 {{QStringLiteral("createUpdateGroupProfile"), RemoteObject::ResultType::Boolean},
                  {QStringLiteral("loadProfile"), RemoteObject::ResultType::ObjectList}});
    preInitializeService();
}

void _Super_GroupProfile::preInitializeService()
{
    remoteObject()->setDestination(kServiceName);
}

std::shared_ptr<AsyncToken>
_Super_GroupProfile::createUpdateGroupProfile(const AmfValue &email, const AmfValue &password, const AmfValue &nickname,
                                              const AmfValue &city, const AmfValue &state, const AmfValue &avatar)
{
    // City is value 3 and state value 4; a caller that also saves images must note that those
    // calls send state first.
    return callOperation(QStringLiteral("createUpdateGroupProfile"), {email, password, nickname, city, state, avatar});
}

std::shared_ptr<AsyncToken> _Super_GroupProfile::loadProfile(const AmfValue &email, const AmfValue &password)
{
    return callOperation(QStringLiteral("loadProfile"), {email, password});
}
