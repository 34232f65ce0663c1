/*
 * Sends GET, HEAD and POST requests through one path that settles the time-out, sets the
 * User-Agent, starts the request and ties the reply to its owner. Two watchers then live on the
 * reply: a single-shot timer and a check on download progress. Either one marks the reply with a
 * property before aborting it, and the static queries read that mark back, so a finished handler
 * can tell these aborts from other errors.
 */
#include "platform/device/NetworkClient.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSysInfo>
#include <QTimer>

#include "platform/device/NetworkAccess.h"

namespace {
// Names of the dynamic properties that carry the reason for an abort on the reply itself.
const char *const TimedOut = "networkClientTimedOut";
const char *const TooLarge = "networkClientTooLarge";
}

NetworkClient::NetworkClient(QNetworkAccessManager *manager, QObject *parent)
    : QObject(parent)
    , m_manager(manager)
{
}

NetworkClient &NetworkClient::shared()
{
    // Follows the shared manager, which is made again should the application
    // object come and go (tests).
    static QPointer<NetworkClient> client;
    QNetworkAccessManager *manager = NetworkAccess::manager();
    // The client is a child of its manager, so it dies with it and the QPointer turns null. The
    // comparison also catches a manager that was replaced while an older client still exists.
    if (!client || client->m_manager != manager)
        client = new NetworkClient(manager, manager);
    return *client;
}

QByteArray NetworkClient::userAgent()
{
    const QString version = QCoreApplication::applicationVersion().isEmpty() ? QStringLiteral(CORVALE_VERSION)
                                                                             : QCoreApplication::applicationVersion();
    // The system's name is read from a file each time it is asked for.
    static const QString system = QSysInfo::prettyProductName();
    // Both values go in with one arg call, so a percent sign inside the version is not taken for a
    // placeholder.
    return QStringLiteral("TidewiseCorvale/%1 (%2)").arg(version, system).toUtf8();
}

QNetworkReply *NetworkClient::get(const QNetworkRequest &request, QObject *owner, Limits limits)
{
    return send(Verb::Get, request, {}, owner, limits);
}

QNetworkReply *NetworkClient::head(const QNetworkRequest &request, QObject *owner, Limits limits)
{
    return send(Verb::Head, request, {}, owner, limits);
}

QNetworkReply *NetworkClient::post(const QNetworkRequest &request, const QByteArray &body, QObject *owner,
                                   Limits limits)
{
    return send(Verb::Post, request, body, owner, limits);
}

bool NetworkClient::timedOut(const QNetworkReply *reply)
{
    // A null reply counts as not timed out; a reply without the property reads as false.
    return reply && reply->property(TimedOut).toBool();
}

bool NetworkClient::tooLarge(const QNetworkReply *reply)
{
    return reply && reply->property(TooLarge).toBool();
}

QNetworkReply *NetworkClient::send(Verb verb, QNetworkRequest request, const QByteArray &body, QObject *owner,
                                   Limits limits)
{
    int timeoutMs = limits.timeoutMs;
    // Zero and negative limits both mean unset. With no limit and a request time-out of 10000 the
    // deadline is 10 s; with neither it is defaultTimeoutMs, 30 s. This must be read before the
    // request's own time-out is cleared below.
    if (timeoutMs <= 0)
        timeoutMs = request.transferTimeout() > 0 ? request.transferTimeout() : defaultTimeoutMs;
    // The deadline below bounds the whole exchange; Qt's own timer only
    // catches a stalled transfer, so it is left off.
    request.setTransferTimeout(0);
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent());

    QNetworkReply *reply = nullptr;
    switch (verb) {
    case Verb::Get:
        reply = m_manager->get(request);
        break;
    case Verb::Head:
        reply = m_manager->head(request);
        break;
    case Verb::Post:
        reply = m_manager->post(request, body);
        break;
    }
    // Without an owner the reply stays a child of the manager, and the caller has to delete it.
    if (owner)
        reply->setParent(owner);

    auto *deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    // The mark goes on before abort, because abort emits finished and handlers ask timedOut there.
    connect(deadline, &QTimer::timeout, reply, [reply] {
        if (reply->isFinished())
            return;
        reply->setProperty(TimedOut, true);
        reply->abort();
    });
    connect(reply, &QNetworkReply::finished, deadline, &QTimer::stop);
    deadline->start(timeoutMs);

    const qint64 maxBytes = limits.maxReplyBytes;
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply, maxBytes](qint64 received, qint64 total) {
        // The total is -1 while the length is unknown, so then only the received bytes count. A
        // reply that announces more than the bound is cut off at its first progress report; one of
        // exactly maxBytes passes.
        if (received <= maxBytes && total <= maxBytes)
            return;
        // Marked even when the reply has just finished: readers ask first.
        reply->setProperty(TooLarge, true);
        reply->abort();
    });
    return reply;
}
