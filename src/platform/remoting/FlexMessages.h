#pragma once

#include <QList>
#include <QString>

#include "platform/remoting/AmfFault.h"
#include "platform/remoting/AmfValue.h"

class AmfPacket;

// The messages of the remoting protocol: the client ping that opens the
// channel, the RemotingMessage of a call, and the reading of the
// AcknowledgeMessage or ErrorMessage that answers them.
class FlexMessages
{
public:
    static inline const QString kCommandMessage = QStringLiteral("flex.messaging.messages.CommandMessage");
    static inline const QString kRemotingMessage = QStringLiteral("flex.messaging.messages.RemotingMessage");
    static inline const QString kAcknowledgeMessage = QStringLiteral("flex.messaging.messages.AcknowledgeMessage");
    static inline const QString kErrorMessage = QStringLiteral("flex.messaging.messages.ErrorMessage");
    static inline const QString kDSId = QStringLiteral("DSId");
    static inline const QString kDSEndpoint = QStringLiteral("DSEndpoint");
    static constexpr int kClientPingOperation = 5;

    struct Reply {
        bool isFault = false;
        AmfValue body; // the result
        AmfValue headers; // the message headers (DSId of a ping's answer)
        AmfFault fault;
    };

    static AmfValue ping();
    static AmfValue remoting(const QString &destination, const QString &source, const QString &operation,
                             const QList<AmfValue> &arguments, const QString &dsId);
    // The packet of one request: the message as body "null" -> responseUri.
    static QByteArray requestPacket(const AmfValue &message, const QString &responseUri);
    // The answer to responseUri; raises AmfFormatError when there is none.
    static Reply readReply(const AmfPacket &packet, const QString &responseUri);
    // An acknowledgement (or error) correlated to a request, for gateways.
    static AmfValue acknowledge(const AmfValue &request, const AmfValue &body, const AmfValue &headers = AmfValue());
    static AmfValue error(const AmfValue &request, const AmfFault &fault);

private:
    static QString newMessageId();
};
