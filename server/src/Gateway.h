#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <memory>
#include <vector>

#include "ServiceContext.h"
#include "platform/remoting/AmfValue.h"

class RemoteService;
class ServerLog;

// The remoting endpoint: reads an AMF packet, answers the channel ping with
// a DSId and every RemotingMessage with an AcknowledgeMessage carrying the
// operation's answer, or an ErrorMessage.
class Gateway
{
public:
    struct Reply {
        int status = 200; // 400 when the packet cannot be read at all
        QByteArray body;
    };

    Gateway(ServerDatabase &db, ServerLog &log);
    ~Gateway();

    Reply handle(const QByteArray &request);
    int operationCount() const;

private:
    AmfValue answer(const AmfValue &message, bool &isError);
    AmfValue remoting(const AmfValue &message, bool &isError);

    ServiceContext m_ctx;
    ServerLog &m_log;
    std::vector<std::unique_ptr<RemoteService>> m_services;
    QHash<QString, RemoteService *> m_byName;
};
