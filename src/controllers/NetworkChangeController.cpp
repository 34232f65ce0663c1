/*
 * A probe is built from the configured address and time limit, and its report becomes one of two
 * signals. isTryConnect joins the two steps: set at the start and cleared by a report, it turns
 * away further starts in between.
 */
#include "controllers/NetworkChangeController.h"

#include "platform/device/ReachabilityMonitor.h"
#include "utility/BuildConfig.h"

namespace {
constexpr int defaultProbeTimeoutMs = 10000;
}

NetworkChangeController::NetworkChangeController() = default;

void NetworkChangeController::initialized()
{
    if (isTryConnect)
        return;
    isTryConnect = true;
    QNetworkRequest request(QUrl(BuildConfig::value(QStringLiteral("PROBE_URL"))));
    auto *probe = new ReachabilityMonitor(
        request, BuildConfig::intValue(QStringLiteral("PROBE_TIMEOUT_MS"), defaultProbeTimeoutMs), this);
    connect(probe, &ReachabilityMonitor::status, this, [this, probe] { report(probe); });
    ReachabilityMonitor *earlier = m_monitor;
    m_monitor = probe;
    // An earlier monitor that has reported is no longer needed for judging.
    if (earlier && earlier->hasReported())
        earlier->deleteLater();
    // Started after connecting, so that a report made at once is not missed.
    probe->start();
}

void NetworkChangeController::report(ReachabilityMonitor *from)
{
    isTryConnect = false;
    // Deleted later, since this runs within a signal of that very monitor.
    if (from != m_monitor)
        from->deleteLater();
    // Every report is judged by the monitor started last.
    if (m_monitor && m_monitor->available())
        emit MyConnected();
    else
        emit MyNotConnected();
}
