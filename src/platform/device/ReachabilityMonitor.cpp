#include "platform/device/ReachabilityMonitor.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

ReachabilityMonitor::ReachabilityMonitor(QNetworkAccessManager *network, const QNetworkRequest &request,
                                         int timeoutMs, QObject *parent)
    : QObject(parent)
    , m_network(network)
    , m_request(request)
{
    m_request.setTransferTimeout(timeoutMs);
}

ReachabilityMonitor::~ReachabilityMonitor()
{
    if (m_reply)
        m_reply->abort();
}

void ReachabilityMonitor::start()
{
    m_reply = m_network->head(m_request);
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
