/*
 * Forwards the stored-waypoint operations to the remote service. Every method puts email and
 * password in the first two positions and its own arguments after them, then returns the token
 * from callOperation. The object keeps no login between calls, and the constructor registers the
 * operations before it sets the destination.
 */
#include "services/WayPointSync/_Super_WayPointSync.h"

#include "platform/remoting/AsyncToken.h"
#include "services/ServiceEndpoint.h"

_Super_WayPointSync::_Super_WayPointSync(QObject *parent)
    : RemoteServiceWrapper(parent)
{
    // The two operations that change stored data, save and deleteFileSync, are declared with a
    // boolean answer; the three that load are declared with an object.
    setUpService(kServiceName, ServiceEndpoint::gateway(),
                 {{QStringLiteral("save"), RemoteObject::ResultType::Boolean},
                  {QStringLiteral("loadALL"), RemoteObject::ResultType::Object},
                  {QStringLiteral("loadSearch"), RemoteObject::ResultType::Object},
                  {QStringLiteral("FileSync"), RemoteObject::ResultType::Object},
                  {QStringLiteral("deleteFileSync"), RemoteObject::ResultType::Boolean}});
    preInitializeService();
}

void _Super_WayPointSync::preInitializeService()
{
    remoteObject()->setDestination(kServiceName);
}

// Sends five values in a fixed order. The count is not derived from documentText here, so the
// caller must keep the two in agreement.
std::shared_ptr<AsyncToken> _Super_WayPointSync::save(const AmfValue &email, const AmfValue &password,
                                                      const AmfValue &documentText, const AmfValue &label,
                                                      const AmfValue &count)
{
    return callOperation(QStringLiteral("save"), {email, password, documentText, label, count});
}

std::shared_ptr<AsyncToken> _Super_WayPointSync::loadALL(const AmfValue &email, const AmfValue &password)
{
    return callOperation(QStringLiteral("loadALL"), {email, password});
}

std::shared_ptr<AsyncToken> _Super_WayPointSync::loadSearch(const AmfValue &email, const AmfValue &password,
                                                            const AmfValue &searchText)
{
    return callOperation(QStringLiteral("loadSearch"), {email, password, searchText});
}

// The idSync follows the credentials as the third value, the same layout that deleteFileSync uses,
// so the two calls differ only in the operation name.
std::shared_ptr<AsyncToken> _Super_WayPointSync::FileSync(const AmfValue &email, const AmfValue &password,
                                                          const AmfValue &idSync)
{
    return callOperation(QStringLiteral("FileSync"), {email, password, idSync});
}

std::shared_ptr<AsyncToken> _Super_WayPointSync::deleteFileSync(const AmfValue &email, const AmfValue &password,
                                                                const AmfValue &idSync)
{
    return callOperation(QStringLiteral("deleteFileSync"), {email, password, idSync});
}
