#pragma once

#include <memory>

#include "platform/remoting/RemoteServiceWrapper.h"

class AsyncToken;

// The generated proxy of the remote service "UserService": one method per server
// operation, arguments sent by position exactly as the caller hands them.
class _Super_UserService : public RemoteServiceWrapper
{
    Q_OBJECT
public:
    static inline const QString kServiceName = QStringLiteral("UserService");

    explicit _Super_UserService(QObject *parent = nullptr);

    void preInitializeService() override;

    std::shared_ptr<AsyncToken> login(const AmfValue &email, const AmfValue &password);
    std::shared_ptr<AsyncToken> createAccount(const AmfValue &email, const AmfValue &password);
    std::shared_ptr<AsyncToken> createAccountFacebook(const AmfValue &email, const AmfValue &birthday,
                                                      const AmfValue &user);
    std::shared_ptr<AsyncToken> deleteAccount(const AmfValue &email, const AmfValue &password);
    std::shared_ptr<AsyncToken> lostPassword(const AmfValue &email);
    std::shared_ptr<AsyncToken> changePassword(const AmfValue &email, const AmfValue &oldPassword,
                                               const AmfValue &newPassword);
};
