/*
 * Builds request and answer messages as sealed objects, packs a request, and picks its answer out
 * of a reply packet. The response URI links the two: requestPacket sends it as the body's
 * response, and readReply looks for a body whose target is that URI plus a suffix. The
 * acknowledgement and the error built here also carry the request's messageId as their
 * correlationId.
 */
#include "platform/remoting/FlexMessages.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QUuid>

#include "platform/remoting/AmfArray.h"
#include "platform/remoting/AmfFormatError.h"
#include "platform/remoting/AmfObject.h"
#include "platform/remoting/AmfPacket.h"

namespace {
// Makes every given member sealed and the object not dynamic, so the order of the list becomes the
// traits order.
std::shared_ptr<AmfObject> sealedObject(const QString &className, const QList<QPair<QString, AmfValue>> &members)
{
    auto o = std::make_shared<AmfObject>(className);
    o->isDynamic = false;
    o->sealedCount = int(members.size());
    o->members = members;
    return o;
}

// A missing field, or one that is not text, becomes an empty string. A message that is not an
// object therefore gives an entirely empty fault.
AmfFault faultOf(const AmfValue &message)
{
    AmfFault f;
    f.faultCode = message[QStringLiteral("faultCode")].toString();
    f.faultString = message[QStringLiteral("faultString")].toString();
    f.faultDetail = message[QStringLiteral("faultDetail")].toString();
    return f;
}
}

QString FlexMessages::newMessageId()
{
    // A version-4 id from the seeded generator: ids must be unique, not
    // secret, and a system draw per message costs a system call.
    quint32 words[4];
    QRandomGenerator::global()->fillRange(words);
    QByteArray bytes(reinterpret_cast<const char *>(words), sizeof words);
    // The high half of byte 6 is the version and the top two bits of byte 8 are the variant; the
    // other bits stay random. For example, AB in byte 6 becomes 4B, and FF in byte 8 becomes BF.
    bytes[6] = char((bytes[6] & 0x0F) | 0x40);
    bytes[8] = char((bytes[8] & 0x3F) | 0x80);
    return QUuid::fromRfc4122(bytes).toString(QUuid::WithoutBraces).toUpper();
}

AmfValue FlexMessages::ping()
{
    // The ping has no id to send yet, so it sends the text "nil". The DSId in the answer's headers
    // is the one to pass to remoting().
    const auto headers = AmfObject::dynamic({{QStringLiteral("DSMessagingVersion"), 1}, {kDSId, "nil"}});
    return sealedObject(kCommandMessage,
                        {{QStringLiteral("operation"), kClientPingOperation},
                         {QStringLiteral("correlationId"), ""},
                         {QStringLiteral("messageRefType"), nullptr},
                         {QStringLiteral("body"), AmfObject::dynamic({})},
                         {QStringLiteral("clientId"), nullptr},
                         {QStringLiteral("destination"), ""},
                         {QStringLiteral("headers"), headers},
                         {QStringLiteral("messageId"), newMessageId()},
                         {QStringLiteral("timestamp"), 0},
                         {QStringLiteral("timeToLive"), 0}});
}

AmfValue FlexMessages::remoting(const QString &destination, const QString &source, const QString &operation,
                                const QList<AmfValue> &arguments, const QString &dsId)
{
    // A channel made from an endpoint address has no id of its own.
    const auto headers = AmfObject::dynamic({{kDSId, dsId}, {kDSEndpoint, nullptr}});
    // Each call gets a new messageId, so two calls with the same arguments can still be told
    // apart. The current time in milliseconds is far beyond the 29-bit integer range and goes out
    // as a double, whereas the zero timeToLive goes out as an integer.
    return sealedObject(kRemotingMessage,
                        {{QStringLiteral("operation"), operation},
                         {QStringLiteral("source"), source},
                         {QStringLiteral("body"), AmfValue::list(arguments)},
                         {QStringLiteral("clientId"), nullptr},
                         {QStringLiteral("destination"), destination},
                         {QStringLiteral("headers"), headers},
                         {QStringLiteral("messageId"), newMessageId()},
                         {QStringLiteral("timestamp"), qint64(QDateTime::currentMSecsSinceEpoch())},
                         {QStringLiteral("timeToLive"), 0}});
}

QByteArray FlexMessages::requestPacket(const AmfValue &message, const QString &responseUri)
{
    AmfPacket packet;
    // The list around the message matters: it makes the packet encode a strict array with one AMF3
    // value, the argument list of a request, instead of a bare AMF3 object.
    packet.bodies.append(AmfPacket::Body{QStringLiteral("null"), responseUri, AmfValue::list({message})});
    return packet.encode();
}

FlexMessages::Reply FlexMessages::readReply(const AmfPacket &packet, const QString &responseUri)
{
    // For the URI "/1" the answer's target is "/1/onResult" or "/1/onStatus". The whole string
    // must match, so "/11/onResult" is not taken for it.
    const QString onResult = responseUri + QStringLiteral("/onResult");
    const QString onStatus = responseUri + QStringLiteral("/onStatus");
    const AmfPacket::Body *answer = nullptr;
    for (const auto &b : packet.bodies) {
        if (b.target == onResult || b.target == onStatus) {
            // Points into the caller's packet, which outlives this function's use of it. The first
            // matching body is taken, and later ones are not looked at.
            answer = &b;
            break;
        }
    }
    if (!answer)
        throw AmfFormatError("no answer to the request in the reply");

    Reply reply;
    const AmfValue &v = answer->value;
    const auto message = v.object();
    // Either sign is enough: the onStatus target, or an ErrorMessage even when it arrives under
    // onResult. The null check is needed because the value may be something other than an object.
    const bool isError = answer->target == onStatus || (message && message->className == kErrorMessage);
    if (isError) {
        reply.isFault = true;
        reply.fault = faultOf(v);
        // A fault always leaves here with a code, even when the status body had none or was not an
        // object.
        if (reply.fault.faultCode.isEmpty())
            reply.fault.faultCode = QStringLiteral("Server.Error");
        return reply;
    }
    // An object of another class also counts as an acknowledgement if it has both correlationId
    // and body. A result object that merely has a field named body is still returned whole.
    if (message
        && (message->className == kAcknowledgeMessage
            || (message->contains(QStringLiteral("correlationId")) && message->contains(QStringLiteral("body"))))) {
        // A field the message lacks comes back as undefined.
        reply.body = message->value(QStringLiteral("body"));
        reply.headers = message->value(QStringLiteral("headers"));
    } else {
        // A gateway may answer with the bare result.
        reply.body = v;
    }
    return reply;
}

// Headers that are not an object, such as the undefined default, are replaced by an empty dynamic
// object, so the message always carries a headers object. If the request has no messageId, the
// correlationId is undefined.
AmfValue FlexMessages::acknowledge(const AmfValue &request, const AmfValue &body, const AmfValue &headers)
{
    return sealedObject(kAcknowledgeMessage,
                        {{QStringLiteral("correlationId"), request[QStringLiteral("messageId")]},
                         {QStringLiteral("clientId"), newMessageId()},
                         {QStringLiteral("destination"), nullptr},
                         {QStringLiteral("body"), body},
                         {QStringLiteral("headers"), headers.isObject() ? headers : AmfValue(AmfObject::dynamic({}))},
                         {QStringLiteral("messageId"), newMessageId()},
                         {QStringLiteral("timestamp"), qint64(QDateTime::currentMSecsSinceEpoch())},
                         {QStringLiteral("timeToLive"), 0}});
}

// Uses the field names that faultOf reads, so readReply gives back the same three texts, except
// that an empty faultCode becomes "Server.Error".
AmfValue FlexMessages::error(const AmfValue &request, const AmfFault &fault)
{
    return sealedObject(kErrorMessage,
                        {{QStringLiteral("correlationId"), request[QStringLiteral("messageId")]},
                         {QStringLiteral("faultCode"), fault.faultCode},
                         {QStringLiteral("faultString"), fault.faultString},
                         {QStringLiteral("faultDetail"), fault.faultDetail},
                         {QStringLiteral("rootCause"), nullptr},
                         {QStringLiteral("extendedData"), nullptr},
                         {QStringLiteral("body"), nullptr},
                         {QStringLiteral("headers"), AmfObject::dynamic({})},
                         {QStringLiteral("messageId"), newMessageId()},
                         {QStringLiteral("timestamp"), qint64(QDateTime::currentMSecsSinceEpoch())},
                         {QStringLiteral("timeToLive"), 0}});
}
