/*
 * Turns C++ calls about groups into operations of the remote service "Group". The constructor
 * registers a table of operation names with their result types and then sets the destination.
 * After that each operation method packs its parameters into a list and hands it, with the
 * operation's name, to callOperation, whose token goes straight back to the caller. The methods
 * keep no state of their own between calls, so what they share is the setup done in the
 * constructor. An operation's name stands both in the table and in its method, and the two
 * spellings have to stay equal.
 */
#include "services/Group/_Super_Group.h"

#include "platform/remoting/AsyncToken.h"
#include "services/ServiceEndpoint.h"

// Leaves the proxy ready for calls once it returns: the parent goes to the base class, the
// operation table is registered, and the destination is set last. A caller needs no further setup
// step before the first operation.
_Super_Group::_Super_Group(QObject *parent)
    : RemoteServiceWrapper(parent)
{
    // Each entry pairs an operation name with the result type declared for it, and here every
    // entry declares Object. A new operation needs an entry here as well as its method, with the
    // same string in both. The gateway is asked for each time a proxy is constructed.
    setUpService(kServiceName, ServiceEndpoint::gateway(),
                 {{QStringLiteral("createGroup"), RemoteObject::ResultType::Object},
                  {QStringLiteral("loadALL"), RemoteObject::ResultType::Object},
                  {QStringLiteral("requestInvite"), RemoteObject::ResultType::Object},
                  {QStringLiteral("removeInvite"), RemoteObject::ResultType::Object},
                  {QStringLiteral("loadByKey"), RemoteObject::ResultType::Object},
                  {QStringLiteral("loadSearchGroup"), RemoteObject::ResultType::Object},
                  {QStringLiteral("loadGroupFavorite"), RemoteObject::ResultType::Object},
                  {QStringLiteral("addFavoriteGroup"), RemoteObject::ResultType::Object},
                  {QStringLiteral("removeFavoriteGroup"), RemoteObject::ResultType::Object},
                  {QStringLiteral("loadRand"), RemoteObject::ResultType::Object},
                  {QStringLiteral("loadFull"), RemoteObject::ResultType::Object},
                  {QStringLiteral("updateGroup"), RemoteObject::ResultType::Object},
                  {QStringLiteral("loadMyGroup"), RemoteObject::ResultType::Object},
                  {QStringLiteral("deleteGroup"), RemoteObject::ResultType::Object},
                  {QStringLiteral("loadInvite"), RemoteObject::ResultType::Object},
                  {QStringLiteral("acceptInvite"), RemoteObject::ResultType::Object},
                  {QStringLiteral("disacceptInvite"), RemoteObject::ResultType::Object},
                  {QStringLiteral("blockUser"), RemoteObject::ResultType::Object},
                  {QStringLiteral("deBlockUser"), RemoteObject::ResultType::Object}});
    // A virtual call made inside a constructor runs the version of the class under construction.
    // For a Group object this line therefore runs _Super_Group::preInitializeService, not the
    // override in Group. That override only forwards to this one, so the destination comes out the
    // same, but setup code added to the override would not run from here.
    preInitializeService();
}

// Sets the destination on the remote object of this proxy. Calling it again just sets the same
// name again.
void _Super_Group::preInitializeService()
{
    // The same constant also goes to setUpService, so the registered name and the destination
    // can't drift apart.
    remoteObject()->setDestination(kServiceName);
}

// Returns the token of the started call, not the new group; the server's answer has to be picked
// up through that token.
std::shared_ptr<AsyncToken> _Super_Group::createGroup(const AmfValue &email, const AmfValue &password,
                                                      const AmfValue &name, const AmfValue &description,
                                                      const AmfValue &groupPassword, const AmfValue &city,
                                                      const AmfValue &state, const AmfValue &avatar,
                                                      const AmfValue &type)
{
    // The order in this list is what the server sees. Counted from 0, groupPassword is value 4,
    // city 5 and state 6. Since the parameters share the type AmfValue, the compiler accepts two
    // swapped values without a word.
    return callOperation(QStringLiteral("createGroup"),
                         {email, password, name, description, groupPassword, city, state, avatar, type});
}

std::shared_ptr<AsyncToken> _Super_Group::loadALL()
{
    // The empty braces send the operation with no arguments.
    return callOperation(QStringLiteral("loadALL"), {});
}

std::shared_ptr<AsyncToken> _Super_Group::requestInvite(const AmfValue &email, const AmfValue &password,
                                                        const AmfValue &idGroup)
{
    return callOperation(QStringLiteral("requestInvite"), {email, password, idGroup});
}

std::shared_ptr<AsyncToken> _Super_Group::removeInvite(const AmfValue &email, const AmfValue &password,
                                                       const AmfValue &idGroup)
{
    return callOperation(QStringLiteral("removeInvite"), {email, password, idGroup});
}

std::shared_ptr<AsyncToken> _Super_Group::loadByKey(const AmfValue &email, const AmfValue &password,
                                                    const AmfValue &idGroup)
{
    return callOperation(QStringLiteral("loadByKey"), {email, password, idGroup});
}

// Sends the search text alone, without the email and password that many neighbours put first.
std::shared_ptr<AsyncToken> _Super_Group::loadSearchGroup(const AmfValue &searchText)
{
    return callOperation(QStringLiteral("loadSearchGroup"), {searchText});
}

std::shared_ptr<AsyncToken> _Super_Group::loadGroupFavorite(const AmfValue &email, const AmfValue &password)
{
    return callOperation(QStringLiteral("loadGroupFavorite"), {email, password});
}

std::shared_ptr<AsyncToken> _Super_Group::addFavoriteGroup(const AmfValue &email, const AmfValue &password,
                                                           const AmfValue &idGroup)
{
    // idGroup follows the credentials as value 2, the same place as in removeFavoriteGroup, so the
    // two calls differ in the operation name alone.
    return callOperation(QStringLiteral("addFavoriteGroup"), {email, password, idGroup});
}

std::shared_ptr<AsyncToken> _Super_Group::removeFavoriteGroup(const AmfValue &email, const AmfValue &password,
                                                              const AmfValue &idGroup)
{
    return callOperation(QStringLiteral("removeFavoriteGroup"), {email, password, idGroup});
}

std::shared_ptr<AsyncToken> _Super_Group::loadRand()
{
    return callOperation(QStringLiteral("loadRand"), {});
}

std::shared_ptr<AsyncToken> _Super_Group::loadFull()
{
    return callOperation(QStringLiteral("loadFull"), {});
}

// Takes the nine values of createGroup in the same order and adds idGroup at the end. A change to
// the order of one method usually has to be weighed for the other, because callers can build both
// lists alike.
std::shared_ptr<AsyncToken> _Super_Group::updateGroup(const AmfValue &email, const AmfValue &password,
                                                      const AmfValue &name, const AmfValue &description,
                                                      const AmfValue &groupPassword, const AmfValue &city,
                                                      const AmfValue &state, const AmfValue &avatar,
                                                      const AmfValue &type, const AmfValue &idGroup)
{
    // idGroup is value 9, the tenth in the list, whereas the shorter calls that take it carry it
    // as value 2.
    return callOperation(QStringLiteral("updateGroup"),
                         {email, password, name, description, groupPassword, city, state, avatar, type, idGroup});
}

std::shared_ptr<AsyncToken> _Super_Group::loadMyGroup(const AmfValue &email, const AmfValue &password)
{
    return callOperation(QStringLiteral("loadMyGroup"), {email, password});
}

std::shared_ptr<AsyncToken> _Super_Group::deleteGroup(const AmfValue &email, const AmfValue &password,
                                                      const AmfValue &idGroup)
{
    return callOperation(QStringLiteral("deleteGroup"), {email, password, idGroup});
}

// Needs the group's id but no invite id; the four methods after it take both, with idGroup before
// idInvite.
std::shared_ptr<AsyncToken> _Super_Group::loadInvite(const AmfValue &email, const AmfValue &password,
                                                     const AmfValue &idGroup)
{
    return callOperation(QStringLiteral("loadInvite"), {email, password, idGroup});
}

std::shared_ptr<AsyncToken> _Super_Group::acceptInvite(const AmfValue &email, const AmfValue &password,
                                                       const AmfValue &idGroup, const AmfValue &idInvite)
{
    return callOperation(QStringLiteral("acceptInvite"), {email, password, idGroup, idInvite});
}

std::shared_ptr<AsyncToken> _Super_Group::disacceptInvite(const AmfValue &email, const AmfValue &password,
                                                          const AmfValue &idGroup, const AmfValue &idInvite)
{
    // The operation name goes out letter for letter as written here and in the table, so its
    // spelling belongs to the call and can't be tidied on this side alone.
    return callOperation(QStringLiteral("disacceptInvite"), {email, password, idGroup, idInvite});
}

std::shared_ptr<AsyncToken> _Super_Group::blockUser(const AmfValue &email, const AmfValue &password,
                                                    const AmfValue &idGroup, const AmfValue &idInvite)
{
    return callOperation(QStringLiteral("blockUser"), {email, password, idGroup, idInvite});
}

// Takes the same four values in the same order as blockUser, so a caller can keep one set of
// arguments for both.
std::shared_ptr<AsyncToken> _Super_Group::deBlockUser(const AmfValue &email, const AmfValue &password,
                                                      const AmfValue &idGroup, const AmfValue &idInvite)
{
    return callOperation(QStringLiteral("deBlockUser"), {email, password, idGroup, idInvite});
}
