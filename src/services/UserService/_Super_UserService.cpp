/*
 * Forwards the account operations to the remote service, each method packing its arguments in
 * declaration order and returning the token from callOperation. The constructor registers every
 * operation with the answer type expected for it, then sets the destination. No account state is
 * kept here, so credentials have to be supplied on every call that needs them.
 */
#include "services/UserService/_Super_UserService.h"

#include "platform/remoting/AsyncToken.h"
#include "services/ServiceEndpoint.h"

_Super_UserService::_Super_UserService(QObject *parent)
    : RemoteServiceWrapper(parent)
{
    // Answer types differ by operation: login is declared as a list of objects, the two account
    // creations as a string, and the remaining three as a boolean. Code reading an answer has to
    // follow this table.
    setUpService(kServiceName, ServiceEndpoint::gateway(),
                 {{QStringLiteral("login"), RemoteObject::ResultType::ObjectList},
                  {QStringLiteral("createAccount"), RemoteObject::ResultType::String},
                  {QStringLiteral("createAccountFacebook"), RemoteObject::ResultType::String},
                  {QStringLiteral("deleteAccount"), RemoteObject::ResultType::Boolean},
                  {QStringLiteral("lostPassword"), RemoteObject::ResultType::Boolean},
                  {QStringLiteral("changePassword"), RemoteObject::ResultType::Boolean}});
    preInitializeService();
}

void _Super_UserService::preInitializeService()
{
    remoteObject()->setDestination(kServiceName);
}

std::shared_ptr<AsyncToken> _Super_UserService::login(const AmfValue &email, const AmfValue &password)
{
    return callOperation(QStringLiteral("login"), {email, password});
}

std::shared_ptr<AsyncToken> _Super_UserService::createAccount(const AmfValue &email, const AmfValue &password)
{
    return callOperation(QStringLiteral("createAccount"), {email, password});
}

// Unlike createAccount this sends no password; the birthday takes the second position and user the
// third.
std::shared_ptr<AsyncToken> _Super_UserService::createAccountFacebook(const AmfValue &email, const AmfValue &birthday,
                                                                      const AmfValue &user)
{
    return callOperation(QStringLiteral("createAccountFacebook"), {email, birthday, user});
}

std::shared_ptr<AsyncToken> _Super_UserService::deleteAccount(const AmfValue &email, const AmfValue &password)
{
    return callOperation(QStringLiteral("deleteAccount"), {email, password});
}

std::shared_ptr<AsyncToken> _Super_UserService::lostPassword(const AmfValue &email)
{
    return callOperation(QStringLiteral("lostPassword"), {email});
}

// The old password goes before the new one, and swapping them would still compile because all
// three parameters share one type.
std::shared_ptr<AsyncToken> _Super_UserService::changePassword(const AmfValue &email, const AmfValue &oldPassword,
                                                               const AmfValue &newPassword)
{
    return callOperation(QStringLiteral("changePassword"), {email, oldPassword, newPassword});
}
