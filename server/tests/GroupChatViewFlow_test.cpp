// The live chat screen against the stand-in: two members of one group, one
// through the screen, the other through the proxies.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include "StandInServerTest.h"
#include "fixtures/FakeServices.h"
#include "platform/remoting/AsyncToken.h"
#include "services/AnswerReader.h"
#include "services/Group/Group.h"
#include "services/GroupChat/GroupChat.h"
#include "services/GroupProfile/GroupProfile.h"
#include "services/UserService/UserService.h"
#include "services/records/GroupContext.h"
#include "utility/ImageUtility.h"
#include "utility/ProfileOBJ.h"
#include "views/GroupChatView.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"

namespace {
const QString kAnn = QStringLiteral("ann@example.org");
const QString kAnnPw = QStringLiteral("ann-Pass-1");
const QString kBob = QStringLiteral("bob@example.org");
const QString kBobPw = QStringLiteral("bob-Pass-2");
// Too large for a 32-bit integer but exact as a double, the form in which it is sent and compared
// below.
constexpr qint64 kAnnClock = 1718000000123;

// One plain colour per person or group. The same colour gives the same string again, so the checks
// can call this anew instead of keeping the string.
QString avatar(QColor colour)
{
    QImage image(50, 50, QImage::Format_ARGB32);
    image.fill(colour);
    return ImageUtility::getInstance().convertImageToString(image);
}

// Collects one column in row order, so that a whole list can be compared in one step.
QStringList field(const QList<AmfValue> &rows, const QString &name)
{
    QStringList out;
    for (const AmfValue &row : rows)
        out << AnswerReader::text(row[name]);
    return out;
}
}

using GroupChatViewFlowTest = StandInServerTest;

// Ann acts only through the screen once it is open, and Bob only through the bob proxy. Each step
// is done on one side and checked on the other, so it has to pass through the server.
TEST_F(GroupChatViewFlowTest, TwoMembersChatThroughTheScreenAndTheProxies)
{
    // Takes the place of the device services; its sound channels are counted later to detect the
    // notice for a new line.
    FakeServices fakes;
    registerScreens();
    // The clock is static and would outlast this test, so the last line clears it again.
    GroupChatView::setClock([] { return kAnnClock; });

    // Ann owns a public group and Bob joins it; both have a group profile.
    UserService users(&owner);
    CALL(users, createAccount, kAnn, kAnnPw);
    CALL(users, createAccount, kBob, kBobPw);
    Group groups(&owner);
    ASSERT_TRUE(AnswerReader::flag(
        CALL(groups, createGroup, kAnn, kAnnPw, "Sailors", "Open to all", "", "Roma", "Italia", avatar(Qt::blue), 1)));
    const QList<AmfValue> all = AnswerReader::rows(CALL(groups, loadALL));
    ASSERT_EQ(all.size(), 1);
    auto context = std::make_shared<GroupContext>(all[0]);
    const AmfValue id = context->IDGROUP();
    // Bob's later loadChat, chat and loadALL calls take the id in this form; the calls before the
    // screen opens take it as the list gave it.
    const AmfValue idNumber = GroupChatView::groupNumber(id);
    // The answer is the role: a group of type 1 is joined at once, with no request left pending.
    ASSERT_EQ(CALL(groups, requestInvite, kBob, kBobPw, id), AmfValue("USER"));
    GroupProfile profiles(&owner);
    ASSERT_TRUE(AnswerReader::flag(
        CALL(profiles, createUpdateGroupProfile, kAnn, kAnnPw, "Ann", "Roma", "Italia", avatar(Qt::red))));
    ASSERT_TRUE(AnswerReader::flag(
        CALL(profiles, createUpdateGroupProfile, kBob, kBobPw, "Bobby", "Napoli", "Italia", avatar(Qt::green))));
    GroupChat bob(&owner);
    // Bob enters first, so Ann's screen must find him present as soon as it opens.
    ASSERT_TRUE(AnswerReader::flag(CALL(bob, loginChat, kBob, kBobPw, id, "Bobby", avatar(Qt::green))));

    // Ann opens the chat from the board.
    ProfileOBJ::getInstance().setProfile(kAnn, kAnnPw);
    ScreenStack stack;
    stack.push(QStringLiteral("GroupChatView"), context);
    auto *view = qobject_cast<GroupChatView *>(stack.current());
    ASSERT_NE(view, nullptr);
    // An open chat alone isn't enough: the lists checked next are filled by calls that may still
    // be running.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->chatOpen() && !view->calls()->busy(); }, 10000));
    QStringList present;
    for (const auto &user : view->userList())
        present << user->text("CNICK");
    // Sorted because the order in which members are listed isn't under test.
    present.sort();
    EXPECT_EQ(present, (QStringList{"Ann", "Bobby"}));
    EXPECT_EQ(view->chatList().size(), 0);

    // Ann's line reaches Bob with her nickname, avatar and clock.
    view->setInputText("Hello from Ann");
    view->send();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->calls()->busy(); }, 10000));
    EXPECT_FALSE(view->alert()->isVisible());
    QList<AmfValue> lines = AnswerReader::rows(CALL(bob, loadChat, kBob, kBobPw, idNumber));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0]["CTEXT"], AmfValue("Hello from Ann"));
    EXPECT_EQ(lines[0]["CNICK"], AmfValue("Ann"));
    // Red is the picture in Ann's group profile; blue would be the group's own.
    EXPECT_EQ(lines[0]["CAVATAR"], AmfValue(avatar(Qt::red)));
    EXPECT_EQ(lines[0]["DLOCAL"].toDouble(), double(kAnnClock));

    // Bob's line shows on Ann's screen at the next poll, newest last, with the notice.
    ASSERT_TRUE(AnswerReader::flag(CALL(bob, chat, kBob, kBobPw, "Bobby", avatar(Qt::green), "Ahoy, Ann!", idNumber,
                                        AmfValue(double(kAnnClock + 5000)))));
    // Counted just before the poll, so that the difference of one belongs to Bob's line alone.
    const int sounds = int(fakes.sound->channels.size());
    // Starts the poll by hand, which spares the test a wait for the next one.
    view->loadingChat();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->chatList().size() == 2 && !view->calls()->busy(); }, 10000));
    EXPECT_EQ(view->chatList().at(0)->text("CTEXT"), "Hello from Ann");
    EXPECT_EQ(view->chatList().at(1)->text("CTEXT"), "Ahoy, Ann!");
    EXPECT_EQ(view->chatList().at(1)->text("CNICK"), "Bobby");
    EXPECT_EQ(int(fakes.sound->channels.size()), sounds + 1);
    EXPECT_EQ(view->userList().size(), 2);

    // Leaving the screen leaves the chat: Bob no longer sees Ann present.
    view->backButton();
    // There is no screen left to wait on, so the server's list is asked again until it matches.
    // Comparing with exactly one name also shows that Ann's leaving didn't remove Bob.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return field(AnswerReader::rows(CALL(bob, loadALL, idNumber)), "CNICK") == QStringList{"Bobby"}; },
        10000));
    GroupChatView::setClock({});
}
