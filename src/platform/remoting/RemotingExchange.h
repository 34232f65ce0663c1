#pragma once

#include <QByteArray>
#include <QString>

#include "platform/remoting/AmfFault.h"
#include "platform/remoting/AmfValue.h"

class QNetworkReply;
class QObject;

// One HTTP POST of an AMF packet and the reading of its answer, shared by
// the channel's ping and the clients' calls.
class RemotingExchange
{
public:
    struct Answer {
        bool ok = false;
        AmfValue body;
        AmfValue headers;
        AmfFault fault;
    };

    // Posted through the app's network client; the reply is the owner's child.
    static QNetworkReply *post(const QString &endpoint, const QByteArray &packet, QObject *owner, int timeoutMs);
    // A time-out, an HTTP error, a transport failure or an unreadable body is a fault.
    static Answer read(QNetworkReply *reply, const QString &responseUri, int timeoutMs);
};
