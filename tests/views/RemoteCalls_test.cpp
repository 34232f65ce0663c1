/*
 * Checks how RemoteCalls guards a screen's service calls: one running call for a key, busy until
 * the answer or fault, and no handler run once the screen is left or destroyed. The first three
 * tests send a real login through UserService to a loopback server that answers as scripted. The
 * last one hands over its own tokens and delivers the answers itself, which fixes the exact moment
 * they arrive.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <stdexcept>

#include "components/Alert.h"
#include "fixtures/FakeServices.h"
#include "fixtures/LoopbackAmfGateway.h"
#include "platform/remoting/AsyncToken.h"
#include "services/UserService/UserService.h"
#include "utility/BuildConfig.h"
#include "views/RemoteCalls.h"
#include "views/Screen.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"

using Answer = LoopbackAmfGateway::Answer;

namespace {
struct CallingScreen : Screen {
    RemoteCalls calls{this};
    UserService proxy{this};
    std::shared_ptr<AsyncToken> login() { return proxy.login(QStringLiteral("a@b.c"), QStringLiteral("pw")); }
};

struct Gateway {
    LoopbackAmfGateway server;
    // A gtest ASSERT cannot stand in a constructor, so a failed start is recorded and the test
    // runs on. Tests create the gateway before their screen, so the address is set before any
    // login.
    Gateway()
    {
        EXPECT_TRUE(server.start());
        BuildConfig::setValue("SERVER_BASE", server.serverBase());
    }
};
}

TEST(RemoteCalls, OneCallAKeyAndBusyUntilEveryWayItEnds)
{
    FakeServices fakes;
    Gateway gateway;
    struct Case {
        const char *name;
        Answer answer;
        bool isResult;
    };
    const Case cases[] = {
        {"result", Answer::withResult(AmfValue(true)), true},
        {"server fault", Answer::withFault("Server.Error", "no"), false},
        {"HTTP error", Answer::withStatus(500), false},
        {"broken body", Answer::withBody("not amf"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        gateway.server.answerAll(c.answer);
        CallingScreen screen;
        int results = 0, faults = 0;
        const auto onResult = [&](const AmfValue &) { ++results; };
        const auto onFault = [&](const AmfFault &) { ++faults; };
        ASSERT_TRUE(screen.calls.start(
            "login", [&] { return screen.login(); }, onResult, onFault));
        EXPECT_TRUE(screen.calls.busy());
        EXPECT_EQ(screen.calls.keys(), QStringList{"login"});
        // A second tap while the first runs starts nothing; another control may call.
        EXPECT_FALSE(screen.calls.start(
            "login", [&] { return screen.login(); }, onResult, onFault));
        // Shares the handlers with the first call, so the counts below add up both keys: two
        // results and no fault for "result", the reverse for the other cases. Had the refused
        // start gone out, the count would be 3.
        ASSERT_TRUE(screen.calls.start(
            "other", [&] { return screen.login(); }, onResult, onFault));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !screen.calls.busy(); }, 10000));
        EXPECT_EQ(results, c.isResult ? 2 : 0);
        EXPECT_EQ(faults, c.isResult ? 0 : 2);
    }
}

TEST(RemoteCalls, AHandlerMayCallAgainAndItsErrorsReachThePanel)
{
    FakeServices fakes;
    Gateway gateway;
    gateway.server.answerAll(Answer::withResult(AmfValue(true)));
    CallingScreen screen;
    int answers = 0;
    // A named std::function, because the handler passes itself to the next start. That start
    // reuses "login" and must succeed, so the key has to be free before the handler runs.
    std::function<void(const AmfValue &)> again = [&](const AmfValue &) {
        if (++answers == 1)
            EXPECT_TRUE(screen.calls.start("login", [&] { return screen.login(); }, again, {}));
        else
            throw std::runtime_error("handler failed");
    };
    ASSERT_TRUE(screen.calls.start("login", [&] { return screen.login(); }, again, {}));
    // The count reaches 2 just before the throw, so the wait also needs the call to have ended.
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers == 2 && !screen.calls.busy(); }, 10000));
    EXPECT_TRUE(screen.errorAlert()->isVisible());
}

TEST(RemoteCalls, AnAnswerAfterTheScreenHasGoneRunsNothing)
{
    FakeServices fakes;
    Gateway gateway;
    // The 200 ms delay leaves time to destroy the screen before the answer; the 400 ms wait below
    // outlasts it.
    gateway.server.answerAll(Answer::withResult(AmfValue(true)).after(200));
    bool ran = false;
    {
        CallingScreen screen;
        ASSERT_TRUE(screen.calls.start(
            "login", [&] { return screen.login(); }, [&](const AmfValue &) { ran = true; }, {}));
        // Without this wait the screen could go before its request reached the server, and the
        // test would pass with no answer ever due.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !gateway.server.calls().isEmpty(); }, 10000));
    }
    QTest::qWait(400);
    EXPECT_FALSE(ran);
}

// The stack deletes a left screen later: an answer in between runs nothing either.
TEST(RemoteCalls, AnAnswerToALeftScreenAwaitingDeletionRunsNothing)
{
    FakeServices fakes;
    ScreenRegistry::add<CallingScreen>(QStringLiteral("CallingScreen"));
    ScreenStack stack;
    stack.push(QStringLiteral("CallingScreen"));
    // QPointer turns null when the screen is deleted, which lets the test prove below that it
    // still exists.
    const QPointer<CallingScreen> screen = dynamic_cast<CallingScreen *>(stack.current());
    ASSERT_NE(screen, nullptr);
    auto answered = std::make_shared<AsyncToken>(QStringLiteral("login"));
    auto failed = std::make_shared<AsyncToken>(QStringLiteral("login"));
    int ran = 0;
    ASSERT_TRUE(screen->calls.start(
        "answered", [&] { return answered; }, [&](const AmfValue &) { ++ran; }, [&](const AmfFault &) { ++ran; }));
    ASSERT_TRUE(screen->calls.start(
        "failed", [&] { return failed; }, [&](const AmfValue &) { ++ran; }, [&](const AmfFault &) { ++ran; }));
    stack.push(QStringLiteral("CallingScreen"));
    ASSERT_FALSE(screen.isNull()) << "deleted later";
    // No event loop runs between the push and these deliveries, so the deferred deletion cannot
    // come first. Both calls must still end, leaving the screen idle.
    answered->deliverResult(AmfValue(true));
    failed->deliverFault(AmfFault{});
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(screen->calls.busy());
}
