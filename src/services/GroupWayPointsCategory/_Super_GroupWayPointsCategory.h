#pragma once

#include <memory>

#include "platform/remoting/RemoteServiceWrapper.h"

class AsyncToken;

// The generated proxy of the remote service "GroupWayPointsCategory": one method per server
// operation, arguments sent by position exactly as the caller hands them.
class _Super_GroupWayPointsCategory : public RemoteServiceWrapper
{
    Q_OBJECT
public:
    static inline const QString kServiceName = QStringLiteral("GroupWayPointsCategory");

    explicit _Super_GroupWayPointsCategory(QObject *parent = nullptr);

    void preInitializeService() override;

    std::shared_ptr<AsyncToken> save(const AmfValue &email, const AmfValue &password, const AmfValue &name,
                                     const AmfValue &icon, const AmfValue &idGroup, const AmfValue &idCategory);
    std::shared_ptr<AsyncToken> updateElement(const AmfValue &arg0, const AmfValue &arg1, const AmfValue &arg2);
    std::shared_ptr<AsyncToken> loadALL(const AmfValue &idGroup);
    std::shared_ptr<AsyncToken> deleteFileSync(const AmfValue &email, const AmfValue &password,
                                               const AmfValue &idCategory);
};
