#pragma once

#include <memory>

#include "platform/remoting/RemoteServiceWrapper.h"

class AsyncToken;

// The generated proxy of the remote service "PortsWayPoints": one method per server
// operation, arguments sent by position exactly as the caller hands them.
class _Super_PortsWayPoints : public RemoteServiceWrapper
{
    Q_OBJECT
public:
    static inline const QString kServiceName = QStringLiteral("PortsWayPoints");

    explicit _Super_PortsWayPoints(QObject *parent = nullptr);

    void preInitializeService() override;

    std::shared_ptr<AsyncToken> loadDistance(const AmfValue &latitude, const AmfValue &longitude);
    std::shared_ptr<AsyncToken> loadSearch(const AmfValue &searchText);
    std::shared_ptr<AsyncToken> loadStateList();
    std::shared_ptr<AsyncToken> loadRegionList(const AmfValue &arg0);
    std::shared_ptr<AsyncToken> loadALL(const AmfValue &arg0, const AmfValue &arg1);
};
