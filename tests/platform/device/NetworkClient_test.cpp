/*
 * Drives a network client against a loopback HTTP server whose handler is swapped between
 * requests, covering a normal answer, a silent server and an oversized body. The fixture starts
 * the server, and get() sends one request and runs the event loop until its reply finishes.
 * Replies hang on an owner object, so deleting the owner must end them.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTest>

#include "fixtures/LoopbackHttpServer.h"
#include "platform/device/NetworkClient.h"

namespace {
class NetworkClientTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(server.start()); }

    QNetworkReply *get(NetworkClient::Limits limits = {})
    {
        QNetworkReply *reply
            = NetworkClient::shared().get(QNetworkRequest(QUrl(server.baseUrl() + "/x")), &owner, limits);
        EXPECT_TRUE(QTest::qWaitFor([reply] { return reply->isFinished(); }, 10000));
        return reply;
    }

    LoopbackHttpServer server;
    QObject owner;
};
}

TEST_F(NetworkClientTest, NamesTheAppAndBoundsTimeAndSize)
{
    server.setHandler([](const auto &) {
        LoopbackHttpServer::Response r;
        r.body = "fine";
        return r;
    });
    QNetworkReply *ok = get();
    EXPECT_EQ(ok->error(), QNetworkReply::NoError);
    EXPECT_EQ(ok->readAll(), "fine");
    EXPECT_FALSE(NetworkClient::timedOut(ok) || NetworkClient::tooLarge(ok));
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_TRUE(server.requests()[0].headers.value("user-agent").startsWith("TidewiseCorvale/"));

    server.setHandler([](const auto &) {
        LoopbackHttpServer::Response r;
        r.noReply = true;
        return r;
    });
    NetworkClient::Limits quick;
    quick.timeoutMs = 200;
    QElapsedTimer clock;
    clock.start();
    QNetworkReply *silent = get(quick);
    EXPECT_TRUE(NetworkClient::timedOut(silent));
    EXPECT_NE(silent->error(), QNetworkReply::NoError);
    // Well under the 10 s that get() waits, so the end came from the 200 ms limit and not from the
    // wait.
    EXPECT_LT(clock.elapsed(), 5000);

    server.setHandler([](const auto &) {
        LoopbackHttpServer::Response r;
        r.body = QByteArray(200000, 'x');
        return r;
    });
    NetworkClient::Limits small;
    small.maxReplyBytes = 1000;
    QNetworkReply *large = get(small);
    EXPECT_TRUE(NetworkClient::tooLarge(large));
    // The two causes stay apart: a reply cut for its size does not also count as timed out.
    EXPECT_FALSE(NetworkClient::timedOut(large));
}

TEST_F(NetworkClientTest, ARequestEndsWithItsOwner)
{
    server.setHandler([](const auto &) {
        LoopbackHttpServer::Response r;
        r.noReply = true;
        return r;
    });
    auto *asker = new QObject;
    QPointer<QNetworkReply> reply = NetworkClient::shared().get(QNetworkRequest(QUrl(server.baseUrl() + "/x")), asker);
    // Waits until the server holds the request, so that the delete hits a call in flight.
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.requests().size() == 1; }, 5000));
    delete asker;
    // No event loop runs after the delete, so the reply must be gone at once, not by
    // deleteLater().
    EXPECT_TRUE(reply.isNull());
}
