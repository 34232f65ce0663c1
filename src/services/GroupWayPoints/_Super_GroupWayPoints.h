#pragma once

#include <memory>

#include "platform/remoting/RemoteServiceWrapper.h"

class AsyncToken;

// The generated proxy of the remote service "GroupWayPoints": one method per server
// operation, arguments sent by position exactly as the caller hands them.
class _Super_GroupWayPoints : public RemoteServiceWrapper
{
    Q_OBJECT
public:
    static inline const QString kServiceName = QStringLiteral("GroupWayPoints");

    explicit _Super_GroupWayPoints(QObject *parent = nullptr);

    void preInitializeService() override;

    std::shared_ptr<AsyncToken> save(const AmfValue &email, const AmfValue &password, const AmfValue &name,
                                     const AmfValue &latitude, const AmfValue &longitude, const AmfValue &note,
                                     const AmfValue &idGroup, const AmfValue &idCategory, const AmfValue &idWayPoints);
    std::shared_ptr<AsyncToken> loadALL(const AmfValue &email, const AmfValue &password, const AmfValue &idCategory);
    std::shared_ptr<AsyncToken> deleteFileSync(const AmfValue &idWayPoints);
    std::shared_ptr<AsyncToken> loadSearch(const AmfValue &email, const AmfValue &password, const AmfValue &idCategory,
                                           const AmfValue &searchText);
};
