/*
 * Sends chat calls to the remote service "GroupChat". Construction registers the operations with
 * their result types and sets the destination; each method then passes its arguments in a fixed
 * order to callOperation and returns the token. The result types fall into two kinds, so a caller
 * has to know which one its operation declares.
 */
#include "services/GroupChat/_Super_GroupChat.h"

#include "platform/remoting/AsyncToken.h"
#include "services/ServiceEndpoint.h"

_Super_GroupChat::_Super_GroupChat(QObject *parent)
    : RemoteServiceWrapper(parent)
{
    // loginChat, chat and logout declare a Boolean, while the two load operations declare an
    // ObjectList. Code that reads an answer depends on this choice.
    setUpService(kServiceName, ServiceEndpoint::gateway(),
                 {{QStringLiteral("loginChat"), RemoteObject::ResultType::Boolean},
                  {QStringLiteral("chat"), RemoteObject::ResultType::Boolean},
                  {QStringLiteral("logout"), RemoteObject::ResultType::Boolean},
                  {QStringLiteral("loadALL"), RemoteObject::ResultType::ObjectList},
                  {QStringLiteral("loadChat"), RemoteObject::ResultType::ObjectList}});
    // Resolves to this class's version even when a GroupChat is being built, since the derived
    // part doesn't exist yet.
    preInitializeService();
}

void _Super_GroupChat::preInitializeService()
{
    remoteObject()->setDestination(kServiceName);
}

std::shared_ptr<AsyncToken> _Super_GroupChat::loginChat(const AmfValue &email, const AmfValue &password,
                                                        const AmfValue &idGroup, const AmfValue &nickname,
                                                        const AmfValue &avatar)
{
    return callOperation(QStringLiteral("loginChat"), {email, password, idGroup, nickname, avatar});
}

std::shared_ptr<AsyncToken> _Super_GroupChat::chat(const AmfValue &email, const AmfValue &password,
                                                   const AmfValue &nickname, const AmfValue &avatar,
                                                   const AmfValue &text, const AmfValue &idGroup, const AmfValue &time)
{
    // The order differs from loginChat: idGroup is value 5 here, after the text, but value 2
    // there, and nickname and avatar move up to 2 and 3.
    return callOperation(QStringLiteral("chat"), {email, password, nickname, avatar, text, idGroup, time});
}

std::shared_ptr<AsyncToken> _Super_GroupChat::logout(const AmfValue &email, const AmfValue &password,
                                                     const AmfValue &idGroup)
{
    return callOperation(QStringLiteral("logout"), {email, password, idGroup});
}

// Takes the group's id as its one value, where loadChat puts email and password ahead of it.
std::shared_ptr<AsyncToken> _Super_GroupChat::loadALL(const AmfValue &idGroup)
{
    return callOperation(QStringLiteral("loadALL"), {idGroup});
}

std::shared_ptr<AsyncToken> _Super_GroupChat::loadChat(const AmfValue &email, const AmfValue &password,
                                                       const AmfValue &idGroup)
{
    return callOperation(QStringLiteral("loadChat"), {email, password, idGroup});
}
