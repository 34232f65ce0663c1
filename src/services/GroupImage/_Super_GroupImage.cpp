/*
 * Carries image calls for a group to the remote service "GroupImage". The constructor registers
 * the operations and sets the destination, after which each method forwards its values as a list
 * and returns the token from callOperation. The position of an id in that list varies from method
 * to method, so it has to be checked for each call.
 */
#include "services/GroupImage/_Super_GroupImage.h"

#include "platform/remoting/AsyncToken.h"
#include "services/ServiceEndpoint.h"

_Super_GroupImage::_Super_GroupImage(QObject *parent)
    : RemoteServiceWrapper(parent)
{
    // Every operation here declares Object. The ImageSync proxy uses the same five names but
    // declares Boolean and ObjectList for them, so code that handles answers can't be moved
    // between the two unchanged.
    setUpService(kServiceName, ServiceEndpoint::gateway(),
                 {{QStringLiteral("save"), RemoteObject::ResultType::Object},
                  {QStringLiteral("loadALL"), RemoteObject::ResultType::Object},
                  {QStringLiteral("loadSearchImage"), RemoteObject::ResultType::Object},
                  {QStringLiteral("loadImage"), RemoteObject::ResultType::Object},
                  {QStringLiteral("deleteFileSync"), RemoteObject::ResultType::Object}});
    preInitializeService();
}

void _Super_GroupImage::preInitializeService()
{
    remoteObject()->setDestination(kServiceName);
}

std::shared_ptr<AsyncToken> _Super_GroupImage::save(const AmfValue &email, const AmfValue &password,
                                                    const AmfValue &thumbnail, const AmfValue &picture,
                                                    const AmfValue &state, const AmfValue &city,
                                                    const AmfValue &nickname, const AmfValue &description,
                                                    const AmfValue &height, const AmfValue &width,
                                                    const AmfValue &idGroup)
{
    // Eleven values, with idGroup last as value 10. State is value 4 and city value 5, the reverse
    // of the order in Group's createGroup.
    return callOperation(
        QStringLiteral("save"),
        {email, password, thumbnail, picture, state, city, nickname, description, height, width, idGroup});
}

std::shared_ptr<AsyncToken> _Super_GroupImage::loadALL(const AmfValue &idGroup)
{
    return callOperation(QStringLiteral("loadALL"), {idGroup});
}

std::shared_ptr<AsyncToken> _Super_GroupImage::loadSearchImage(const AmfValue &searchText, const AmfValue &idGroup)
{
    return callOperation(QStringLiteral("loadSearchImage"), {searchText, idGroup});
}

std::shared_ptr<AsyncToken> _Super_GroupImage::loadImage(const AmfValue &idImage, const AmfValue &email,
                                                         const AmfValue &password)
{
    // The image id comes first here, before the credentials; deleteFileSync sends the same three
    // values with the id last.
    return callOperation(QStringLiteral("loadImage"), {idImage, email, password});
}

std::shared_ptr<AsyncToken> _Super_GroupImage::deleteFileSync(const AmfValue &email, const AmfValue &password,
                                                              const AmfValue &idImage)
{
    return callOperation(QStringLiteral("deleteFileSync"), {email, password, idImage});
}
