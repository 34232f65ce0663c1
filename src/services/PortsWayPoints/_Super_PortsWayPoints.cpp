/*
 * Declares the five waypoint lookups of the service with their answer types, then forwards each
 * method through callOperation under the matching operation name. The constructor registers the
 * table first and sets the destination last, so a new instance is ready for calls.
 */
#include "services/PortsWayPoints/_Super_PortsWayPoints.h"

#include "platform/remoting/AsyncToken.h"
#include "services/ServiceEndpoint.h"

_Super_PortsWayPoints::_Super_PortsWayPoints(QObject *parent)
    : RemoteServiceWrapper(parent)
{
    // Each name here is repeated as a literal in the method that calls it, so a rename has to
    // change both places.
    setUpService(kServiceName, ServiceEndpoint::gateway(),
                 {{QStringLiteral("loadDistance"), RemoteObject::ResultType::Object},
                  {QStringLiteral("loadSearch"), RemoteObject::ResultType::Object},
                  {QStringLiteral("loadStateList"), RemoteObject::ResultType::Object},
                  {QStringLiteral("loadRegionList"), RemoteObject::ResultType::Object},
                  {QStringLiteral("loadALL"), RemoteObject::ResultType::Object}});
    preInitializeService();
}

void _Super_PortsWayPoints::preInitializeService()
{
    remoteObject()->setDestination(kServiceName);
}

// Latitude comes first; the arguments travel by position, so nothing in the call would reveal a
// swapped pair.
std::shared_ptr<AsyncToken> _Super_PortsWayPoints::loadDistance(const AmfValue &latitude, const AmfValue &longitude)
{
    return callOperation(QStringLiteral("loadDistance"), {latitude, longitude});
}

std::shared_ptr<AsyncToken> _Super_PortsWayPoints::loadSearch(const AmfValue &searchText)
{
    return callOperation(QStringLiteral("loadSearch"), {searchText});
}

std::shared_ptr<AsyncToken> _Super_PortsWayPoints::loadStateList()
{
    return callOperation(QStringLiteral("loadStateList"), {});
}

// The argument is forwarded unread, so its meaning is settled between the caller and the server.
std::shared_ptr<AsyncToken> _Super_PortsWayPoints::loadRegionList(const AmfValue &arg0)
{
    return callOperation(QStringLiteral("loadRegionList"), {arg0});
}

std::shared_ptr<AsyncToken> _Super_PortsWayPoints::loadALL(const AmfValue &arg0, const AmfValue &arg1)
{
    return callOperation(QStringLiteral("loadALL"), {arg0, arg1});
}
