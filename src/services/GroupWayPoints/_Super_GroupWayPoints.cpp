/*
 * Forwards waypoint calls to the remote service "GroupWayPoints". The constructor registers the
 * operation table and sets the destination, and the methods build on that setup to send their
 * values and return a token. Loading and searching select by category id, while saving carries the
 * ids of the group, the category and the waypoint together.
 */
#include "services/GroupWayPoints/_Super_GroupWayPoints.h"

#include "platform/remoting/AsyncToken.h"
#include "services/ServiceEndpoint.h"

_Super_GroupWayPoints::_Super_GroupWayPoints(QObject *parent)
    : RemoteServiceWrapper(parent)
{
    setUpService(kServiceName, ServiceEndpoint::gateway(),
                 {{QStringLiteral("save"), RemoteObject::ResultType::Object},
                  {QStringLiteral("loadALL"), RemoteObject::ResultType::Object},
                  {QStringLiteral("deleteFileSync"), RemoteObject::ResultType::Object},
                  {QStringLiteral("loadSearch"), RemoteObject::ResultType::Object}});
    // Runs after setUpService and uses the version in this class, as the derived object isn't
    // constructed yet.
    preInitializeService();
}

void _Super_GroupWayPoints::preInitializeService()
{
    remoteObject()->setDestination(kServiceName);
}

std::shared_ptr<AsyncToken> _Super_GroupWayPoints::save(const AmfValue &email, const AmfValue &password,
                                                        const AmfValue &name, const AmfValue &latitude,
                                                        const AmfValue &longitude, const AmfValue &note,
                                                        const AmfValue &idGroup, const AmfValue &idCategory,
                                                        const AmfValue &idWayPoints)
{
    // Latitude is value 3 and longitude value 4. The three ids close the list as values 6, 7 and
    // 8, in the order group, category, waypoint.
    return callOperation(QStringLiteral("save"),
                         {email, password, name, latitude, longitude, note, idGroup, idCategory, idWayPoints});
}

std::shared_ptr<AsyncToken> _Super_GroupWayPoints::loadALL(const AmfValue &email, const AmfValue &password,
                                                           const AmfValue &idCategory)
{
    return callOperation(QStringLiteral("loadALL"), {email, password, idCategory});
}

std::shared_ptr<AsyncToken> _Super_GroupWayPoints::deleteFileSync(const AmfValue &idWayPoints)
{
    // The id is the whole argument list, so it stands at position 0, unlike the deletion in
    // GroupWayPointsCategory, where an id follows two other values.
    return callOperation(QStringLiteral("deleteFileSync"), {idWayPoints});
}

std::shared_ptr<AsyncToken> _Super_GroupWayPoints::loadSearch(const AmfValue &email, const AmfValue &password,
                                                              const AmfValue &idCategory, const AmfValue &searchText)
{
    // Extends the argument list of loadALL by the search text, which becomes value 3.
    return callOperation(QStringLiteral("loadSearch"), {email, password, idCategory, searchText});
}
