// Joining groups through the group detail screen against the stand-in: the
// three group types, the role the board is reached with, a pending request.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include "StandInServerTest.h"
#include "fixtures/FakeServices.h"
#include "platform/remoting/AsyncToken.h"
#include "services/AnswerReader.h"
#include "services/Group/Group.h"
#include "services/UserService/UserService.h"
#include "services/records/GroupContext.h"
#include "utility/ImageUtility.h"
#include "utility/LocaleManager.h"
#include "utility/ProfileOBJ.h"
#include "utility/SettingObj.h"
#include "views/GroupInfoView.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"

namespace {

const QString kOwner = QStringLiteral("skipper@example.org");
const QString kOwnerPw = QStringLiteral("Owner-pässword 1");
const QString kCrew = QStringLiteral("crew@example.org");
const QString kCrewPw = QStringLiteral("crew-pw-2");
const QString kGroupPw = QStringLiteral("Maestrale 7");

// Before each test, the owner gets three groups, one of each type, and a second account stands
// ready to join them. A test picks the user with account, fetches a group with row, shows it with
// open and clicks. It then waits with settle if the detail should stay, or with onBoard if the
// click should lead to the board.
class GroupInfoViewFlowTest : public StandInServerTest
{
protected:
    void SetUp() override
    {
        StandInServerTest::SetUp();
        registerScreens();
        LocaleManager::getInstance().setInglese();
        SettingObj::getInstance().setLogin(true);
        UserService users(&owner);
        // INSERT says that the account is new.
        ASSERT_EQ(CALL(users, createAccount, kOwner, kOwnerPw), AmfValue("INSERT"));
        ASSERT_EQ(CALL(users, createAccount, kCrew, kCrewPw), AmfValue("INSERT"));

        QImage picture(150, 150, QImage::Format_ARGB32);
        picture.fill(QColor(0x1e, 0x88, 0xe5));
        const QString avatar = ImageUtility::getInstance().convertImageToString(picture);
        Group groups(&owner);
        // Type 1 is open to anyone, type 2 asks for the password and type 3 takes requests that
        // the owner must accept. Only type 2 is given a password.
        const struct {
            const char *name;
            QString password;
            int type;
        } made[] = {{"Open water", {}, 1}, {"Locked harbour", kGroupPw, 2}, {"Crew only", {}, 3}};
        for (const auto &g : made)
            ASSERT_TRUE(AnswerReader::flag(CALL(groups, createGroup, kOwner, kOwnerPw, g.name, "Uscite", g.password,
                                                "Livorno", "Italia", avatar, g.type)));
    }

    // The groups home's row of that name, made as the group context.
    GroupContextPtr row(const QString &name)
    {
        // Asks the server at each call and builds a new context, so it holds no role until a join
        // writes one. If the name isn't found, the test is marked as failed and null returned,
        // which callers must check before opening the screen.
        Group groups(&owner);
        for (const AmfValue &r : AnswerReader::rows(CALL(groups, loadALL))) {
            auto context = std::make_shared<GroupContext>(r);
            if (context->text(QStringLiteral("CNOME")) == name)
                return context;
        }
        ADD_FAILURE() << "no group " << name.toStdString();
        return nullptr;
    }

    // Changes the user for the screens only; the proxies get their credentials as arguments with
    // each call.
    static void account(const QString &email, const QString &password)
    {
        ProfileOBJ::getInstance().setProfile(email, password);
    }

    // The detail, opened as the groups home opens it, with its record loaded.
    GroupInfoView *open(const GroupContextPtr &context)
    {
        stack.push(QStringLiteral("GroupInfoView"), context);
        auto *screen = qobject_cast<GroupInfoView *>(stack.current());
        // EXPECT and not ASSERT, because ASSERT macros can't be used in a function that returns a
        // value. The test therefore goes on after a failure, and the caller has to check for null.
        EXPECT_NE(screen, nullptr);
        if (screen)
            settle(screen);
        EXPECT_TRUE(screen && screen->detailVisible());
        return screen;
    }

    static void settle(GroupInfoView *screen)
    {
        // Passes at once if no call is running, so it belongs right after the click that starts
        // one.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->calls()->busy(); }, 20000));
    }

    bool onBoard()
    {
        // Reads the current screen anew at each try, since the board takes the detail's place
        // during the wait.
        return QTest::qWaitFor([&] { return stack.current()->screenName() == QLatin1String("GroupBordView"); }, 20000);
    }

    // Tests compare this alert with text for a key, so they check which message is shown without
    // repeating its wording.
    static QString message(GroupInfoView *screen) { return screen->alert()->Message(); }
    static QString text(const char *key) { return LocaleManager::getInstance().getString(QString::fromLatin1(key)); }

    // Declared before the stack and so destroyed after it: the fake services are still there while
    // the stack is torn down.
    FakeServices fakes;
    ScreenStack stack;
};

} // namespace

// In both groups the join writes the role into the context that was handed to the screen, and the
// board then receives that same object.
TEST_F(GroupInfoViewFlowTest, ASecondUserJoinsAPublicAndAPasswordGroupAsMember)
{
    account(kCrew, kCrewPw);
    const GroupContextPtr water = row(QStringLiteral("Open water"));
    ASSERT_NE(water, nullptr);
    GroupInfoView *screen = open(water);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->titolo(), "Open water");
    EXPECT_EQ(screen->city(), "Livorno");
    EXPECT_FALSE(screen->avatar().isEmpty());
    ASSERT_TRUE(screen->joinVisible());
    screen->btnJoinClick();
    ASSERT_TRUE(onBoard());
    // A pointer comparison: the board must get this context and not a copy, as the role checked
    // next is read from it.
    EXPECT_EQ(stack.current()->data(), water);
    EXPECT_EQ(water->RUOLO(), AmfValue("USER"));
    EXPECT_EQ(stack.current()->title(), "Open water");

    const GroupContextPtr locked = row(QStringLiteral("Locked harbour"));
    ASSERT_NE(locked, nullptr);
    screen = open(locked);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->passwordVisible());
    // Differs from the right password only in its small m, so it also shows that case counts.
    screen->btnPassLoginClick(QStringLiteral("maestrale 7"));
    settle(screen);
    EXPECT_EQ(message(screen), text("GROUPINFOVIEW_CHECK"));
    EXPECT_EQ(stack.current(), screen);
    // A refused password must leave no role behind, not even an empty one.
    EXPECT_FALSE(locked->contains(QStringLiteral("RUOLO")));
    // Tried on the same screen, so one refusal doesn't block the next attempt.
    screen->btnPassLoginClick(kGroupPw);
    ASSERT_TRUE(onBoard());
    EXPECT_EQ(locked->RUOLO(), AmfValue("USER"));
}

// The owner goes through the same buttons as anyone else, but each type has to end in the ADMIN
// role, including the third, where no request was made or accepted.
TEST_F(GroupInfoViewFlowTest, TheOwnerReachesTheBoardAsAdministrator)
{
    account(kOwner, kOwnerPw);
    for (const char *name : {"Open water", "Locked harbour", "Crew only"}) {
        SCOPED_TRACE(name);
        const GroupContextPtr context = row(QString::fromUtf8(name));
        ASSERT_NE(context, nullptr);
        GroupInfoView *screen = open(context);
        ASSERT_NE(screen, nullptr);
        // Only the locked group shows the password field; the other two use the join button.
        if (screen->passwordVisible())
            screen->btnPassLoginClick(kGroupPw);
        else
            screen->btnJoinClick();
        ASSERT_TRUE(onBoard());
        EXPECT_EQ(context->RUOLO(), AmfValue("ADMIN"));
        // Read by property name because the stack returns a general screen, not the board's own
        // type.
        EXPECT_TRUE(stack.current()->property("inviteVisible").toBool());
    }
}

// The one join button gives four outcomes, depending on the request's state: a new request, a
// repeated one, a new one after withdrawal, and entry to the board once accepted.
TEST_F(GroupInfoViewFlowTest, AnInviteGroupsRequestStaysPendingUntilTheOwnerAcceptsIt)
{
    account(kCrew, kCrewPw);
    const GroupContextPtr club = row(QStringLiteral("Crew only"));
    ASSERT_NE(club, nullptr);
    GroupInfoView *screen = open(club);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->removeVisible());
    screen->btnJoinClick();
    settle(screen);
    EXPECT_EQ(message(screen), text("GROUPINFOVIEW_NEW"));
    // Asking twice renews the request and doesn't add another: the owner's list below still has
    // one entry.
    screen->btnJoinClick();
    settle(screen);
    EXPECT_EQ(message(screen), text("GROUPINFOVIEW_RENEW"));
    EXPECT_EQ(stack.current(), screen);

    // The owner sees the request, not yet accepted.
    Group groups(&owner);
    const QList<AmfValue> requests = AnswerReader::rows(CALL(groups, loadInvite, kOwner, kOwnerPw, club->IDGROUP()));
    ASSERT_EQ(requests.size(), 1);
    // 0 means not yet accepted; the loose comparison doesn't depend on the type in which the flag
    // arrives.
    EXPECT_TRUE(AnswerReader::looselyEqual(requests[0][QStringLiteral("BINVITE")], 0));

    // Withdrawn, asked again, then accepted: the next join opens the board.
    screen->btnRemoveClick();
    settle(screen);
    EXPECT_EQ(message(screen), text("GROUPINFOVIEW_REMOVEINVITE"));
    // Withdrawing again finds nothing to remove and gets its own message.
    screen->btnRemoveClick();
    settle(screen);
    EXPECT_EQ(message(screen), text("GROUPINFOVIEW_NOTINVITE"));
    screen->btnJoinClick();
    settle(screen);
    EXPECT_EQ(message(screen), text("GROUPINFOVIEW_NEW"));
    // Loaded again because accepting needs the IDINVITE of the present request; the one in the
    // first list was withdrawn.
    const QList<AmfValue> again = AnswerReader::rows(CALL(groups, loadInvite, kOwner, kOwnerPw, club->IDGROUP()));
    ASSERT_EQ(again.size(), 1);
    ASSERT_TRUE(AnswerReader::flag(
        CALL(groups, acceptInvite, kOwner, kOwnerPw, club->IDGROUP(), again[0][QStringLiteral("IDINVITE")])));
    // The owner's acceptance doesn't move the crew member's screen; another click is needed to
    // enter.
    screen->btnJoinClick();
    ASSERT_TRUE(onBoard());
    EXPECT_EQ(club->RUOLO(), AmfValue("USER"));
    // Entering by invitation gives an ordinary member, who isn't offered the board's invite
    // function.
    EXPECT_FALSE(stack.current()->property("inviteVisible").toBool());
}

// The same click adds the group at first and removes it the second time. After each one the
// server's list is read too, since the message alone wouldn't prove that anything was stored.
TEST_F(GroupInfoViewFlowTest, FavouritesFollowTheSwitch)
{
    account(kCrew, kCrewPw);
    const GroupContextPtr water = row(QStringLiteral("Open water"));
    ASSERT_NE(water, nullptr);
    GroupInfoView *screen = open(water);
    ASSERT_NE(screen, nullptr);
    screen->favoriteClick();
    settle(screen);
    EXPECT_EQ(message(screen), text("GROUPINFOVIEW_ADDFAVORITE"));
    Group groups(&owner);
    const QList<AmfValue> favourites = AnswerReader::rows(CALL(groups, loadGroupFavorite, kCrew, kCrewPw));
    ASSERT_EQ(favourites.size(), 1);
    // Compares ids loosely, as the two lists may deliver them in different types.
    EXPECT_TRUE(AnswerReader::looselyEqual(favourites[0][QStringLiteral("IDGROUP")], water->IDGROUP()));
    screen->favoriteClick();
    settle(screen);
    EXPECT_EQ(message(screen), text("GROUPINFOVIEW_REMOVEFAVORITE"));
    EXPECT_TRUE(AnswerReader::rows(CALL(groups, loadGroupFavorite, kCrew, kCrewPw)).isEmpty());
}
