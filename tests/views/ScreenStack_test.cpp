/*
 * Checks how the screen stack makes, shows, leaves and destroys screens, and how data, keys and
 * orientation reach them. A probe screen writes its life events to a shared journal, which the
 * fixture empties before each test and which one test compares as an exact list. The fixture
 * registers the probe under two names, so the stack can build it by name. No event loop runs here,
 * so a screen that was left stays in memory until a test flushes the deferred deletions.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

#include "views/PlaceholderView.h"
#include "views/ScreenOrigin.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"

namespace {
// The list outlives the single test, so entries from one test would show up in the next if SetUp
// did not clear it.
QStringList &journal()
{
    static QStringList log;
    return log;
}

// Logs its life so the order of making, showing and leaving can be checked.
class ProbeScreen : public Screen
{
public:
    ProbeScreen()
    {
        journal().append(QStringLiteral("made"));
        // Nothing in this class stops the timer, left() included, so a timer found inactive after
        // a push was stopped by the stack or the base class.
        timer = new QTimer(this);
        timer->setInterval(1000);
    }
    ~ProbeScreen() override { journal().append(QStringLiteral("destroyed")); }
    QTimer *timer;
    // Sender for the listener opened in shown(); renaming it raises heard only while that listener
    // is open.
    QObject source;
    int heard = 0;
    int turns = 0;

protected:
    void shown() override
    {
        journal().append(QStringLiteral("shown ") + screenName());
        timer->start();
        listen(&source, &QObject::objectNameChanged, [this] { ++heard; });
    }
    void left() override { journal().append(QStringLiteral("left ") + screenName()); }
    void orientationChanged() override { ++turns; }
};

// A null receiver with this event type delivers the pending deleteLater() calls of all objects in
// this thread. Pointers to left screens dangle afterwards.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class ScreenStackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        journal().clear();
        ScreenRegistry::add<ProbeScreen>(QStringLiteral("A"));
        ScreenRegistry::add<ProbeScreen>(QStringLiteral("B"));
    }
    // Runs before the stack member is destroyed, so the names are already gone from the registry
    // when the stack goes.
    void TearDown() override
    {
        ScreenRegistry::remove(QStringLiteral("A"));
        ScreenRegistry::remove(QStringLiteral("B"));
    }
    ScreenStack stack;
};
}

TEST_F(ScreenStackTest, PushLeavesTheShownScreenBeforeMakingTheNextAndDestroysIt)
{
    stack.push(QStringLiteral("A"));
    auto *first = static_cast<ProbeScreen *>(stack.current());
    QPointer<Screen> guard(first);
    QTimer *timer = first->timer;
    ASSERT_TRUE(timer->isActive());

    stack.push(QStringLiteral("B"));
    // The first screen has been left but not yet deleted, so its timer and source can still be
    // used until flushDeletes().
    EXPECT_FALSE(timer->isActive());
    // "left A" comes before the second "made", so two screens are never shown at once; "destroyed"
    // is absent because deletion is still pending.
    EXPECT_EQ(journal(), (QStringList{"made", "shown A", "left A", "made", "shown B"}));
    first->source.setObjectName(QStringLiteral("changed")); // a listener of a left screen is closed
    EXPECT_EQ(first->heard, 0);

    flushDeletes();
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(stack.current()->screenName(), "B");
    EXPECT_EQ(stack.names(), (QStringList{"A", "B"}));
}

TEST_F(ScreenStackTest, BackMakesThePreviousEntryAnewWithTheSameDataObject)
{
    auto data = std::make_shared<QObject>();
    stack.push(QStringLiteral("A"), data);
    Screen *first = stack.current();
    stack.push(QStringLiteral("B"));

    // No flush happens before this call: the old A still holds its memory, so the new A cannot get
    // the same address and the pointer comparison below means something.
    ASSERT_TRUE(stack.back());
    EXPECT_NE(stack.current(), nullptr);
    EXPECT_EQ(stack.current()->screenName(), "A");
    EXPECT_EQ(stack.current()->dataObject(), data.get());
    EXPECT_EQ(stack.depth(), 1);
    flushDeletes();
    EXPECT_NE(stack.current(), first);
    EXPECT_FALSE(stack.back()); // nothing below the first entry
    EXPECT_EQ(stack.current()->screenName(), "A");
}

TEST_F(ScreenStackTest, DepthIsCappedKeepingTheNewestEntries)
{
    // Three pushes more than fit. With a cap of 10, i would run from 0 to 12 and the last push,
    // being even, would be "A".
    for (int i = 0; i < ScreenStack::MaxDepth + 3; ++i)
        stack.push(i % 2 ? QStringLiteral("B") : QStringLiteral("A"));
    EXPECT_EQ(stack.depth(), ScreenStack::MaxDepth);
    EXPECT_EQ(stack.names().last(), (ScreenStack::MaxDepth + 2) % 2 ? "B" : "A");
}

TEST_F(ScreenStackTest, UnknownNameShowsTheStandInWhoseBackLeadsToTheMenu)
{
    stack.push(QStringLiteral("HarbourView"));
    auto *standIn = qobject_cast<PlaceholderView *>(stack.current());
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(standIn->screenName(), "HarbourView");
    standIn->backToMenu();
    EXPECT_EQ(stack.current()->screenName(), "MenuView");
    EXPECT_EQ(stack.depth(), 2);
}

TEST_F(ScreenStackTest, BackKeyAndDesktopEscapePop)
{
    QObject window;
    stack.watchBackKey(&window, false);
    stack.push(QStringLiteral("A"));
    stack.push(QStringLiteral("B"));
    stack.push(QStringLiteral("A"));

    // Entries go from A, B, A to A, B with the back key, then to A with Escape. sendEvent()
    // delivers at once, so each result can be checked directly.
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Back, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &back);
    EXPECT_EQ(stack.current()->screenName(), "B");
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &escape);
    EXPECT_EQ(stack.current()->screenName(), "A");

    stack.push(QStringLiteral("B"));
    stack.watchBackKey(&window, true);
    EXPECT_FALSE(stack.handleKey(escape)); // Escape is no back key on Android
    EXPECT_EQ(stack.current()->screenName(), "B");
}

TEST_F(ScreenStackTest, OrientationReachesTheShownScreenAndTheNextOne)
{
    stack.push(QStringLiteral("A"));
    auto *shown = static_cast<ProbeScreen *>(stack.current());
    stack.setPortrait(false);
    EXPECT_FALSE(shown->portrait());
    EXPECT_EQ(shown->turns, 1);
    stack.push(QStringLiteral("B"));
    // The second screen was made after the turn, so it must get the orientation from the stack
    // without another setPortrait() call.
    EXPECT_FALSE(stack.current()->portrait());
}

TEST(ScreenData, TheReceiverGetsTheSameObjectAsItsOwnType)
{
    registerScreens();
    ScreenStack stack;
    auto origin = std::make_shared<ScreenOrigin>(ScreenOrigin::Menu);
    stack.push(QStringLiteral("NotBuiltYet"), origin);
    EXPECT_EQ(stack.current()->dataAs<ScreenOrigin>(), origin);
    EXPECT_EQ(stack.current()->dataAs<PlaceholderView>(), nullptr) << "another type is none";
    // The entry below still has its data object; a push without data must not inherit it.
    stack.push(QStringLiteral("Other"));
    EXPECT_EQ(stack.current()->dataAs<ScreenOrigin>(), nullptr) << "no data is none";
}
