#pragma once

#include <memory>

#include "platform/remoting/RemoteServiceWrapper.h"

class AsyncToken;

// The generated proxy of the remote service "LocationFind": one method per server
// operation, arguments sent by position exactly as the caller hands them.
class _Super_LocationFind : public RemoteServiceWrapper
{
    Q_OBJECT
public:
    static inline const QString kServiceName = QStringLiteral("LocationFind");

    explicit _Super_LocationFind(QObject *parent = nullptr);

    void preInitializeService() override;

    std::shared_ptr<AsyncToken> getLocation();
};
