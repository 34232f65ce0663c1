#pragma once

#include <memory>

#include "platform/remoting/RemoteServiceWrapper.h"

class AsyncToken;

// The generated proxy of the remote service "GroupChat": one method per server
// operation, arguments sent by position exactly as the caller hands them.
class _Super_GroupChat : public RemoteServiceWrapper
{
    Q_OBJECT
public:
    static inline const QString kServiceName = QStringLiteral("GroupChat");

    explicit _Super_GroupChat(QObject *parent = nullptr);

    void preInitializeService() override;

    std::shared_ptr<AsyncToken> loginChat(const AmfValue &email, const AmfValue &password, const AmfValue &idGroup,
                                          const AmfValue &nickname, const AmfValue &avatar);
    std::shared_ptr<AsyncToken> chat(const AmfValue &email, const AmfValue &password, const AmfValue &nickname,
                                     const AmfValue &avatar, const AmfValue &text, const AmfValue &idGroup,
                                     const AmfValue &time);
    std::shared_ptr<AsyncToken> logout(const AmfValue &email, const AmfValue &password, const AmfValue &idGroup);
    std::shared_ptr<AsyncToken> loadALL(const AmfValue &idGroup);
    std::shared_ptr<AsyncToken> loadChat(const AmfValue &email, const AmfValue &password, const AmfValue &idGroup);
};
