/*
 * Runs the elevation panel through its poll cycle against a loopback HTTP server: the enter event
 * opens it and arms a timer, callDeep() sends the request, and the reply adds a sample to the
 * shared list, arms the next timer and, once two samples are there, attaches the chart. The tests
 * call callDeep() themselves in place of the timer's firing, so no real interval is waited out.
 * Speed, position and samples live in the ConstVar singleton, and the host and timeout in
 * BuildConfig, so the fixture sets them before each of its tests. Failed replies end the request
 * in the same way but add nothing.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QUrlQuery>
#include <cmath>

#include "components/GraphicsDeep.h"
#include "fixtures/FakeServices.h"
#include "fixtures/LoopbackHttpServer.h"
#include "utility/BuildConfig.h"
#include "utility/ConstVar.h"
#include "utility/SettingObj.h"

namespace {

using Response = LoopbackHttpServer::Response;

Response json(const QByteArray &body, int status = 200)
{
    Response r;
    r.status = status;
    r.contentType = "application/json";
    r.body = body;
    return r;
}

Response elevation(double metres)
{
    const QByteArray tail = ",\"resolution\":9.5}],\"status\":\"OK\"}";
    return json("{\"results\":[{\"elevation\":" + QByteArray::number(metres) + tail);
}

QList<double> samples()
{
    QList<double> out;
    for (const Elevation &e : ConstVar::getInstance().dataElevation())
        out << e.elevation;
    return out;
}

// The elevation service on loopback, the chart switched on, no fix yet and
// no samples; the panel's clock stands still at 5000 ms.
class GraphicsDeepTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        BuildConfig::setValue(QStringLiteral("ELEVATION_HOST"), server.baseUrl());
        BuildConfig::setValue(QStringLiteral("ELEVATION_TIMEOUT_MS"), QStringLiteral("300"));
        // The handler reads next when a request arrives, so a test picks a reply by assigning next
        // before it calls poll().
        server.setHandler([this](const LoopbackHttpServer::Request &) { return next; });
        SettingObj::getInstance().setElevationGrafico(1);
        ConstVar &state = ConstVar::getInstance();
        state.setMySpeed(std::nan(""));
        state.setMyLatitudine(ConstVar::myLatitudineConst);
        state.setMyLongitudine(ConstVar::myLongitudineConst);
        state.setDataElevation({});
        // With the clock fixed, due times are exact: 5000 plus the first wait of 1000 gives 6000.
        panel.clock = [] { return qint64(5000); };
    }

    // Fires the pending timer's handler and waits for the request's end.
    bool poll()
    {
        // The spy has to exist before callDeep(), or an end signalled early would be missed; 5000
        // ms leaves ample room over the 300 ms request timeout.
        QSignalSpy replied(&panel, &GraphicsDeep::replied);
        panel.callDeep();
        return replied.wait(5000);
    }

    FakeServices fakes;
    LoopbackHttpServer server;
    Response next = elevation(0);
    // Declared last and so destroyed first, while the server and the fakes still stand.
    GraphicsDeep panel;
};

} // namespace

TEST(GraphicsDeepWait, BySpeedAndSetting)
{
    // While the chart is on, the wait is 60000 divided by the speed, held between 10000 and 60000:
    // 5 gives 12000, 6 just reaches the lower bound, 100 stays on it, and 0.5 and 1 give 60000. An
    // unknown or negative speed takes 10000, and 0 takes 60000. With the chart off, both speeds
    // tried wait 60000.
    const struct {
        double speed;
        int grafico;
        int wait;
    } cases[] = {
        {std::nan(""), 1, 10000}, {0, 1, 60000},  {3, 1, 20000}, {0.5, 1, 60000}, {1, 1, 60000},
        {100, 1, 10000},          {-2, 1, 10000}, {6, 1, 10000}, {5, 1, 12000},   {3, 0, 60000},
        {std::nan(""), 0, 60000},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GraphicsDeep::waitMs(c.speed, c.grafico), c.wait) << c.speed << " grafico " << c.grafico;
}

TEST_F(GraphicsDeepTest, EventsStartAndStopThePoll)
{
    EXPECT_FALSE(panel.hasPendingTimer()) << "closed at creation";
    panel.dispatchEvent(GraphicsDeep::NAVIGATION_ENTER);
    EXPECT_TRUE(panel.isOpen());
    EXPECT_EQ(panel.pendingWaitMs(), 1000) << "the first request 1 s after the first start";
    EXPECT_EQ(panel.dueAtMs(), 6000);
    panel.dispatchEvent(GraphicsDeep::NAVIGATION_ENTER);
    EXPECT_TRUE(panel.hasPendingTimer());
    EXPECT_EQ(panel.pendingWaitMs(), 10000) << "one timer, rescheduled; the first is used up";
    panel.dispatchEvent(QStringLiteral("SOMETHING_ELSE"));
    EXPECT_TRUE(panel.hasPendingTimer());
    panel.dispatchEvent(GraphicsDeep::NAVIGATION_CLOSE);
    EXPECT_FALSE(panel.isOpen());
    EXPECT_FALSE(panel.hasPendingTimer());
    // Enter and close only arm and drop the timer; a request goes out through callDeep(), which
    // has not run yet.
    EXPECT_EQ(server.requests().size(), 0);

    // With the chart off an open panel wakes once a minute and asks nothing.
    SettingObj::getInstance().setElevationGrafico(0);
    panel.dispatchEvent(GraphicsDeep::NAVIGATION_ENTER);
    panel.callDeep();
    EXPECT_FALSE(panel.requestInFlight());
    EXPECT_EQ(panel.pendingWaitMs(), 60000);
    EXPECT_EQ(server.requests().size(), 0);
}

// The request for the own position, its reply, the bound of eleven samples
// and the chart attached from the second sample on.
TEST_F(GraphicsDeepTest, RequestReplyAndSamples)
{
    ConstVar &state = ConstVar::getInstance();
    panel.dispatchEvent(GraphicsDeep::NAVIGATION_ENTER);
    ASSERT_TRUE(poll()) << "no fix yet: the default position";
    ASSERT_EQ(server.requests().size(), 1);
    const LoopbackHttpServer::Request &first = server.requests().first();
    EXPECT_EQ(first.method, QByteArray("GET"));
    EXPECT_EQ(first.url.path(), QStringLiteral("/maps/api/elevation/json"));
    EXPECT_EQ(first.url.query(QUrl::FullyDecoded), QStringLiteral("locations=42.026599,11.835787&sensor=true"));
    EXPECT_TRUE(first.headers.value("user-agent").startsWith("TidewiseCorvale/"));
    EXPECT_EQ(samples(), QList<double>{0});
    EXPECT_FALSE(panel.chartAttached()) << "one sample is no chart";
    EXPECT_FALSE(panel.chartData().isValid());
    EXPECT_EQ(panel.pendingWaitMs(), 10000) << "speed unknown: 10 s after the reply";

    // The position is read afresh for the next request, so its query must carry these coordinates,
    // and speed 3 makes the following wait 60000 / 3 = 20000.
    state.setMyLatitudine(-33.25);
    state.setMyLongitudine(151.1);
    state.setMySpeed(3);
    QSignalSpy attached(&panel, &GraphicsDeep::chartAttachedChanged);
    QSignalSpy data(&panel, &GraphicsDeep::chartDataChanged);
    next = elevation(-41.5);
    ASSERT_TRUE(poll());
    EXPECT_EQ(server.requests().last().url.query(QUrl::FullyDecoded),
              QStringLiteral("locations=-33.25,151.1&sensor=true"));
    EXPECT_TRUE(panel.chartAttached());
    EXPECT_EQ(attached.count(), 1);
    EXPECT_EQ(panel.chartData().value<QList<Elevation>>().size(), 2);
    EXPECT_EQ(panel.pendingWaitMs(), 20000);

    // Two samples are there already, 0 and -41.5, and the loop adds ten. At i = 12 the list would
    // hold twelve, so the oldest, 0, drops out and eleven remain.
    for (int i = 3; i <= 12; ++i) {
        next = elevation(i);
        ASSERT_TRUE(poll()) << i;
    }
    EXPECT_EQ(samples(), (QList<double>{-41.5, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})) << "the twelfth removed the first";
    EXPECT_GE(data.count(), 11) << "the attached chart follows every change";
    EXPECT_EQ(panel.chartData().value<QList<Elevation>>().size(), 11);

    // A new panel shows no chart until its own first reply.
    GraphicsDeep another;
    EXPECT_FALSE(another.chartAttached());
}

TEST_F(GraphicsDeepTest, FailuresAddNothingAndThePollGoesOn)
{
    Response cut = elevation(7);
    cut.closeEarly = true;
    Response stalled;
    stalled.noReply = true;
    const struct {
        const char *name;
        Response reply;
    } cases[] = {
        {"an HTTP error", json("{\"results\":[{\"elevation\":5}]}", 500)},
        {"no JSON", json("<html>busy</html>")},
        {"an empty results list", json("{\"results\":[],\"status\":\"ZERO_RESULTS\"}")},
        {"no results list", json("{\"status\":\"OVER_QUERY_LIMIT\"}")},
        {"a result without a number", json("{\"results\":[{\"elevation\":\"high\"}]}")},
        {"a list, not an object", json("[1,2]")},
        {"a reply cut short", cut},
        {"a stalled request", stalled},
    };
    // Speed 5 gives 60000 / 5 = 12000, which differs from both the 10000 of an unknown speed and
    // the 60000 of a switched-off chart, so the wait checked below shows that the usual rule
    // applies after a failure.
    ConstVar::getInstance().setMySpeed(5);
    panel.dispatchEvent(GraphicsDeep::NAVIGATION_ENTER);
    for (const auto &c : cases) {
        next = c.reply;
        ASSERT_TRUE(poll()) << c.name;
        EXPECT_FALSE(panel.requestInFlight()) << c.name;
        EXPECT_TRUE(samples().isEmpty()) << c.name;
        EXPECT_TRUE(panel.hasPendingTimer()) << c.name;
        EXPECT_EQ(panel.pendingWaitMs(), 12000) << c.name << ": the usual interval";
    }
}

TEST_F(GraphicsDeepTest, OneRequestInFlightAndCloseDuringIt)
{
    // 200 ms stays under the 300 ms timeout, so the request succeeds, yet it is long enough for
    // the events below to arrive while it is in flight.
    next.delayMs = 200;
    panel.dispatchEvent(GraphicsDeep::NAVIGATION_ENTER);
    QSignalSpy replied(&panel, &GraphicsDeep::replied);
    panel.callDeep();
    EXPECT_TRUE(panel.requestInFlight());
    EXPECT_FALSE(panel.hasPendingTimer()) << "asking: no timer";
    // An enter during the request adds a timer, whose firing finds the request in flight.
    panel.dispatchEvent(GraphicsDeep::NAVIGATION_ENTER);
    EXPECT_TRUE(panel.hasPendingTimer());
    // Finds the request still running: it sends no second one and leaves a timer armed, as the
    // single request counted at the end confirms.
    panel.callDeep();
    EXPECT_TRUE(panel.hasPendingTimer());
    panel.dispatchEvent(GraphicsDeep::NAVIGATION_CLOSE);
    ASSERT_TRUE(replied.wait(5000));
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_EQ(samples(), QList<double>{0}) << "the reply still adds its sample";
    EXPECT_FALSE(panel.hasPendingTimer()) << "and schedules nothing";
}

TEST_F(GraphicsDeepTest, TapTogglesTheScale)
{
    EXPECT_DOUBLE_EQ(panel.panelScale(), 0.6);
    panel.tap();
    EXPECT_TRUE(panel.enlarged());
    EXPECT_DOUBLE_EQ(panel.panelScale(), 1);
    panel.tap();
    EXPECT_DOUBLE_EQ(panel.panelScale(), 0.6);
}
