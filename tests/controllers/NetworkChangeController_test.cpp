/*
 * Checks the reachability probe: initialized() sends one request to the configured PROBE_URL and
 * later emits either MyConnected or MyNotConnected. The flag isTryConnect is true while a probe is
 * open, and calls made in that time start no second one. Tests point the settings at a loopback
 * server before calling, then wait on the signals.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include "controllers/NetworkChangeController.h"
#include "fixtures/LoopbackHttpServer.h"
#include "utility/BuildConfig.h"

namespace {
class NetworkChangeControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        BuildConfig::setValue(QStringLiteral("PROBE_URL"), server.baseUrl() + QStringLiteral("/"));
        // Longer than the 5000 ms the tests wait, so the time-out cannot end a probe unless a test
        // shortens it.
        BuildConfig::setValue(QStringLiteral("PROBE_TIMEOUT_MS"), QStringLiteral("10000"));
    }
    NetworkChangeController &controller = NetworkChangeController::getInstance();
    // The controller is a singleton that outlives each test, but the spies are new, so their
    // counts start at zero.
    QSignalSpy connected{&controller, &NetworkChangeController::MyConnected};
    QSignalSpy notConnected{&controller, &NetworkChangeController::MyNotConnected};
    LoopbackHttpServer server;
};
}

TEST_F(NetworkChangeControllerTest, TwoCallsBeforeTheAnswerMakeOneHeadProbeAndOneEvent)
{
    server.setHandler([](const auto &) { return LoopbackHttpServer::Response{}; });
    controller.initialized();
    controller.initialized();
    EXPECT_TRUE(controller.isTryConnect);
    ASSERT_TRUE(connected.wait(5000));
    EXPECT_EQ(connected.size(), 1);
    EXPECT_EQ(notConnected.size(), 0);
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests().first().method, "HEAD");
    EXPECT_TRUE(server.requests().first().headers.value("user-agent").startsWith("TidewiseCorvale/"))
        << "the probe goes through the app's network client";
    EXPECT_FALSE(controller.isTryConnect);

    // An error status still comes from a reachable site; the next call probes anew.
    server.setHandler([](const auto &) {
        LoopbackHttpServer::Response r;
        r.status = 503;
        return r;
    });
    controller.initialized();
    ASSERT_TRUE(connected.wait(5000));
    EXPECT_EQ(server.requests().size(), 2);
    // Answers come in order: had the first two calls made a second event, it would be in by now.
    EXPECT_EQ(connected.size(), 2);
    EXPECT_EQ(notConnected.size(), 0);
}

TEST_F(NetworkChangeControllerTest, AnUnreachableSiteOrATimeOutReportsNotConnected)
{
    // Listening and closing again yields a local port that was free a moment ago, so a connection
    // to it is refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QString refused = QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort());
    closed.close();
    BuildConfig::setValue(QStringLiteral("PROBE_URL"), refused);
    controller.initialized();
    ASSERT_TRUE(notConnected.wait(5000));

    BuildConfig::setValue(QStringLiteral("PROBE_URL"), server.baseUrl() + QStringLiteral("/"));
    // Well inside the 5000 ms wait below, so the silent server leads to a time-out in time.
    BuildConfig::setValue(QStringLiteral("PROBE_TIMEOUT_MS"), QStringLiteral("300"));
    server.setHandler([](const auto &) {
        LoopbackHttpServer::Response r;
        r.noReply = true;
        return r;
    });
    controller.initialized();
    ASSERT_TRUE(notConnected.wait(5000));
    // One from the refused connection and one from the time-out.
    EXPECT_EQ(notConnected.size(), 2);
    EXPECT_EQ(connected.size(), 0);
    EXPECT_FALSE(controller.isTryConnect);
}
