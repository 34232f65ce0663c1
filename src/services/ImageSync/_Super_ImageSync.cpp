/*
 * Sends image calls that carry no group id to the remote service "ImageSync". The constructor
 * registers the operations with their result types and sets the destination, and each method
 * forwards its values and returns the token from callOperation.
 */
#include "services/ImageSync/_Super_ImageSync.h"

#include "platform/remoting/AsyncToken.h"
#include "services/ServiceEndpoint.h"

_Super_ImageSync::_Super_ImageSync(QObject *parent)
    : RemoteServiceWrapper(parent)
{
    // save and deleteFileSync declare a Boolean, the three load operations an ObjectList. That
    // holds for loadImage too, although it is given a single image id.
    setUpService(kServiceName, ServiceEndpoint::gateway(),
                 {{QStringLiteral("save"), RemoteObject::ResultType::Boolean},
                  {QStringLiteral("loadALL"), RemoteObject::ResultType::ObjectList},
                  {QStringLiteral("loadSearchImage"), RemoteObject::ResultType::ObjectList},
                  {QStringLiteral("loadImage"), RemoteObject::ResultType::ObjectList},
                  {QStringLiteral("deleteFileSync"), RemoteObject::ResultType::Boolean}});
    preInitializeService();
}

void _Super_ImageSync::preInitializeService()
{
    remoteObject()->setDestination(kServiceName);
}

std::shared_ptr<AsyncToken> _Super_ImageSync::save(const AmfValue &email, const AmfValue &password,
                                                   const AmfValue &thumbnail, const AmfValue &picture,
                                                   const AmfValue &state, const AmfValue &city,
                                                   const AmfValue &nickname, const AmfValue &description,
                                                   const AmfValue &height, const AmfValue &width)
{
    // The first ten values match those of GroupImage's save in order; that method adds idGroup as
    // an eleventh. Height is value 8 and width value 9, so height goes first.
    return callOperation(QStringLiteral("save"),
                         {email, password, thumbnail, picture, state, city, nickname, description, height, width});
}

std::shared_ptr<AsyncToken> _Super_ImageSync::loadALL()
{
    // Sends no arguments, while the operation of the same name in GroupImage takes a group id.
    return callOperation(QStringLiteral("loadALL"), {});
}

std::shared_ptr<AsyncToken> _Super_ImageSync::loadSearchImage(const AmfValue &searchText)
{
    return callOperation(QStringLiteral("loadSearchImage"), {searchText});
}

std::shared_ptr<AsyncToken> _Super_ImageSync::loadImage(const AmfValue &idImage, const AmfValue &email,
                                                        const AmfValue &password)
{
    // Keeps idImage at position 0, ahead of the credentials, and so differs from deleteFileSync
    // just below.
    return callOperation(QStringLiteral("loadImage"), {idImage, email, password});
}

std::shared_ptr<AsyncToken> _Super_ImageSync::deleteFileSync(const AmfValue &email, const AmfValue &password,
                                                             const AmfValue &idImage)
{
    return callOperation(QStringLiteral("deleteFileSync"), {email, password, idImage});
}
