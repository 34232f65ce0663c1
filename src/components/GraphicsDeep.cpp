/*
 * Samples the ground elevation at the current position and collects the values for a chart.
 * Opening the panel arms a single-shot timer, callDeep() sends a request when it fires, and
 * finished() stores the answer and arms the timer again while the panel is open. At most one
 * request is under way at a time. The samples live in ConstVar, so they outlast this object.
 */
#include "components/GraphicsDeep.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <QUrlQuery>
#include <cmath>

#include "platform/device/NetworkClient.h"
#include "utility/BuildConfig.h"
#include "utility/ConstVar.h"
#include "utility/NumberText.h"
#include "utility/SettingObj.h"
#include "views/AppServices.h"

GraphicsDeep::GraphicsDeep(QObject *parent)
    : QObject(parent)
    , clock([] { return QDateTime::currentMSecsSinceEpoch(); })
{
    // A child, so a screen that owns the panel stops its timer when it leaves.
    m_timer.setParent(this);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &GraphicsDeep::callDeep);
}

// The wait shrinks as speed grows: speed 2 gives half the longest wait, never less than the
// shortest. Speed 0 divides to infinity and is cut to the longest, while a negative speed ends at
// the shortest.
int GraphicsDeep::waitMs(double speed, int elevationGrafico)
{
    double p = LongestWaitMs / speed;
    // NaN passes both bounds and is caught last.
    if (p > LongestWaitMs)
        p = LongestWaitMs;
    else if (p < ShortestWaitMs)
        p = ShortestWaitMs;
    else if (std::isnan(p))
        p = ShortestWaitMs;
    if (elevationGrafico == 0)
        p = LongestWaitMs;
    return int(p);
}

void GraphicsDeep::dispatchEvent(const QString &type)
{
    if (type == NAVIGATION_ENTER) {
        m_open = true;
        startCall();
    } else if (type == NAVIGATION_CLOSE) {
        // Stops only the timer. A request already sent may still add its sample, but finished()
        // then starts no further round.
        m_open = false;
        m_timer.stop();
    }
}

void GraphicsDeep::startCall()
{
    int p = waitMs(ConstVar::getInstance().mySpeed(), SettingObj::getInstance().elevationGrafico());
    // The first round uses its own delay instead of one based on speed. The flag is not set again,
    // so reopening the panel uses the normal wait.
    if (m_firstCall) {
        p = FirstCallMs;
        m_firstCall = false;
    }
    m_dueAt = clock() + p;
    m_timer.start(p);
}

void GraphicsDeep::callDeep()
{
    // The pending timer is used up, also when a test fires it by hand.
    m_timer.stop();
    // With a request still under way, or the chart setting at 0, this round is skipped but the
    // timer is armed again, so sampling resumes by itself.
    if (m_inFlight || SettingObj::getInstance().elevationGrafico() == 0) {
        startCall();
        return;
    }
    m_inFlight = true;
    send();
}

void GraphicsDeep::send()
{
    const ConstVar &state = ConstVar::getInstance();
    QUrl url(BuildConfig::value(QStringLiteral("ELEVATION_HOST")) + QStringLiteral("/maps/api/elevation/json"));
    url.setQuery(QStringLiteral("locations=") + NumberText::toText(state.myLatitudine()) + QLatin1Char(',')
                 + NumberText::toText(state.myLongitudine()) + QStringLiteral("&sensor=true"));
    NetworkLimits limits;
    limits.timeoutMs = BuildConfig::intValue(QStringLiteral("ELEVATION_TIMEOUT_MS"), DefaultTimeoutMs);
    limits.maxReplyBytes = MaxReplyBytes;
    QNetworkReply *reply = AppServices::instance().network().get(QNetworkRequest(url), this, limits);
    m_reply = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finished(reply); });
}

void GraphicsDeep::finished(QNetworkReply *reply)
{
    reply->deleteLater();
    // Only the reply of the latest request counts; any other is just released.
    if (reply != m_reply)
        return;
    m_inFlight = false;
    // A time-out, a cut-off or an HTTP error is a failure: no sample.
    if (reply->error() == QNetworkReply::NoError) {
        const QJsonDocument doc = QJsonDocument::fromJson(reply->readAll());
        const QJsonArray results = doc.object().value(QStringLiteral("results")).toArray();
        const QJsonValue elevation
            = results.isEmpty() ? QJsonValue() : results.first().toObject().value(QStringLiteral("elevation"));
        // An empty result list or an elevation that is not a number adds nothing, and the next
        // round goes ahead as usual.
        if (elevation.isDouble())
            addSample(elevation.toDouble());
    }
    emit replied();
    if (m_open)
        startCall();
}

void GraphicsDeep::addSample(double elevation)
{
    ConstVar &state = ConstVar::getInstance();
    QList<Elevation> samples = state.dataElevation();
    Elevation sample;
    sample.elevation = elevation;
    samples.append(sample);
    // Drops the oldest samples first, so the list slides along with the latest stretch.
    while (samples.size() > MaxSamples)
        samples.removeFirst();
    state.setDataElevation(samples);
    // The chart waits for two samples, the fewest that make a line. This connection comes after
    // the list was stored, so the change just made is announced by hand below.
    if (!m_attached && samples.size() > 1) {
        m_attached = true;
        connect(&state, &ConstVar::dataElevationChanged, this, &GraphicsDeep::chartDataChanged);
        emit chartAttachedChanged();
        emit chartDataChanged();
    }
}

QVariant GraphicsDeep::chartData() const
{
    // Empty until the chart is attached, even if one sample is already stored.
    if (!m_attached)
        return {};
    return QVariant::fromValue(ConstVar::getInstance().dataElevation());
}

void GraphicsDeep::tap()
{
    m_enlarged = !m_enlarged;
    emit enlargedChanged();
}
