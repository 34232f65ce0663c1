/*
 * Checks the group chat screen's conversation with its server, without drawing anything. A
 * loopback gateway records each call and answers from a table that a test can change between
 * calls. Opening the screen runs a fixed chain: load the profile, enter the chat, load the users,
 * then a first poll for users and lines, after which a timer repeats the poll. The tests follow
 * this chain through sending, failures and leaving, and compare call counts with a start
 * remembered per case, as the gateway keeps its record for the whole test.
 */
#include <gtest/gtest.h>

#include <QHash>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "fixtures/FakeServices.h"
#include "fixtures/LoopbackAmfGateway.h"
#include "platform/remoting/AmfObject.h"
#include "services/AnswerReader.h"
#include "services/records/GroupContext.h"
#include "utility/BuildConfig.h"
#include "utility/LocaleManager.h"
#include "utility/ProfileOBJ.h"
#include "views/GroupChatView.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"

using Answer = LoopbackAmfGateway::Answer;
using Type = AmfValue::Type;

namespace {

// Too large for a 32-bit integer yet held exactly by a double, so the clock's value must travel as
// a Double and still compare equal.
constexpr qint64 kNow = 1718000000123;
const QString kEmail = QStringLiteral("ann@example.org");
const QString kPassword = QStringLiteral("ann-pw");

AmfValue row(const QList<QPair<QString, AmfValue>> &fields)
{
    return AmfValue(AmfObject::dynamic(fields));
}

// The time is taken as an AmfValue and not as a number, so that a test can also send it as text.
AmfValue line(const QString &nick, const QString &text, const AmfValue &dlocal)
{
    return row({{"CNICK", nick}, {"CAVATAR", "av"}, {"CTEXT", text}, {"DLOCAL", dlocal}});
}

// The chat of one group against the scripted gateway: each operation's
// answer is set per test; every call is recorded with its wire types.
class GroupChatViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerScreens();
        ASSERT_TRUE(gateway.start());
        BuildConfig::setValue("SERVER_BASE", gateway.serverBase());
        ProfileOBJ::getInstance().setProfile(kEmail, kPassword);
        LocaleManager::getInstance().setInglese();
        // The clock is static and shared by all chat views, so TearDown takes it out again.
        GroupChatView::setClock([] { return kNow; });
        answers = {
            {"loadProfile", Answer::withResult(AmfValue::list({row({{"CNICK", "Ann"}, {"CAVATAR", "ann-avatar"}})}))},
            {"loginChat", Answer::withResult(true)},
            {"loadALL", Answer::withResult(AmfValue::list({row({{"CNICK", "Ann"}, {"CAVATAR", "ann-avatar"}})}))},
            {"loadChat", Answer::withResult(AmfValue::list({}))},
            {"chat", Answer::withResult(true)},
            {"logout", Answer::withResult(true)},
        };
        // A copy of the normal answers. Tests that run several cases restore it, so that a fault
        // set for one case does not reach the next.
        defaults = answers;
        // The table is looked up when a call arrives, so a test can change an answer while the
        // screen is open and the next call gets it.
        gateway.setScript([this](const LoopbackAmfGateway::Call &call) { return answers.value(call.operation); });
        context = std::make_shared<GroupContext>(row({{"IDGROUP", "7"}, {"CNOME", "Sailors"}}));
    }
    void TearDown() override { GroupChatView::setClock({}); }

    GroupChatView *open()
    {
        stack.push(QStringLiteral("GroupChatView"), context);
        auto *view = qobject_cast<GroupChatView *>(stack.current());
        // An ASSERT returns without a value and so cannot be used in a function that returns one.
        // A failed cast is reported here and the null pointer goes back to the caller.
        EXPECT_NE(view, nullptr);
        return view;
    }
    // Waits until that many calls arrived and the screen has none pending.
    bool settle(GroupChatView *view, int calls)
    {
        return QTest::qWaitFor([&] { return gateway.calls().size() >= calls && (!view || !view->calls()->busy()); },
                               10000);
    }
    QStringList operations() const
    {
        QStringList out;
        for (const auto &c : gateway.calls())
            out << c.operation;
        return out;
    }
    // Searches from the newest call backwards. If the operation never occurred the first call is
    // returned, so the caller's checks fail on its contents; at least one call must have been
    // recorded.
    const LoopbackAmfGateway::Call &last(const QString &operation) const
    {
        for (qsizetype i = gateway.calls().size() - 1; i >= 0; --i)
            if (gateway.calls()[i].operation == operation)
                return gateway.calls()[i];
        return gateway.calls().first();
    }
    // Leaves the chat for the board and waits for its logout.
    void leave()
    {
        const int calls = int(gateway.calls().size());
        stack.push(QStringLiteral("GroupBordView"), context);
        ASSERT_TRUE(settle(nullptr, calls + 1));
        ASSERT_EQ(gateway.calls().last().operation, "logout");
        answers = defaults;
    }
    int sounds() const { return int(fakes.sound->channels.size()); }
    QString text(const char *key) const { return LocaleManager::getInstance().getString(key); }

    FakeServices fakes;
    LoopbackAmfGateway gateway;
    QHash<QString, Answer> answers;
    QHash<QString, Answer> defaults;
    // Declared after the gateway and the fakes and therefore destroyed before them, so a screen
    // still open at the end of a test goes while its services exist.
    ScreenStack stack;
    GroupContextPtr context;
};

// Opening takes five calls, and their order matters: entering the chat needs the nickname and
// avatar that the profile answer brings. The group id comes in three forms to show which calls
// pass it on as it is and which turn it into a number.
TEST_F(GroupChatViewTest, OpeningEntersTheChatThenPollsAndKeepsPolling)
{
    struct Case {
        const char *name;
        AmfValue id;
        Type loginType;
        Type numberType;
    };
    const Case cases[] = {
        {"id as text", AmfValue("7"), Type::String, Type::Integer},
        {"id as integer", AmfValue::integer(7), Type::Integer, Type::Integer},
        {"id as text with blanks", AmfValue(" 7 "), Type::String, Type::Integer},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        context->setValue("IDGROUP", c.id);
        const int before = int(gateway.calls().size());
        GroupChatView *view = open();
        // The first call is already pending when open returns, but the chat does not count as open
        // until the chain has got through.
        EXPECT_TRUE(view->calls()->busy());
        EXPECT_FALSE(view->chatOpen());
        ASSERT_TRUE(settle(view, before + 5));
        const QList<LoopbackAmfGateway::Call> calls = gateway.calls().mid(before);
        ASSERT_EQ(calls.size(), 5);
        EXPECT_EQ(calls[0].destination, "GroupProfile");
        EXPECT_EQ(calls[0].operation, "loadProfile");
        EXPECT_EQ(calls[0].arguments, (QList<AmfValue>{kEmail, kPassword}));
        EXPECT_EQ(calls[1].operation, "loginChat");
        EXPECT_EQ(calls[1].arguments.mid(0, 2), (QList<AmfValue>{kEmail, kPassword}));
        // Entering the chat sends the id exactly as the context holds it, text with its blanks
        // included. The calls for users and lines send the integer, so " 7 " arrives there as 7.
        EXPECT_EQ(calls[1].arguments[2], c.id);
        EXPECT_EQ(calls[1].arguments[2].type(), c.loginType);
        EXPECT_EQ(calls[1].arguments.mid(3), (QList<AmfValue>{"Ann", "ann-avatar"}));
        // The opening's users list, then the first poll: users and lines.
        EXPECT_EQ(calls[2].operation, "loadALL");
        EXPECT_EQ(calls[3].operation, "loadALL");
        EXPECT_EQ(calls[4].operation, "loadChat");
        for (int i : {2, 3}) {
            ASSERT_EQ(calls[i].arguments.size(), 1);
            EXPECT_EQ(calls[i].arguments[0].type(), c.numberType);
            EXPECT_EQ(calls[i].arguments[0].toInteger(), 7);
        }
        EXPECT_EQ(calls[4].arguments.mid(0, 2), (QList<AmfValue>{kEmail, kPassword}));
        EXPECT_EQ(calls[4].arguments[2].type(), c.numberType);
        EXPECT_TRUE(view->chatOpen());
        EXPECT_FALSE(view->isFirstLoad());
        EXPECT_TRUE(view->myInterval().isActive());
        // In milliseconds, so the poll repeats every 30 seconds, far longer than a test should
        // wait. The handler is therefore called directly below.
        EXPECT_EQ(view->myInterval().interval(), 30000);
        ASSERT_EQ(view->userList().size(), 1);
        EXPECT_EQ(view->userList().at(0)->text("CNICK"), "Ann");
        EXPECT_EQ(view->profile()->text("CNICK"), "Ann");

        // The timer's handler: one more poll, users first.
        view->loadingChat();
        // The five opening calls plus the two of this poll.
        ASSERT_TRUE(settle(view, before + 7));
        EXPECT_EQ(operations().mid(before + 5), (QStringList{"loadALL", "loadChat"}));
        leave();
    }
}

// The steps build on one another: each answer is compared with what the one before left behind, so
// their order must not be changed.
TEST_F(GroupChatViewTest, EachAnswerReplacesTheListsAndANewNewestLineSounds)
{
    answers["loadChat"] = Answer::withResult(AmfValue::list({}));
    GroupChatView *view = open();
    ASSERT_TRUE(settle(view, 5));
    // The first answer of an opening sounds, even an empty one.
    EXPECT_EQ(sounds(), 1);

    struct Step {
        const char *name;
        QList<AmfValue> lines;
        bool sounds;
    };
    // The sound depends on the time of the last line, and a change further up is silent. The text
    // "2000" equals the number 2000. An empty answer sounds as long as no line has been seen, but
    // not once lines have been there and gone.
    const Step steps[] = {
        {"still empty", {}, true},
        {"a first line", {line("Bob", "hi", 1000.0)}, true},
        {"the same newest line", {line("Bob", "hi", 1000.0)}, false},
        {"a newer line", {line("Bob", "hi", 1000.0), line("Ann", "yo", 2000.0)}, true},
        {"an older line changed", {line("Bob", "edited", 1000.0), line("Ann", "yo", 2000.0)}, false},
        {"the newest time as text", {line("Bob", "hi", 1000.0), line("Ann", "yo", "2000")}, false},
        {"nothing left", {}, false},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        answers["loadChat"] = Answer::withResult(AmfValue::list(s.lines));
        const int before = sounds();
        const int calls = int(gateway.calls().size());
        view->loadingChat();
        ASSERT_TRUE(settle(view, calls + 2));
        EXPECT_EQ(sounds() - before, s.sounds ? 1 : 0);
        // The list has exactly the size of the answer, so old lines are replaced and not added to.
        ASSERT_EQ(view->chatList().size(), s.lines.size());
        if (!s.lines.isEmpty()) {
            EXPECT_EQ(view->chatList().at(0)->text("CTEXT"), AnswerReader::text(s.lines[0]["CTEXT"]));
        }
    }
}

// Sending empties the input at once, without waiting for the answer, and a poll follows so that
// the sender soon sees the line.
TEST_F(GroupChatViewTest, ALineGoesOutAsTypedWithTheClockAndAPollFollowsAtOnce)
{
    GroupChatView *view = open();
    ASSERT_TRUE(settle(view, 5));
    QSignalSpy done(view, &GroupChatView::inputDone);

    // Blanks only: nothing goes out and the input keeps them.
    view->setInputText("   ");
    view->send();
    EXPECT_FALSE(view->calls()->busy());
    EXPECT_EQ(view->inputText(), "   ");

    // The blanks around the words must reach the server. They are ignored just for deciding
    // whether there is anything to send.
    view->setInputText("  fair winds  ");
    view->send();
    EXPECT_TRUE(view->sending());
    EXPECT_EQ(view->inputText(), "");
    // Already emitted once when send returns, and the blank line before did not emit it.
    EXPECT_EQ(done.size(), 1);
    // Five calls from opening, then the line and the two calls of the poll, makes eight.
    ASSERT_TRUE(settle(view, 8));
    EXPECT_EQ(operations().mid(5), (QStringList{"chat", "loadALL", "loadChat"}));
    const LoopbackAmfGateway::Call &chat = last("chat");
    EXPECT_EQ(chat.destination, "GroupChat");
    ASSERT_EQ(chat.arguments.size(), 7);
    EXPECT_EQ(chat.arguments.mid(0, 5), (QList<AmfValue>{kEmail, kPassword, "Ann", "ann-avatar", "  fair winds  "}));
    // The context holds the id as the text "7", but it goes out as an integer.
    EXPECT_EQ(chat.arguments[5], AmfValue::integer(7));
    EXPECT_EQ(chat.arguments[6].type(), Type::Double);
    EXPECT_EQ(chat.arguments[6].toDouble(), double(kNow));
    EXPECT_FALSE(view->sending());
    EXPECT_FALSE(view->alert()->isVisible());

    // A second tap while the line is under way sends no second one.
    answers["chat"] = Answer::withResult(true).after(300);
    view->setInputText("one");
    view->send();
    view->setInputText("two");
    view->send();
    // The refused text stays in the input, so the user can send it later.
    EXPECT_EQ(view->inputText(), "two");
    // Eight calls so far plus three for "one". The count of 2 below is the first line and this
    // one; "two" never went out.
    ASSERT_TRUE(settle(view, 11));
    EXPECT_EQ(operations().count("chat"), 2);
}

// A fault, an HTTP error, a false result and an unreadable body must all look the same to the
// user.
TEST_F(GroupChatViewTest, AFailedOrRefusedLineIsToldAndTheTextIsGone)
{
    struct Case {
        const char *name;
        Answer answer;
    };
    const Case cases[] = {
        {"server fault", Answer::withFault("Server.Error", "down")},
        {"HTTP error", Answer::withStatus(503)},
        {"refused", Answer::withResult(false)},
        {"not an answer", Answer::withBody("garbage")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        answers["chat"] = c.answer;
        const int before = int(gateway.calls().size());
        GroupChatView *view = open();
        ASSERT_TRUE(settle(view, before + 5));
        view->setInputText("hello");
        view->send();
        // Five for opening, one for the line and two for the poll: the poll follows a failed line
        // as well.
        ASSERT_TRUE(settle(view, before + 8));
        EXPECT_TRUE(view->alert()->isVisible());
        EXPECT_EQ(view->alert()->Title(), text(LocaleManager::GROUPCHATVIEW_GROUP));
        EXPECT_EQ(view->alert()->Message(), text(LocaleManager::GROUPCHATVIEW_CONNECTION));
        // The input was emptied when the line was sent and is not filled again after the failure.
        EXPECT_EQ(view->inputText(), "");
        EXPECT_FALSE(view->sending());
        leave();
    }
}

// A profile answer that is empty, not a list or null means that the user has no group profile. The
// chain stops after its first call and the message differs from the one for a failed connection.
TEST_F(GroupChatViewTest, WithoutAGroupProfileOnlyTheNeedMessageAndTheLogout)
{
    for (const AmfValue &answer : {AmfValue::list({}), AmfValue("no list"), AmfValue(nullptr)}) {
        SCOPED_TRACE(answer.debugText().toStdString());
        answers["loadProfile"] = Answer::withResult(answer);
        const int before = int(gateway.calls().size());
        GroupChatView *view = open();
        ASSERT_TRUE(settle(view, before + 1));
        // Gives a wrongly continued chain time to send its next call, which the exact comparison
        // below would then catch.
        QTest::qWait(50);
        EXPECT_EQ(operations().mid(before), QStringList{"loadProfile"});
        EXPECT_EQ(view->alert()->Message(), text(LocaleManager::GROUPCHATVIEW_NEED));
        EXPECT_EQ(view->alert()->Title(), text(LocaleManager::GROUPCHATVIEW_GROUP));
        EXPECT_FALSE(view->chatOpen());
        EXPECT_FALSE(view->myInterval().isActive());
        // Text is there but the chat is not open, so send must not start a call.
        view->setInputText("hello");
        view->send();
        EXPECT_FALSE(view->calls()->busy());

        view->backButton();
        // The second call of the case is the logout, sent on leaving even though the chat was
        // never entered. Null is passed because the screen has been left.
        ASSERT_TRUE(settle(nullptr, before + 2));
        EXPECT_EQ(gateway.calls()[before + 1].operation, "logout");
        EXPECT_EQ(gateway.calls()[before + 1].arguments, (QList<AmfValue>{kEmail, kPassword, AmfValue::integer(7)}));
    }
}

// Each case lists the calls that may go out up to the point where the chain stops. The timer must
// run only when the chat has opened, or a failed screen would go on polling.
TEST_F(GroupChatViewTest, OpeningFaultsAndOddAnswersStopThereAndAreTold)
{
    struct Case {
        const char *name;
        QString operation;
        Answer answer;
        QStringList sent;
        bool opens;
    };
    const Case cases[] = {
        {"profile fault", "loadProfile", Answer::withFault("Server.Error", "x"), {"loadProfile"}, false},
        {"profile HTTP error", "loadProfile", Answer::withStatus(500), {"loadProfile"}, false},
        {"entering fails", "loginChat", Answer::withFault("Server.Error", "x"), {"loadProfile", "loginChat"}, false},
        {"entering refused goes on",
         "loginChat",
         Answer::withResult(false),
         {"loadProfile", "loginChat", "loadALL", "loadALL", "loadChat"},
         true},
        {"users no list", "loadALL", Answer::withResult("x"), {"loadProfile", "loginChat", "loadALL"}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        answers[c.operation] = c.answer;
        const int before = int(gateway.calls().size());
        GroupChatView *view = open();
        ASSERT_TRUE(settle(view, before + int(c.sent.size())));
        QTest::qWait(50);
        EXPECT_EQ(operations().mid(before), c.sent);
        EXPECT_EQ(view->chatOpen(), c.opens);
        EXPECT_EQ(view->myInterval().isActive(), c.opens);
        EXPECT_FALSE(view->calls()->busy());
        EXPECT_EQ(view->alert()->isVisible(), !c.opens);
        if (!c.opens) {
            EXPECT_EQ(view->alert()->Message(), text(LocaleManager::GROUPCHATVIEW_CONNECTION));
        }
        // Logs out after a failed opening too, and restores the answers for the next case.
        leave();
    }
}

// Once the chat is open, a failure is treated as passing: the user is told, but the lists and the
// timer stay as they are.
TEST_F(GroupChatViewTest, AFailedPollKeepsTheListsAndTheNextOneTriesAgain)
{
    answers["loadChat"] = Answer::withResult(AmfValue::list({line("Bob", "hi", 1000.0)}));
    GroupChatView *view = open();
    ASSERT_TRUE(settle(view, 5));
    ASSERT_EQ(view->chatList().size(), 1);
    const int soundsBefore = sounds();

    for (const Answer &bad : {Answer::withFault("Server.Error", "x"), Answer::withResult(AmfValue("x"))}) {
        answers["loadALL"] = bad;
        // Both answers are bad, yet two calls are still expected, so a failed users call does not
        // keep the lines from being asked for.
        answers["loadChat"] = bad;
        const int calls = int(gateway.calls().size());
        view->loadingChat();
        ASSERT_TRUE(settle(view, calls + 2));
        EXPECT_EQ(view->chatList().size(), 1);
        EXPECT_EQ(view->userList().size(), 1);
        EXPECT_EQ(view->alert()->Message(), text(LocaleManager::GROUPCHATVIEW_CONNECTION));
        EXPECT_TRUE(view->myInterval().isActive());
    }
    EXPECT_EQ(sounds(), soundsBefore);

    answers["loadALL"] = Answer::withResult(AmfValue::list({}));
    // The new line's time, 3, is smaller than the 1000 before it, and it still sounds. The test is
    // whether the last line's time differs, not whether it is later.
    answers["loadChat"] = Answer::withResult(AmfValue::list({line("Bob", "hi", 1000.0), line("Cy", "new", 3.0)}));
    const int calls = int(gateway.calls().size());
    view->loadingChat();
    ASSERT_TRUE(settle(view, calls + 2));
    EXPECT_EQ(view->chatList().size(), 2);
    // An empty list is a valid answer and clears the users, unlike the failed answers above, which
    // kept them.
    EXPECT_EQ(view->userList().size(), 0);
    EXPECT_EQ(sounds(), soundsBefore + 1);
}

// A reply may come in after the screen has been left. It must neither fill lists nor make a sound,
// and the logout must be the last call sent.
TEST_F(GroupChatViewTest, LeavingLogsOutStopsThePollAndLateAnswersRunNothing)
{
    struct Case {
        const char *name;
        std::function<void(GroupChatView *)> leave;
        QString next;
    };
    const Case cases[] = {
        {"back button", [](GroupChatView *v) { v->backButton(); }, "GroupBordView"},
        {"quick menu", [](GroupChatView *v) { v->push("MenuView"); }, "MenuView"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        answers["loadChat"] = Answer::withResult(AmfValue::list({}));
        const int before = int(gateway.calls().size());
        // A QPointer turns null when its object is deleted, which lets the test see that the
        // screen was really destroyed.
        QPointer<GroupChatView> view = open();
        ASSERT_TRUE(settle(view, before + 5));
        const int soundsBefore = sounds();

        // A poll is under way when the screen goes.
        answers["loadChat"] = Answer::withResult(AmfValue::list({line("Bob", "late", 5.0)})).after(300);
        view->loadingChat();
        // Waits just until the two calls have arrived. Using settle would also wait for the
        // delayed answer, and then no poll would be under way when the screen is left.
        ASSERT_TRUE(QTest::qWaitFor([&] { return gateway.calls().size() >= before + 7; }, 10000));
        // The plain pointer is used right after leaving, while the object still exists: its
        // deletion is left to the event loop, which runs again in the waits below.
        GroupChatView *gone = view.data();
        c.leave(gone);
        EXPECT_EQ(stack.current()->screenName(), c.next);
        if (c.next == "GroupBordView") {
            EXPECT_EQ(stack.current()->data().get(), context.get());
        }
        EXPECT_FALSE(gone->myInterval().isActive());
        // Imitates a timer tick that comes after leaving. It must send nothing, and the exact list
        // of calls below would show it if it did.
        gone->loadingChat();
        ASSERT_TRUE(QTest::qWaitFor([&] { return operations().mid(before).contains("logout"); }, 10000));
        // Longer than the 300 ms by which the answer was held back, so the late lines have had
        // their chance to arrive before the checks.
        QTest::qWait(500);
        EXPECT_TRUE(view.isNull());
        // The first seven calls are the opening and the poll, so after them nothing but the logout
        // went out.
        EXPECT_EQ(operations().mid(before + 7), QStringList{"logout"});
        EXPECT_EQ(last("logout").arguments, (QList<AmfValue>{kEmail, kPassword, AmfValue::integer(7)}));
        EXPECT_EQ(sounds(), soundsBefore);
        answers = defaults;
    }
}

} // namespace
