/*
 * Sends calls through a remoting client to a scripted gateway on the loopback interface and
 * watches how they are answered. The fixture scripts the gateway to return a call's first
 * argument, and watch() records a token's answer as an Outcome that the tests poll while the event
 * loop runs. The first call opens the channel with a ping, and later calls to that endpoint reuse
 * it, which is why the tests count pings as well as calls. Failures, local ones included, must
 * arrive as faults on the token after send() has returned.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <QPointer>
#include <QTest>

#include "fixtures/LoopbackAmfGateway.h"
#include "platform/remoting/AmfObject.h"
#include "platform/remoting/AsyncToken.h"
#include "platform/remoting/RemoteObject.h"
#include "services/ServiceEndpoint.h"

using Answer = LoopbackAmfGateway::Answer;

namespace {
// What became of one call. The answered flag tells a fault from a call still waiting, since ok is
// false in both.
struct Outcome {
    bool answered = false;
    bool ok = false;
    AmfValue value;
    AmfFault fault;
};

// Keeps a reference to out, so out must live until the token is answered.
void watch(const std::shared_ptr<AsyncToken> &token, Outcome &out)
{
    token->addResponder(
        [&out](const AmfValue &v) {
            out = Outcome{true, true, v, {}};
        },
        [&out](const AmfFault &f) {
            out = Outcome{true, false, {}, f};
        });
}

class RemoteObjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gateway.start());
        remote = new RemoteObject(&owner);
        // Only operations listed here can be sent; another name ends in kNoOperation.
        remote->setOperations({{"echo", RemoteObject::ResultType::Object}});
        remote->setSource("Echo");
        remote->setDestination("Echo");
        remote->setEndpoint(gateway.serverBase() + ServiceEndpoint::kGatewayPath);
        remote->setRequestTimeout(2000);
        // The answer is the call's own first argument, so each token can be
        // checked against its own call.
        gateway.setScript([](const LoopbackAmfGateway::Call &c) { return Answer::withResult(c.arguments.value(0)); });
    }

    // Sends one call and runs the event loop until it is answered. The 10 s wait is longer than
    // the 2 s request timeout, so a lost answer shows up as a fault before the wait gives up.
    Outcome call(const QList<AmfValue> &args = {"x"})
    {
        Outcome out;
        watch(remote->send("echo", args), out);
        EXPECT_TRUE(QTest::qWaitFor([&] { return out.answered; }, 10000));
        return out;
    }

    QObject owner;
    LoopbackAmfGateway gateway;
    // Owned by owner, but a test may delete it earlier, since a QObject leaves its parent when
    // destroyed.
    RemoteObject *remote = nullptr;
};
}

TEST_F(RemoteObjectTest, OpensTheChannelOnceAndCarriesItsId)
{
    const Outcome first = call({"12", AmfValue::integer(12), 3.25, true, nullptr});
    ASSERT_TRUE(first.ok) << first.fault.faultDetail.toStdString();
    // The text 12 comes back as text although the integer 12 was sent beside it.
    EXPECT_EQ(first.value, AmfValue("12"));
    EXPECT_TRUE(call().ok);

    EXPECT_EQ(gateway.pingCount(), 1);
    EXPECT_EQ(remote->dsId(), LoopbackAmfGateway::kDSId);
    ASSERT_EQ(gateway.calls().size(), 2);
    const auto &c = gateway.calls()[0];
    EXPECT_EQ(c.destination, "Echo");
    EXPECT_EQ(c.operation, "echo");
    const QList<AmfValue> expected{"12", AmfValue::integer(12), AmfValue::number(3.25), true, nullptr};
    EXPECT_EQ(c.arguments, expected);
    EXPECT_NE(gateway.calls()[0].message["messageId"], gateway.calls()[1].message["messageId"]);
    // A version-4 id in capitals, as the gateway's own messages carry.
    static const QRegularExpression idForm(
        QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}$"));
    EXPECT_TRUE(idForm.match(c.message["messageId"].toString()).hasMatch())
        << c.message["messageId"].toString().toStdString();
    EXPECT_TRUE(gateway.problems().isEmpty()) << gateway.problems().join("; ").toStdString();
}

TEST_F(RemoteObjectTest, EachOutstandingCallIsAnsweredToItsOwnToken)
{
    gateway.setScript([](const LoopbackAmfGateway::Call &c) {
        // The first call is answered last.
        return Answer::withResult(c.arguments.value(0)).after(c.arguments.value(0) == AmfValue("a") ? 300 : 0);
    });
    QList<AmfValue> announced;
    QObject::connect(remote, &RemoteObject::result, &owner,
                     [&](const std::shared_ptr<AsyncToken> &, const AmfValue &v) { announced.append(v); });
    Outcome a, b, c;
    // All three are sent before the event loop runs, so the channel is not open yet and they have
    // to queue.
    watch(remote->send("echo", {"a"}), a);
    watch(remote->send("echo", {"b"}), b);
    watch(remote->send("echo", {"c"}), c);
    ASSERT_TRUE(QTest::qWaitFor([&] { return a.answered && b.answered && c.answered; }, 10000));
    EXPECT_EQ(a.value, AmfValue("a"));
    EXPECT_EQ(b.value, AmfValue("b"));
    EXPECT_EQ(c.value, AmfValue("c"));
    EXPECT_EQ(announced.size(), 3);
    // The gateway holds a back for 300 ms, so its result is announced last although it was sent
    // first.
    EXPECT_EQ(announced.last(), AmfValue("a"));
    EXPECT_EQ(gateway.pingCount(), 1) << "calls made while the channel opens wait for it";
}

TEST_F(RemoteObjectTest, FailuresArriveAsFaults)
{
    struct Case {
        const char *name;
        Answer answer;
        QString faultCode;
    };
    const QList<Case> cases = {
        {"serverFault", Answer::withFault("Server.Processing", "no such group", "detail"), "Server.Processing"},
        {"http500", Answer::withStatus(500), AmfFault::kHttpStatus},
        {"truncatedBody", Answer::truncated(AmfValue::list({"row", "row2"})), AmfFault::kUnreadableReply},
        {"closedMidBody", Answer::closedEarly(QString(5000, 'x')), AmfFault::kSendFailed},
        {"garbage", Answer::withBody("<html><body>PHP Warning</body></html>"), AmfFault::kUnreadableReply},
        {"emptyBody", Answer::withBody(""), AmfFault::kUnreadableReply},
        {"timeOut", Answer::none(), AmfFault::kTimeout},
    };
    // Shortens the wait for the timeOut case, whose call never gets an answer.
    remote->setRequestTimeout(300);
    for (const Case &c : cases) {
        gateway.answerAll(c.answer);
        QList<AmfFault> announced;
        // Connected anew each round and cut at its end, because the lambda refers to this round's
        // announced list.
        const auto connection
            = QObject::connect(remote, &RemoteObject::fault, &owner,
                               [&](const std::shared_ptr<AsyncToken> &, const AmfFault &f) { announced.append(f); });
        const Outcome out = call();
        QObject::disconnect(connection);
        EXPECT_TRUE(out.answered && !out.ok) << c.name;
        EXPECT_EQ(out.fault.faultCode, c.faultCode) << c.name;
        EXPECT_EQ(announced.size(), 1) << c.name;
    }
    gateway.answerAll(Answer::withResult("fine"));
    EXPECT_EQ(call().value, AmfValue("fine")) << "the channel survives failed calls";
}

TEST_F(RemoteObjectTest, AFailedPingFaultsTheWaitingCallsAndIsRetried)
{
    gateway.setPingAnswer(Answer::withStatus(503));
    Outcome a, b;
    watch(remote->send("echo", {"a"}), a);
    watch(remote->send("echo", {"b"}), b);
    ASSERT_TRUE(QTest::qWaitFor([&] { return a.answered && b.answered; }, 10000));
    EXPECT_EQ(a.fault.faultCode, AmfFault::kHttpStatus);
    EXPECT_EQ(b.fault.faultCode, AmfFault::kHttpStatus);
    // The ping failed, so neither waiting call was put on the wire.
    EXPECT_TRUE(gateway.calls().isEmpty());

    gateway.setPingAnswer(Answer());
    EXPECT_TRUE(call().ok);
    // One failed ping served both waiting calls, and the next call caused the second.
    EXPECT_EQ(gateway.pingCount(), 2);
}

TEST_F(RemoteObjectTest, RefusedConnectionIsAFault)
{
    QString closedEndpoint;
    {
        // Starting a server and letting it go out of scope yields an address where nothing listens
        // any more.
        LoopbackHttpServer gone;
        ASSERT_TRUE(gone.start());
        closedEndpoint = gone.baseUrl() + ServiceEndpoint::kGatewayPath;
    }
    remote->setEndpoint(closedEndpoint);
    const Outcome out = call();
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.fault.faultCode, AmfFault::kSendFailed);
}

TEST_F(RemoteObjectTest, LocalFailuresStillArriveLater)
{
    // Responders attached after the call must still hear of the fault.
    const auto unknown = remote->send("nope", {});
    // Even a fault that needs no network is held back until the event loop runs, or a responder
    // added now would miss it.
    EXPECT_FALSE(unknown->isAnswered());
    Outcome out;
    watch(unknown, out);
    ASSERT_TRUE(QTest::qWaitFor([&] { return out.answered; }, 5000));
    EXPECT_EQ(out.fault.faultCode, AmfFault::kNoOperation);

    // The list is nested 101 deep, which the encoder refuses, so the call fails before it is sent.
    const Outcome tooDeep = call({[] {
        AmfValue v = AmfValue::list({});
        for (int i = 0; i < 100; ++i)
            v = AmfValue::list({v});
        return v;
    }()});
    EXPECT_EQ(tooDeep.fault.faultCode, AmfFault::kEncoding);
}

TEST_F(RemoteObjectTest, AResponderMayEndTheClient)
{
    gateway.answerAll(Answer::withResult(1).after(100));
    QPointer<RemoteObject> guard(remote);
    bool second = false;
    // Deletes the client from inside the delivery of its own answer, so the client must not touch
    // itself after calling a responder.
    remote->send("echo", {1})->addResponder([&](const AmfValue &) { delete remote; });
    // Either kind of answer sets second, so a fault sent on destruction would be noticed too.
    remote->send("echo", {2})
        ->addResponder([&](const AmfValue &) { second = true; }, [&](const AmfFault &) { second = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return guard.isNull(); }, 5000));
    // The second answer has been served by now; once a later call's answer is
    // in, it would have been delivered too.
    RemoteObject other;
    other.setOperations({{"echo", RemoteObject::ResultType::Object}});
    other.setEndpoint(gateway.serverBase() + ServiceEndpoint::kGatewayPath);
    bool later = false;
    other.send("echo", {3})->addResponder([&](const AmfValue &) { later = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return later; }, 5000));
    EXPECT_FALSE(second) << "a call of a destroyed client is dropped, not answered";
}

TEST_F(RemoteObjectTest, ProxiesOfOneEndpointShareOnePing)
{
    ASSERT_TRUE(call().ok);
    // A new proxy, as a screen visit makes one, goes straight to its call.
    auto *second = new RemoteObject(&owner);
    second->setOperations({{"echo", RemoteObject::ResultType::Object}});
    second->setSource("Echo");
    second->setDestination("Echo");
    second->setEndpoint(remote->endpoint());
    Outcome out;
    watch(second->send("echo", {"again"}), out);
    ASSERT_TRUE(QTest::qWaitFor([&] { return out.answered; }, 10000));
    EXPECT_EQ(out.value, AmfValue("again"));
    EXPECT_EQ(gateway.pingCount(), 1);
    // This proxy never pinged, so the id comes from the channel the first one opened.
    EXPECT_EQ(second->dsId(), LoopbackAmfGateway::kDSId);
}

TEST_F(RemoteObjectTest, AResponderWithAContextNeverRunsAfterIt)
{
    gateway.answerAll(Answer::withResult(1).after(100));
    auto *context = new QObject;
    bool ran = false;
    Outcome out;
    const auto token = remote->send("echo", {1});
    token->addResponder(
        context, [&](const AmfValue &) { ran = true; }, [&](const AmfFault &) { ran = true; });
    // Added to the same token without a context, this one tells when the answer is in; only then
    // does checking ran mean something.
    watch(token, out);
    delete context;
    ASSERT_TRUE(QTest::qWaitFor([&] { return out.answered; }, 5000));
    EXPECT_FALSE(ran);
}
