/*
 * Forwards calls about waypoint categories to the remote service "GroupWayPointsCategory".
 * Registration and destination are settled in the constructor, and each method then sends its
 * values by position and returns the token. Loading goes by group id, whereas deletion goes by
 * category id.
 */
#include "services/GroupWayPointsCategory/_Super_GroupWayPointsCategory.h"

#include "platform/remoting/AsyncToken.h"
#include "services/ServiceEndpoint.h"

_Super_GroupWayPointsCategory::_Super_GroupWayPointsCategory(QObject *parent)
    : RemoteServiceWrapper(parent)
{
    // Both save and updateElement are registered, as separate operations with argument lists of
    // different lengths, six values against three.
    setUpService(kServiceName, ServiceEndpoint::gateway(),
                 {{QStringLiteral("save"), RemoteObject::ResultType::Object},
                  {QStringLiteral("updateElement"), RemoteObject::ResultType::Object},
                  {QStringLiteral("loadALL"), RemoteObject::ResultType::Object},
                  {QStringLiteral("deleteFileSync"), RemoteObject::ResultType::Object}});
    preInitializeService();
}

void _Super_GroupWayPointsCategory::preInitializeService()
{
    remoteObject()->setDestination(kServiceName);
}

std::shared_ptr<AsyncToken> _Super_GroupWayPointsCategory::save(const AmfValue &email, const AmfValue &password,
                                                                const AmfValue &name, const AmfValue &icon,
                                                                const AmfValue &idGroup, const AmfValue &idCategory)
{
    // idGroup is value 4 and idCategory value 5; both are AmfValue, so swapping them would still
    // compile.
    return callOperation(QStringLiteral("save"), {email, password, name, icon, idGroup, idCategory});
}

// The parameter names say nothing about the meaning of the values. What this method fixes is their
// number and order: arg0, arg1 and arg2 go out as values 0, 1 and 2.
std::shared_ptr<AsyncToken> _Super_GroupWayPointsCategory::updateElement(const AmfValue &arg0, const AmfValue &arg1,
                                                                         const AmfValue &arg2)
{
    return callOperation(QStringLiteral("updateElement"), {arg0, arg1, arg2});
}

std::shared_ptr<AsyncToken> _Super_GroupWayPointsCategory::loadALL(const AmfValue &idGroup)
{
    return callOperation(QStringLiteral("loadALL"), {idGroup});
}

std::shared_ptr<AsyncToken> _Super_GroupWayPointsCategory::deleteFileSync(const AmfValue &email,
                                                                          const AmfValue &password,
                                                                          const AmfValue &idCategory)
{
    // The category id comes last, as value 2, after email and password.
    return callOperation(QStringLiteral("deleteFileSync"), {email, password, idCategory});
}
