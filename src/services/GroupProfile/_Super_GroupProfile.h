#pragma once

#include <memory>

#include "platform/remoting/RemoteServiceWrapper.h"

class AsyncToken;

// The generated proxy of the remote service "GroupProfile": one method per server
// operation, arguments sent by position exactly as the caller hands them.
class _Super_GroupProfile : public RemoteServiceWrapper
{
    Q_OBJECT
public:
    static inline const QString kServiceName = QStringLiteral("GroupProfile");

    explicit _Super_GroupProfile(QObject *parent = nullptr);

    void preInitializeService() override;

    std::shared_ptr<AsyncToken> createUpdateGroupProfile(const AmfValue &email, const AmfValue &password,
                                                         const AmfValue &nickname, const AmfValue &city,
                                                         const AmfValue &state, const AmfValue &avatar);
    std::shared_ptr<AsyncToken> loadProfile(const AmfValue &email, const AmfValue &password);
};
