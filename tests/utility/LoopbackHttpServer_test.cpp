/*
 * Sends one real POST over the loopback connection and checks both ends: the handler sees method,
 * path and body, its answer reaches the client, and the server records the request with its query.
 */
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include "fixtures/LoopbackHttpServer.h"

// The fixture itself: later tests rely on it answering as scripted.
TEST(LoopbackHttpServerTest, AnswersScriptedRequests)
{
    LoopbackHttpServer server;
    ASSERT_TRUE(server.start());
    server.setHandler([](const LoopbackHttpServer::Request &req) {
        LoopbackHttpServer::Response r;
        r.contentType = "text/plain";
        r.body = req.method + " " + req.url.path().toUtf8() + " " + req.body;
        return r;
    });
    QNetworkAccessManager nam;
    QNetworkRequest request(QUrl(server.baseUrl() + "/a/b?x=1"));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "text/plain");
    QNetworkReply *reply = nam.post(request, QByteArray("hello"));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Bounds the wait: if no answer comes within five seconds the loop ends anyway, and the
    // isFinished check fails instead of the test hanging.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_TRUE(reply->isFinished());
    EXPECT_EQ(reply->readAll(), "POST /a/b hello");
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].url.query(), "x=1");
    reply->deleteLater();
}
