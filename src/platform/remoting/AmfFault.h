#pragma once

#include <QString>

// A failed call as its responder receives it: a fault the server raised
// (its ErrorMessage) or one the client found on the way.
class AmfFault
{
public:
    // The client's own fault codes.
    static inline const QString kSendFailed = QStringLiteral("Client.Error.MessageSend");
    static inline const QString kHttpStatus = QStringLiteral("Channel.Call.Failed");
    static inline const QString kUnreadableReply = QStringLiteral("Client.Error.UnreadableReply");
    static inline const QString kTimeout = QStringLiteral("Client.Error.RequestTimeout");
    static inline const QString kEncoding = QStringLiteral("Client.Message.Encoding");
    static inline const QString kNoOperation = QStringLiteral("Client.Error.NoOperation");

    QString faultCode;
    QString faultString;
    QString faultDetail;
};
