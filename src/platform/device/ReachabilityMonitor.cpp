#include "platform/device/ReachabilityMonitor.h"

#include <QNetworkReply>

#include "platform/device/NetworkClient.h"

ReachabilityMonitor::ReachabilityMonitor(const QNetworkRequest &request, int timeoutMs, QObject *parent)
    : QObject(parent)
    , m_request(request)
    , m_timeoutMs(timeoutMs)
{
}

ReachabilityMonitor::~ReachabilityMonitor()
{
    if (m_reply)
        m_reply->abort();
}

void ReachabilityMonitor::start()
{
    NetworkClient::Limits limits;
    limits.timeoutMs = m_timeoutMs;
    m_reply = NetworkClient::shared().head(m_request, this, limits);
    connect(m_reply, &QNetworkReply::finished, this, &ReachabilityMonitor::finished);
}

void ReachabilityMonitor::finished()
{
    QNetworkReply *reply = m_reply;
    // Any answer of the web server means the network reaches it, also an
    // error status; no answer (refused, time-out, no route) means not.
    m_available = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() > 0;
    m_reported = true;
    reply->deleteLater();
    m_reply = nullptr;
    emit status(m_available);
}
