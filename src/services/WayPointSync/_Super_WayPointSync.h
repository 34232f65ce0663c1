#pragma once

#include <memory>

#include "platform/remoting/RemoteServiceWrapper.h"

class AsyncToken;

// The generated proxy of the remote service "WayPointSync": one method per server
// operation, arguments sent by position exactly as the caller hands them.
class _Super_WayPointSync : public RemoteServiceWrapper
{
    Q_OBJECT
public:
    static inline const QString kServiceName = QStringLiteral("WayPointSync");

    explicit _Super_WayPointSync(QObject *parent = nullptr);

    void preInitializeService() override;

    std::shared_ptr<AsyncToken> save(const AmfValue &email, const AmfValue &password, const AmfValue &documentText,
                                     const AmfValue &label, const AmfValue &count);
    std::shared_ptr<AsyncToken> loadALL(const AmfValue &email, const AmfValue &password);
    std::shared_ptr<AsyncToken> loadSearch(const AmfValue &email, const AmfValue &password, const AmfValue &searchText);
    std::shared_ptr<AsyncToken> FileSync(const AmfValue &email, const AmfValue &password, const AmfValue &idSync);
    std::shared_ptr<AsyncToken> deleteFileSync(const AmfValue &email, const AmfValue &password, const AmfValue &idSync);
};
