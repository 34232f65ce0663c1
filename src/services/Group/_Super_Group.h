/*
 * Declares the calls that can be made on the remote service "Group", each returning a shared token
 * for an answer that comes later. A caller constructs the proxy, calls an operation and keeps
 * working with the token it gets back. The constructor does the setup, so no separate initialising
 * call is needed before the first operation. Parameters are all of type AmfValue, which means that
 * their order in these declarations is the one guide to a correct call.
 */
#pragma once

#include <memory>

#include "platform/remoting/RemoteServiceWrapper.h"

// A forward declaration is enough here because the token appears just inside a shared_ptr return
// type. Code that uses the token's members has to include AsyncToken.h itself.
class AsyncToken;

// The generated proxy of the remote service "Group": one method per server
// operation, arguments sent by position exactly as the caller hands them.
class _Super_Group : public RemoteServiceWrapper
{
    Q_OBJECT
public:
    // Being inline, this constant can be defined in the header and still be one object for the
    // whole program.
    static inline const QString kServiceName = QStringLiteral("Group");

    // The keyword explicit keeps a plain QObject pointer from turning into a proxy by implicit
    // conversion.
    explicit _Super_Group(QObject *parent = nullptr);

    // Runs during construction, where calls don't reach overrides in derived classes.
    void preInitializeService() override;

    std::shared_ptr<AsyncToken> createGroup(const AmfValue &email, const AmfValue &password, const AmfValue &name,
                                            const AmfValue &description, const AmfValue &groupPassword,
                                            const AmfValue &city, const AmfValue &state, const AmfValue &avatar,
                                            const AmfValue &type);
    std::shared_ptr<AsyncToken> loadALL();
    std::shared_ptr<AsyncToken> requestInvite(const AmfValue &email, const AmfValue &password, const AmfValue &idGroup);
    std::shared_ptr<AsyncToken> removeInvite(const AmfValue &email, const AmfValue &password, const AmfValue &idGroup);
    std::shared_ptr<AsyncToken> loadByKey(const AmfValue &email, const AmfValue &password, const AmfValue &idGroup);
    std::shared_ptr<AsyncToken> loadSearchGroup(const AmfValue &searchText);
    std::shared_ptr<AsyncToken> loadGroupFavorite(const AmfValue &email, const AmfValue &password);
    std::shared_ptr<AsyncToken> addFavoriteGroup(const AmfValue &email, const AmfValue &password,
                                                 const AmfValue &idGroup);
    std::shared_ptr<AsyncToken> removeFavoriteGroup(const AmfValue &email, const AmfValue &password,
                                                    const AmfValue &idGroup);
    std::shared_ptr<AsyncToken> loadRand();
    std::shared_ptr<AsyncToken> loadFull();
    // Has the parameter list of createGroup plus a final idGroup, which names the group to change.
    std::shared_ptr<AsyncToken> updateGroup(const AmfValue &email, const AmfValue &password, const AmfValue &name,
                                            const AmfValue &description, const AmfValue &groupPassword,
                                            const AmfValue &city, const AmfValue &state, const AmfValue &avatar,
                                            const AmfValue &type, const AmfValue &idGroup);
    std::shared_ptr<AsyncToken> loadMyGroup(const AmfValue &email, const AmfValue &password);
    std::shared_ptr<AsyncToken> deleteGroup(const AmfValue &email, const AmfValue &password, const AmfValue &idGroup);
    std::shared_ptr<AsyncToken> loadInvite(const AmfValue &email, const AmfValue &password, const AmfValue &idGroup);
    std::shared_ptr<AsyncToken> acceptInvite(const AmfValue &email, const AmfValue &password, const AmfValue &idGroup,
                                             const AmfValue &idInvite);
    std::shared_ptr<AsyncToken> disacceptInvite(const AmfValue &email, const AmfValue &password,
                                                const AmfValue &idGroup, const AmfValue &idInvite);
    std::shared_ptr<AsyncToken> blockUser(const AmfValue &email, const AmfValue &password, const AmfValue &idGroup,
                                          const AmfValue &idInvite);
    std::shared_ptr<AsyncToken> deBlockUser(const AmfValue &email, const AmfValue &password, const AmfValue &idGroup,
                                            const AmfValue &idInvite);
};
