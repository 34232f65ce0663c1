// An invitation group's join requests decided through the invitation list
// against the stand-in: accepted, blocked and unblocked, each seen by the
// requesting user's next join.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include "StandInServerTest.h"
#include "fixtures/FakeServices.h"
#include "platform/remoting/AsyncToken.h"
#include "services/AnswerReader.h"
#include "services/Group/Group.h"
#include "services/GroupProfile/GroupProfile.h"
#include "services/UserService/UserService.h"
#include "services/records/GroupContext.h"
#include "utility/ImageUtility.h"
#include "utility/LocaleManager.h"
#include "utility/ProfileOBJ.h"
#include "utility/SettingObj.h"
#include "views/GroupInvite.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"
#include "views/itemRender/GroupInviteItemRenderer.h"

using Row = GroupInviteItemRenderer;

namespace {

// Three accounts with fixed parts: the first makes the group and decides its requests, the second
// asks with a group profile, the third asks without one. The first password holds a letter outside
// ASCII and a space, and it goes with each of the owner's calls.
const QString kOwner = QStringLiteral("skipper@example.org");
const QString kOwnerPw = QStringLiteral("Owner-pässword 1");
const QString kCrew = QStringLiteral("crew@example.org");
const QString kCrewPw = QStringLiteral("crew-pw-2");
const QString kStray = QStringLiteral("stray@example.org");
const QString kStrayPw = QStringLiteral("stray-pw-3");

// The two sides of a request meet here. join() acts as a requesting user straight through the
// proxy, while open() and tap() act through the screen as whichever account ProfileOBJ holds. The
// tests alternate the two, so a decision made in the list is confirmed by what the server answers
// to the next join.
class GroupInviteFlowTest : public StandInServerTest
{
protected:
    void SetUp() override
    {
        StandInServerTest::SetUp();
        registerScreens();
        LocaleManager::getInstance().setInglese();
        SettingObj::getInstance().setLogin(true);
        UserService users(&owner);
        const QList<std::pair<QString, QString>> accounts{{kOwner, kOwnerPw}, {kCrew, kCrewPw}, {kStray, kStrayPw}};
        // The accounts come first, because the profile and the group below are made with their
        // addresses and passwords.
        for (const auto &[email, password] : accounts)
            ASSERT_EQ(CALL(users, createAccount, email, password), AmfValue("INSERT"));
        // The crew has a group profile, the stray user none.
        QImage picture(50, 50, QImage::Format_ARGB32);
        // A QImage made by size has uninitialised pixels, so it is filled before it is encoded.
        picture.fill(Qt::darkCyan);
        GroupProfile profiles(&owner);
        ASSERT_TRUE(
            AnswerReader::flag(CALL(profiles, createUpdateGroupProfile, kCrew, kCrewPw, "<b>Crew</b>", "Livorno",
                                    "Italia", ImageUtility::getInstance().convertImageToString(picture))));
        Group groups(&owner);
        // The last argument is the group's type. With 3, an invitation group, a join leaves a
        // request to decide instead of making a member at once.
        ASSERT_TRUE(AnswerReader::flag(
            CALL(groups, createGroup, kOwner, kOwnerPw, "Crew only", "Uscite", "", "Livorno", "Italia", "", 3)));
        // The loop keeps the last row listed. An empty list leaves context null, and the assertion
        // after it then fails SetUp, so the test body does not run.
        for (const AmfValue &r : AnswerReader::rows(CALL(groups, loadALL)))
            context = std::make_shared<GroupContext>(r);
        ASSERT_NE(context, nullptr);
        // loadALL is called without an account, so the caller's role is set by hand.
        context->setRUOLO(GroupContext::ADMIN);
    }

    // Returns the server's raw answer. The tests meet NEW for a first request, RENEW while an
    // earlier one is undecided, USER for an accepted user and BLOCK for a blocked one.
    AmfValue join(const QString &email, const QString &password)
    {
        Group groups(&owner);
        return CALL(groups, requestInvite, email, password, context->IDGROUP());
    }

    // The owner's invitation list, opened from the board, with its requests loaded.
    GroupInvite *open()
    {
        // Set before the push, so that the requests are loaded under the owner's account.
        ProfileOBJ::getInstance().setProfile(kOwner, kOwnerPw);
        stack.push(QStringLiteral("GroupInvite"), context);
        // The cast gives null if another screen is on top. EXPECT is used because ASSERT cannot
        // stand in a function that returns a value, so callers check the pointer themselves.
        auto *screen = qobject_cast<GroupInvite *>(stack.current());
        EXPECT_NE(screen, nullptr);
        if (screen)
            settle(screen);
        return screen;
    }

    static void settle(GroupInvite *screen)
    {
        // qWaitFor runs the event loop while it polls, which lets the answers arrive. After 20
        // seconds it gives up and the failure is recorded.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->calls()->busy(); }, 20000));
    }

    // Returns the first row with exactly this name. A miss records a failure and returns null, so
    // callers assert the pointer before using it.
    static Row *rowNamed(GroupInvite *screen, const QString &name)
    {
        for (int i = 0; i < screen->rowCount(); ++i)
            if (screen->row(i)->nome() == name)
                return screen->row(i);
        ADD_FAILURE() << "no request of " << name.toStdString();
        return nullptr;
    }

    // Waits for the answer before returning, so the caller's next check sees the decided state. A
    // visible alert counts as a failure and its text is printed.
    static void tap(GroupInvite *screen, Row *row, const QString &control)
    {
        screen->rowClick(row, control);
        settle(screen);
        EXPECT_FALSE(screen->alert()->isVisible()) << screen->alert()->Message().toStdString();
    }

    // Members are destroyed in reverse order, so the stack and its screens go before these fakes.
    FakeServices fakes;
    ScreenStack stack;
    GroupContextPtr context;
};

} // namespace

TEST_F(GroupInviteFlowTest, TheOwnerAcceptsOneRequestAndBlocksAnotherThroughTheList)
{
    // Both requests are made before the list is opened, since its rows are loaded on opening.
    ASSERT_EQ(join(kCrew, kCrewPw), AmfValue("NEW"));
    ASSERT_EQ(join(kStray, kStrayPw), AmfValue("NEW"));

    GroupInvite *screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->rowCount(), 2);
    Row *crew = rowNamed(screen, QStringLiteral("<b>Crew</b>"));
    Row *stray = rowNamed(screen, kStray); // no group profile: named by address
    ASSERT_TRUE(crew && stray);
    for (Row *row : {crew, stray}) {
        EXPECT_TRUE(row->offers(Row::acceptControl));
        EXPECT_TRUE(row->offers(Row::blockControl));
    }

    tap(screen, crew, Row::acceptControl);
    EXPECT_TRUE(crew->offers(Row::withdrawControl));
    // This join goes past the screen, so USER shows that the acceptance reached the server and not
    // just the row.
    EXPECT_EQ(join(kCrew, kCrewPw), AmfValue("USER"));

    tap(screen, stray, Row::blockControl);
    EXPECT_TRUE(stray->offers(Row::unblockControl));
    EXPECT_EQ(join(kStray, kStrayPw), AmfValue("BLOCK"));
    tap(screen, stray, Row::unblockControl);
    EXPECT_TRUE(stray->offers(Row::blockControl));
    // Unblocking does not accept: the request is undecided again, so the answer is RENEW and not
    // USER.
    EXPECT_EQ(join(kStray, kStrayPw), AmfValue("RENEW"));

    // Opened again, the list shows what the server now holds.
    screen->backButton();
    ASSERT_EQ(stack.current()->screenName(), "GroupBordView");
    EXPECT_EQ(stack.current()->data(), context);
    screen = open();
    ASSERT_NE(screen, nullptr);
    // The new screen has its own rows, so both pointers are looked up again.
    crew = rowNamed(screen, QStringLiteral("<b>Crew</b>"));
    stray = rowNamed(screen, kStray);
    ASSERT_TRUE(crew && stray);
    EXPECT_TRUE(crew->offers(Row::withdrawControl));
    EXPECT_TRUE(crew->offers(Row::blockControl));
    EXPECT_TRUE(stray->offers(Row::acceptControl));
    EXPECT_TRUE(stray->offers(Row::blockControl));

    // Withdrawing the acceptance ends the membership.
    tap(screen, crew, Row::withdrawControl);
    EXPECT_TRUE(crew->offers(Row::acceptControl));
    EXPECT_EQ(join(kCrew, kCrewPw), AmfValue("RENEW"));
}

TEST_F(GroupInviteFlowTest, AUserWhoIsNotTheAdministratorGetsNoRequestsAndDecidesNone)
{
    ASSERT_EQ(join(kStray, kStrayPw), AmfValue("NEW"));
    GroupInvite *screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->rowCount(), 1);
    Row *stray = screen->row(0);

    // The same screen with the crew's account: the server refuses, the row stays.
    ProfileOBJ::getInstance().setProfile(kCrew, kCrewPw);
    screen->rowClick(stray, Row::acceptControl);
    settle(screen);
    EXPECT_TRUE(stray->offers(Row::acceptControl));
    EXPECT_FALSE(screen->alert()->isVisible());
    // RENEW means the request still waits. Had the crew's acceptance counted, the answer would be
    // USER.
    EXPECT_EQ(join(kStray, kStrayPw), AmfValue("RENEW"));

    // Pushed directly, because open() would put the owner's account back.
    stack.push(QStringLiteral("GroupInvite"), context);
    screen = qobject_cast<GroupInvite *>(stack.current());
    ASSERT_NE(screen, nullptr);
    settle(screen);
    // The stray user's request is still pending, so an empty list means it was withheld from this
    // account.
    EXPECT_EQ(screen->rowCount(), 0);
}
