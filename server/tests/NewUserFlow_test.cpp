// A new user's day on this one machine, through the screens alone, against the
// stand-in: an account, a synced waypoint set, a photo, a harbour, a group made
// and joined, a line in its chat and a shared point. Each screen's own flow test
// goes into the details; this one shows that the screens meet.
#include <gtest/gtest.h>

#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include "StandInServerTest.h"
#include "fixtures/FakeServices.h"
#include "fixtures/StoreReload.h"
#include "module/WayPoint.h"
#include "platform/device/PictureFile.h"
#include "platform/remoting/AsyncToken.h"
#include "services/AnswerReader.h"
#include "services/GroupChat/GroupChat.h"
#include "services/GroupWayPoints/GroupWayPoints.h"
#include "services/GroupWayPointsCategory/GroupWayPointsCategory.h"
#include "services/ImageSync/ImageSync.h"
#include "services/UserService/UserService.h"
#include "services/WayPointSync/WayPointSync.h"
#include "utility/ConstVar.h"
#include "utility/LocaleManager.h"
#include "utility/ProfileOBJ.h"
#include "utility/SettingObj.h"
#include "utility/WayPointsOBJ.h"
#include "views/GroupBordView.h"
#include "views/GroupChatView.h"
#include "views/GroupCreateView.h"
#include "views/GroupInfoView.h"
#include "views/GroupMenuView.h"
#include "views/GroupProfileView.h"
#include "views/GroupWayPointAddPointView.h"
#include "views/GroupWayPointCategoryView.h"
#include "views/GroupWayPointView.h"
#include "views/ImageLoadView.h"
#include "views/PortsWayPointView.h"
#include "views/ProfileView.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"
#include "views/SyncView.h"

namespace {
// The second user, created later by a direct call. The first user has no constant here, because
// that account is made on the screen and read back from the profile.
const QString kCrew = QStringLiteral("crew@example.org");
const QString kCrewPw = QStringLiteral("crew-pass-1");

class NewUserFlowTest : public StandInServerTest
{
protected:
    // The settings, profile and position are singletons that outlive a test, so they get known
    // values here before any screen opens.
    void SetUp() override
    {
        StandInServerTest::SetUp();
        registerScreens();
        LocaleManager::getInstance().setInglese();
        reloadStores();
        SettingObj::getInstance().setLogin(false);
        // With an empty profile and the login flag off, a login found later can only come from the
        // account screen.
        ProfileOBJ::getInstance().setAccount({}, {});
        // The position decides the first harbour in the list and the place of the shared point at
        // the end.
        ConstVar::getInstance().setMyLatitudine(42.4);
        ConstVar::getInstance().setMyLongitudine(11.2);
    }

    // Shows the named screen and waits until it has its answers. The result is null if the screen
    // on top afterwards is not a View, which the callers assert before using it.
    template <class View>
    View *open(const QString &name, ScreenData data = nullptr)
    {
        stack.push(name, std::move(data));
        return settled<View>();
    }
    // The shown screen once its calls are answered (or once another screen shows).
    template <class View>
    View *settled()
    {
        // A QPointer turns null when its screen is deleted, so the polling below does not follow a
        // dead pointer if an answer closes the screen.
        const QPointer<Screen> shown = stack.current();
        const auto busy = [&] {
            auto *s = shown.data();
            // Looks the calls up among the screen's children, which works for every View without a
            // common accessor. A screen without such a child counts as idle.
            const auto *calls = s ? s->findChild<RemoteCalls *>() : nullptr;
            return calls && calls->busy();
        };
        // Ends on the first of two events: the screen is idle, or another one has taken its place.
        // That other screen may still be loading. A timeout is recorded and the test goes on,
        // since an ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitFor([&] { return stack.current() != shown || !busy(); }, 20000));
        return qobject_cast<View *>(stack.current());
    }

    // Declared before the stack, so the screens are destroyed while the fakes still exist.
    FakeServices fakes;
    ScreenStack stack;
};
}

// The steps build on one another: the account supplies the credentials, the group profile the
// chat's nickname, and the group the context for the board, chat, category and point screens.
// Direct calls read back what the screens stored and prepare the second user and the category. The
// shared profile decides who acts, and it changes hands twice around the joining.
TEST_F(NewUserFlowTest, AnAccountASyncAPhotoAHarbourAGroupAChatAndASharedPoint)
{
    const LocaleManager &texts = LocaleManager::getInstance();

    // An account, made and logged in on the account screen.
    auto *account = open<ProfileView>(QStringLiteral("ProfileView"));
    ASSERT_NE(account, nullptr);
    // Three separate steps: createB turns to making an account, saveB sends it and loginB logs in
    // with it. The answer is waited for after saveB and again after loginB, as the later step
    // needs the earlier one done.
    account->createB();
    account->setEmail(QStringLiteral("skipper@example.org"));
    account->setPassword1(QStringLiteral("skipper-pass"));
    account->setPassword2(QStringLiteral("skipper-pass"));
    account->saveB();
    account = settled<ProfileView>();
    account->loginB();
    account = settled<ProfileView>();
    // SetUp switched this flag off, so the account screen must have switched it on.
    ASSERT_TRUE(SettingObj::getInstance().login());
    // Copied from the profile, so the direct calls use just what the app stored. The copies are
    // also needed to return to this user after the crew member's turn.
    const QString email = ProfileOBJ::getInstance().profile().email();
    const QString password = ProfileOBJ::getInstance().profile().password();

    // A waypoint, synced as a set from the sync screen.
    WayPointsOBJ::getInstance().addWayPoint(
        std::make_shared<WayPoint>(QStringLiteral("Cala Grande"), "42.39", "11.09", "", "false"));
    auto *sync = open<SyncView>(QStringLiteral("SyncView"));
    ASSERT_NE(sync, nullptr);
    sync->itemClick(sync->list().at(0).get()); // the waypoint upload row
    sync = settled<SyncView>();
    // The upload leaves the sync screen in place, and its alert reports the result.
    EXPECT_EQ(sync->alert()->Message(), texts.getString(LocaleManager::SYNCVIEW_SAVE));
    WayPointSync sets(&owner);
    // The waypoints travel as one document, so this counts sets and not points.
    EXPECT_EQ(AnswerReader::rows(CALL(sets, loadALL, email, password)).size(), 1);

    // A photo, chosen and uploaded.
    QTemporaryDir dir;
    QImage photo(640, 480, QImage::Format_ARGB32);
    photo.fill(QColor(20, 120, 200));
    ASSERT_TRUE(photo.save(dir.filePath(QStringLiteral("bay.png"))));
    auto *upload = open<ImageLoadView>(QStringLiteral("ImageLoadView"));
    ASSERT_NE(upload, nullptr);
    // Browse first, then choose: the fake gallery answers the request that the click has opened.
    upload->picture()->btnBrowse_clickHandler();
    fakes.gallery->choose(std::make_shared<PictureFile>(dir.filePath(QStringLiteral("bay.png"))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return upload->picture()->isImageLoad(); }, 5000));
    upload->setNick(QStringLiteral("Skipper"));
    upload->setDesc(QStringLiteral("Cala Grande at noon"));
    upload->setCity(QStringLiteral("Orbetello"));
    upload->setState(QStringLiteral("Italia"));
    upload->btnLoad_clickHandler();
    // The shared helper waits for remote calls; here the alert is awaited, as it marks the end of
    // the upload.
    ASSERT_TRUE(QTest::qWaitFor([&] { return upload->alert()->isVisible(); }, 10000));
    ImageSync gallery(&owner);
    EXPECT_EQ(AnswerReader::rows(CALL(gallery, loadALL)).size(), 1);

    // A harbour near the boat.
    auto *harbours = open<PortsWayPointView>(QStringLiteral("PortsWayPointView"));
    ASSERT_NE(harbours, nullptr);
    ASSERT_FALSE(harbours->portList().isEmpty());
    // Harbours start at index 0, with no add row in front, and the first is the nearest to 42.4,
    // 11.2.
    EXPECT_EQ(harbours->portList().at(0)->text(QStringLiteral("CNOME")), QStringLiteral("Porto Ercole"));

    // A group profile (the chat's nickname), then a public group of the user's own.
    auto *profile = open<GroupProfileView>(QStringLiteral("GroupProfileView"));
    ASSERT_NE(profile, nullptr);
    profile->setNome(QStringLiteral("Skipper"));
    profile->setCity(QStringLiteral("Orbetello"));
    profile->setState(QStringLiteral("Italia"));
    profile->save();
    profile = settled<GroupProfileView>();
    // The text for a first profile: this user had none before.
    EXPECT_EQ(profile->alert()->Message(), texts.getString(LocaleManager::GROUPPROFILEVIEW_CREATE));
    auto *create = open<GroupCreateView>(QStringLiteral("GroupCreateView"));
    ASSERT_NE(create, nullptr);
    create->form()->setNome(QStringLiteral("Argentario crews"));
    create->form()->setDescription(QStringLiteral("Open to all"));
    create->form()->setCity(QStringLiteral("Orbetello"));
    create->form()->setState(QStringLiteral("Italia"));
    // Type 1 lets others join without a password or an invitation, which the single click on join
    // below relies on.
    create->form()->setTypeGroup(1);
    create->save();
    create = settled<GroupCreateView>();
    EXPECT_EQ(create->alert()->Message(), texts.getString(LocaleManager::GROUPCREATEVIEW_CREATE_NEW));

    // Another crew member, already on the server, joins it through the screens
    // and files a category for points (as its administrator would).
    UserService users(&owner);
    // Made by a direct call, so the app's profile and login stay with the first user for now.
    CALL(users, createAccount, kCrew, kCrewPw);
    auto *home = open<GroupMenuView>(QStringLiteral("GroupMenuView"));
    ASSERT_NE(home, nullptr);
    // The list shows the group made above and nothing else, so index 0 is that group.
    ASSERT_EQ(home->groupList().size(), 1);
    const ServerRecordPtr row = home->groupList().at(0);
    // The profile changes hands after the list was loaded and before the click. The group's
    // detail, and the joining from it, therefore run as the crew member.
    ProfileOBJ::getInstance().setProfile(kCrew, kCrewPw);
    home->itemClick(row.get());
    auto *detail = settled<GroupInfoView>();
    ASSERT_NE(detail, nullptr);
    detail->btnJoinClick();
    // A successful join replaces the detail with the board, which ends the wait.
    auto *board = settled<GroupBordView>();
    ASSERT_NE(board, nullptr);
    // The cast gives null if the board holds another kind of data. The result shares ownership
    // with the board, so the context can be handed to later screens.
    auto group = std::dynamic_pointer_cast<GroupContext>(board->data());
    ASSERT_TRUE(group);
    // The role comes from the answer to the join; this test does not set it.
    EXPECT_EQ(group->RUOLO(), AmfValue("USER"));
    // Back to the owner, who writes in the chat and adds the point. The context keeps the role
    // USER from the crew member's join.
    ProfileOBJ::getInstance().setProfile(email, password);
    GroupWayPointsCategory categories(&owner);
    // Sent with the owner's credentials, because the server lets the group's administrator file a
    // category but not a plain member.
    ASSERT_EQ(CALL(categories, save, email, password, "Anchorages", "", group->IDGROUPNumber(), -1),
              AmfValue("INSERT"));

    // The owner's line in the chat reaches the crew member.
    auto *chat = open<GroupChatView>(QStringLiteral("GroupChatView"), group);
    ASSERT_NE(chat, nullptr);
    // Two conditions, because an idle screen is not yet an open chat: the line may go out once
    // chatOpen() holds and the first calls are answered.
    ASSERT_TRUE(QTest::qWaitFor([&] { return chat->chatOpen() && !chat->calls()->busy(); }, 10000));
    chat->setInputText(QStringLiteral("Welcome aboard"));
    chat->send();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !chat->calls()->busy(); }, 10000));
    GroupChat crewChat(&owner);
    // Read with the crew member's credentials, which shows that the line reaches somebody other
    // than its writer.
    const QList<AmfValue> lines = AnswerReader::rows(CALL(crewChat, loadChat, kCrew, kCrewPw, group->IDGROUPNumber()));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0][QStringLiteral("CTEXT")], AmfValue("Welcome aboard"));
    // The test typed in only the text. The nickname is the one saved on the group profile screen.
    EXPECT_EQ(lines[0][QStringLiteral("CNICK")], AmfValue("Skipper"));

    // A shared point at the boat, added in the group's category.
    auto *kinds = open<GroupWayPointCategoryView>(QStringLiteral("GroupWayPointCategoryView"), group);
    // The order inside the condition matters: the screen and its list are checked for null before
    // the size is read.
    ASSERT_TRUE(kinds && kinds->categoryList() && kinds->categoryList()->size() == 1);
    kinds->itemClick(kinds->categoryList()->at(0).get());
    auto *points = settled<GroupWayPointView>();
    ASSERT_NE(points, nullptr);
    points->itemClick(points->pointList().at(0).get()); // the add row
    auto *add = settled<GroupWayPointAddPointView>();
    ASSERT_NE(add, nullptr);
    // Only the name is typed in; the screen supplies the boat's position.
    add->setNome(QStringLiteral("Cala Grande anchorage"));
    add->save();
    // This wait can end the moment the point list replaces the add screen, while the list is still
    // loading. The second wait below is for the list's own answers.
    points = settled<GroupWayPointView>();
    ASSERT_NE(points, nullptr);
    points = settled<GroupWayPointView>();
    // The add row and one point.
    ASSERT_EQ(points->pointList().size(), 2);
    EXPECT_EQ(points->pointList().at(1)->text(QStringLiteral("CNOME")), QStringLiteral("Cala Grande anchorage"));
    GroupWayPoints shared(&owner);
    // The test never sets the category in the context. The category screen did so on the click, in
    // the same object that was passed to it. Reading with the crew member's credentials gives the
    // point without an add row.
    EXPECT_EQ(
        AnswerReader::rows(CALL(shared, loadALL, kCrew, kCrewPw, AnswerReader::asNumber(group->IDCATEGORY()))).size(),
        1);
}
