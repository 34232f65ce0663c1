/*
 * Posts AMF packets through the shared network client and turns a finished reply into an Answer.
 * read() sorts failures in a fixed order, from time-out and size over HTTP status to transport
 * error, and decodes the body only when none of them applies. Decoding errors are caught and
 * become faults as well, so callers handle one kind of result.
 */
#include "platform/remoting/RemotingExchange.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include "platform/device/NetworkClient.h"
#include "platform/remoting/AmfFormatError.h"
#include "platform/remoting/AmfPacket.h"
#include "platform/remoting/FlexMessages.h"

QNetworkReply *RemotingExchange::post(const QString &endpoint, const QByteArray &packet, QObject *owner, int timeoutMs)
{
    QNetworkRequest request{QUrl(endpoint)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-amf"));
    NetworkClient::Limits limits;
    limits.timeoutMs = timeoutMs;
    return NetworkClient::shared().post(request, packet, owner, limits);
}

RemotingExchange::Answer RemotingExchange::read(QNetworkReply *reply, const QString &responseUri, int timeoutMs)
{
    Answer answer;
    // Without an HTTP answer the attribute is missing and toInt() gives 0, which skips the status
    // check and leaves the case to error(). A 404 thus reports "HTTP: Status 404", a refused
    // connection the reply's error text.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Tested first, so that a reply which also carries a network error still gets the more exact
    // fault.
    if (NetworkClient::timedOut(reply)) {
        answer.fault = {AmfFault::kTimeout, QStringLiteral("Request timed out"),
                        QStringLiteral("No answer within %1 ms").arg(timeoutMs)};
    } else if (NetworkClient::tooLarge(reply)) {
        answer.fault = {AmfFault::kUnreadableReply, QStringLiteral("Unreadable reply"),
                        QStringLiteral("The answer is too large")};
    } else if (status != 0 && (status < 200 || status > 299)) {
        // Comes before the error() test because Qt sets an error for 4xx and 5xx too, and the
        // fault would then lose its status number.
        answer.fault
            = {AmfFault::kHttpStatus, QStringLiteral("Send failed"), QStringLiteral("HTTP: Status %1").arg(status)};
    } else if (reply->error() != QNetworkReply::NoError) {
        answer.fault = {AmfFault::kSendFailed, QStringLiteral("Send failed"), reply->errorString()};
    } else {
        try {
            const auto message = FlexMessages::readReply(AmfPacket::decode(reply->readAll()), responseUri);
            // A well-formed reply may itself carry a fault from the service; then ok is false and
            // its own fault is handed on.
            answer.ok = !message.isFault;
            answer.body = message.body;
            answer.headers = message.headers;
            answer.fault = message.fault;
        } catch (const AmfFormatError &e) {
            answer.fault
                = {AmfFault::kUnreadableReply, QStringLiteral("Unreadable reply"), QString::fromUtf8(e.what())};
        }
    }
    return answer;
}
