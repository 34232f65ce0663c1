/*
 * Decodes an AMF packet, answers its messages one by one and encodes the answers into one reply.
 * handle deals with the packet and its HTTP status, answer picks the path by the message's class
 * name, and remoting finds the service by destination and runs the operation. A failed call
 * becomes a fault message inside a reply of status 200, so the other messages of the packet still
 * get their answers; 400 and 500 are kept for packets that cannot be read or written as a whole.
 */
#include "Gateway.h"

#include <QElapsedTimer>
#include <QUuid>

#include "CallError.h"
#include "Limits.h"
#include "ServerLog.h"
#include "platform/remoting/AmfArray.h"
#include "platform/remoting/AmfFormatError.h"
#include "platform/remoting/AmfObject.h"
#include "platform/remoting/AmfPacket.h"
#include "platform/remoting/FlexMessages.h"
#include "services/AccountService.h"
#include "services/GroupChatService.h"
#include "services/GroupImageService.h"
#include "services/GroupProfileService.h"
#include "services/GroupService.h"
#include "services/GroupWayPointsCategoryService.h"
#include "services/GroupWayPointsService.h"
#include "services/ImageSyncService.h"
#include "services/LocationFindService.h"
#include "services/PortsWayPointsService.h"
#include "services/WayPointSyncService.h"

namespace {
AmfValue fault(const AmfValue &request, const QString &code, const QString &text)
{
    return FlexMessages::error(request, AmfFault{code, text, QString()});
}
}

Gateway::Gateway(ServerDatabase &db, ServerLog &log)
    : m_ctx(db)
    , m_log(log)
{
    // The services share m_ctx by reference, so it has to be built before them and outlive them.
    m_services.push_back(std::make_unique<WayPointSyncService>(m_ctx));
    m_services.push_back(std::make_unique<AccountService>(m_ctx));
    m_services.push_back(std::make_unique<LocationFindService>(m_ctx));
    m_services.push_back(std::make_unique<ImageSyncService>(m_ctx));
    m_services.push_back(std::make_unique<PortsWayPointsService>(m_ctx));
    m_services.push_back(std::make_unique<GroupService>(m_ctx));
    m_services.push_back(std::make_unique<GroupProfileService>(m_ctx));
    m_services.push_back(std::make_unique<GroupWayPointsCategoryService>(m_ctx));
    m_services.push_back(std::make_unique<GroupWayPointsService>(m_ctx));
    m_services.push_back(std::make_unique<GroupChatService>(m_ctx));
    m_services.push_back(std::make_unique<GroupImageService>(m_ctx));
    // The table borrows pointers that m_services owns. Names must differ, since a second insert
    // under the same name would replace the first service.
    for (const auto &s : m_services)
        m_byName.insert(s->name(), s.get());
}

// Defined here, where RemoteService is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
Gateway::~Gateway() = default;

int Gateway::operationCount() const
{
    int n = 0;
    for (const auto &s : m_services)
        n += s->operationCount();
    return n;
}

Gateway::Reply Gateway::handle(const QByteArray &request)
{
    Reply reply;
    AmfPacket in;
    try {
        in = AmfPacket::decode(request);
    } catch (const AmfFormatError &) {
        reply.status = 400;
        return reply;
    }
    // Each message may cost a password hash: a packet holds a bounded batch.
    if (in.bodies.size() > Limits::kMessagesPerPacket) {
        reply.status = 400;
        return reply;
    }
    AmfPacket out;
    for (const AmfPacket::Body &body : in.bodies) {
        // A Flex client sends each message as a one-element argument list.
        const auto args = body.value.array();
        // A list of exactly one element is unwrapped; any other body is taken as the message
        // itself, and answer then refuses it if it is of no known class.
        const AmfValue message = args && args->dense.size() == 1 ? args->dense[0] : body.value;
        bool isError = false;
        const AmfValue answer = this->answer(message, isError);
        // The client matches answers to calls by this target: a response name of "/1" becomes
        // "/1/onResult" or "/1/onStatus".
        out.bodies.append({body.response + (isError ? QStringLiteral("/onStatus") : QStringLiteral("/onResult")),
                           QStringLiteral("null"), answer});
    }
    // A packet without bodies leaves nothing to answer and counts as unreadable.
    if (out.bodies.isEmpty()) {
        reply.status = 400;
        return reply;
    }
    try {
        reply.body = out.encode();
    } catch (const AmfFormatError &) {
        // The body stays empty here, since the assignment did not happen.
        reply.status = 500;
    }
    return reply;
}

// Sets isError only on failure and never clears it, so the caller must pass it in as false.
AmfValue Gateway::answer(const AmfValue &message, bool &isError)
{
    const auto object = message.object();
    // A message that is no object gets an empty class name and falls through to the refusal at the
    // end.
    const QString className = object ? object->className : QString();
    if (className == FlexMessages::kCommandMessage) {
        // The ping, and any other command, opens the channel and names it.
        const auto headers
            = AmfObject::dynamic({{FlexMessages::kDSId, QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()}});
        return FlexMessages::acknowledge(message, nullptr, AmfValue(headers));
    }
    if (className == FlexMessages::kRemotingMessage)
        return remoting(message, isError);
    isError = true;
    m_log.line(QStringLiteral("refused: no remoting message"));
    return fault(message, CallError::kUnknown, QStringLiteral("Not a remoting message"));
}

AmfValue Gateway::remoting(const AmfValue &message, bool &isError)
{
    const QString destination = message[QStringLiteral("destination")].toString();
    const QString operation = message[QStringLiteral("operation")].toString();
    const auto arguments = message[QStringLiteral("body")].array();
    // Names go to the log only once they are known ones.
    RemoteService *service = m_byName.value(destination);
    // Begins as the destination and a dot, or "?." for an unknown one. The operation is added only
    // after the call has returned, so the log line of a fault shows the destination alone.
    QString what = service ? destination + QLatin1Char('.') : QStringLiteral("?.");
    QElapsedTimer clock;
    clock.start();
    try {
        if (!service)
            throw CallError(CallError::kUnknown, QStringLiteral("No such destination"));
        // A null or undefined body means a call without arguments; any other value that is no
        // array is refused.
        if (!arguments && !message[QStringLiteral("body")].isNull() && !message[QStringLiteral("body")].isUndefined())
            throw CallError(CallError::kBadArgument, QStringLiteral("The message body is no argument list"));
        const AmfValue result
            = service->call(operation, CallArguments(arguments ? arguments->dense : QList<AmfValue>()));
        what += operation;
        m_log.line(QStringLiteral("%1 ok %2 ms").arg(what).arg(clock.elapsed()));
        return FlexMessages::acknowledge(message, result);
    } catch (const CallError &e) {
        // CallError derives from std::runtime_error, so this handler must stand before the general
        // one. Its code and text go to the client as they are, so whoever throws one must word it
        // for the client.
        isError = true;
        m_log.line(QStringLiteral("%1 fault %2 %3 ms").arg(what, e.code()).arg(clock.elapsed()));
        return fault(message, e.code(), QString::fromStdString(e.what()));
    } catch (const std::exception &) {
        // The store's own message may quote the statement: it stays here.
        isError = true;
        m_log.line(QStringLiteral("%1 fault %2 %3 ms").arg(what, CallError::kProcessing).arg(clock.elapsed()));
        return fault(message, CallError::kProcessing, QStringLiteral("The server could not carry out the call"));
    }
}
