// A group's owner keeps its waypoint categories through the administration
// screen against the stand-in; a member's save is refused by the server.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>

#include "StandInServerTest.h"
#include "fixtures/FakeServices.h"
#include "fixtures/StoreReload.h"
#include "platform/device/PictureFile.h"
#include "platform/remoting/AsyncToken.h"
#include "services/AnswerReader.h"
#include "services/Group/Group.h"
#include "services/UserService/UserService.h"
#include "services/records/GroupContext.h"
#include "utility/ImageUtility.h"
#include "utility/LocaleManager.h"
#include "utility/ProfileOBJ.h"
#include "views/GroupWayPointCategoryCreateView.h"
#include "views/GroupWayPointCategoryView.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"

namespace {
// The owner makes the group and manages its categories; the crew account joins as an ordinary
// member, to be refused later.
const QString kOwner = QStringLiteral("owner@example.org");
const QString kOwnerPw = QStringLiteral("owner-pass");
const QString kCrew = QStringLiteral("crew@example.org");
const QString kCrewPw = QStringLiteral("crew-pass");

// Runs the event loop until no call is pending, for at most 20 seconds. The result is returned,
// not checked here, so that each caller can assert it and stop at once.
bool settled(RemoteCalls *calls)
{
    return QTest::qWaitFor([&] { return !calls->busy(); }, 20000);
}

// The expected text comes from the same table as the screen's, so the test does not depend on the
// wording.
QString message(const char *key)
{
    return LocaleManager::getInstance().getString(key);
}

// Adds nothing to the base; it gives the test a suite name of its own.
class GroupWayPointCategoryCreateViewFlowTest : public StandInServerTest
{
};
} // namespace

// One category is created, renamed, attacked by a member and deleted, in that order. Each stage
// starts from the server state left by the one before, so the stages cannot be reordered or run
// alone.
TEST_F(GroupWayPointCategoryCreateViewFlowTest, TheOwnerKeepsTheCategoriesAndAMemberIsRefused)
{
    FakeServices fakes;
    registerScreens();
    reloadStores();
    LocaleManager::getInstance().setInglese();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    UserService users(&owner);
    CALL(users, createAccount, kOwner, kOwnerPw);
    CALL(users, createAccount, kCrew, kCrewPw);
    Group groups(&owner);
    ASSERT_TRUE(AnswerReader::flag(
        CALL(groups, createGroup, kOwner, kOwnerPw, "Harbour crew", "Open to all", "", "Roma", "Italia", "", 1)));
    const QList<AmfValue> listed = AnswerReader::rows(CALL(groups, loadALL));
    ASSERT_EQ(listed.size(), 1);
    // The group is public, type 1, so the join makes a member at once, with no request for the
    // owner to decide. The later refusal is therefore that of a real member, not of an outsider.
    ASSERT_EQ(CALL(groups, requestInvite, kCrew, kCrewPw, listed[0][QStringLiteral("IDGROUP")]), AmfValue("USER"));

    // The owner reaches the console from the categories screen, before any category exists.
    ProfileOBJ::getInstance().setProfile(kOwner, kOwnerPw);
    auto group = std::make_shared<GroupContext>(listed[0]);
    // The row comes from a call without an account, so the role is set by hand.
    group->setRUOLO(GroupContext::ADMIN);
    ScreenStack stack;
    stack.push(QStringLiteral("GroupWayPointCategoryView"), group);
    auto *categories = qobject_cast<GroupWayPointCategoryView *>(stack.current());
    ASSERT_TRUE(settled(categories->calls()));
    ASSERT_TRUE(categories->consoleVisible());
    // Opens the administration screen on top of the categories screen, which is why backButton()
    // can return there later.
    categories->consoleCategory();
    auto *admin = qobject_cast<GroupWayPointCategoryCreateView *>(stack.current());
    ASSERT_NE(admin, nullptr);
    ASSERT_TRUE(settled(admin->calls()));
    // Checked apart from its size: a null list would mean nothing was loaded, an empty one that
    // the group has no categories.
    ASSERT_TRUE(admin->list());
    EXPECT_TRUE(admin->list()->isEmpty());

    // A 70 x 70 picture from the gallery, sent as its 35 x 35 canvas.
    QImage picture(70, 70, QImage::Format_ARGB32);
    picture.fill(QColor(20, 120, 200));
    const QString path = dir.filePath(QStringLiteral("buoy.png"));
    ASSERT_TRUE(picture.save(path));
    ASSERT_TRUE(fakes.gallery);
    admin->image()->btnBrowse_clickHandler();
    fakes.gallery->choose(std::make_shared<PictureFile>(path));
    // The picture is loaded after the choice, so saving has to wait for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return admin->image()->isImageLoad(); }, 5000));
    admin->setCatergoryName(QStringLiteral("Anchorages"));
    // The same button creates or updates. No row has been chosen yet, so this save creates a
    // category.
    admin->btnLoad_clickHandler();
    ASSERT_TRUE(settled(admin->calls()));
    EXPECT_EQ(admin->panel()->Message(), message(LocaleManager::GROUPWPCATEGORY_CREATE));
    // A successful save clears the picked picture, so the rename below sends no new one.
    EXPECT_FALSE(admin->image()->isImageLoad());
    ASSERT_EQ(admin->list()->size(), 1);
    // The shared pointer keeps this record alive when the list is loaded again, so its avatar can
    // be compared after the rename.
    const ServerRecordPtr created = admin->list()->at(0);
    EXPECT_EQ(created->text(QStringLiteral("CNOME")), QStringLiteral("Anchorages"));
    // Halving 70 to 35 leaves a single colour unchanged, so the result can be compared exactly.
    QImage expected(35, 35, QImage::Format_ARGB32);
    expected.fill(QColor(20, 120, 200));
    EXPECT_EQ(ImageUtility::getInstance().convertStringtoAvatarWH(created->text(QStringLiteral("CAVATAR")), "35", "35"),
              expected);

    // Renamed, keeping its avatar.
    admin->itemClick(created.get());
    admin->setCatergoryName(QStringLiteral("Bays"));
    // A row was chosen before this save, so it updates that category; a list that still has one
    // entry shows that none was added.
    admin->btnLoad_clickHandler();
    ASSERT_TRUE(settled(admin->calls()));
    EXPECT_EQ(admin->panel()->Message(), message(LocaleManager::GROUPWPCATEGORY_UPDATE));
    ASSERT_EQ(admin->list()->size(), 1);
    EXPECT_EQ(admin->list()->at(0)->text(QStringLiteral("CNOME")), QStringLiteral("Bays"));
    EXPECT_EQ(admin->list()->at(0)->text(QStringLiteral("CAVATAR")), created->text(QStringLiteral("CAVATAR")));

    // Back on the categories screen, with the same context, the category is listed.
    admin->backButton();
    categories = qobject_cast<GroupWayPointCategoryView *>(stack.current());
    ASSERT_NE(categories, nullptr);
    // The very same context object returns, so the role set on it still holds.
    EXPECT_EQ(categories->data(), group);
    ASSERT_TRUE(settled(categories->calls()));
    ASSERT_TRUE(categories->categoryList());
    ASSERT_EQ(categories->categoryList()->size(), 1);
    EXPECT_EQ(categories->categoryList()->at(0)->text(QStringLiteral("CNOME")), QStringLiteral("Bays"));

    // A member who reaches the screen is refused by the server, and nothing changes.
    ProfileOBJ::getInstance().setProfile(kCrew, kCrewPw);
    // A second context from the same row, so that setting the member's role leaves the owner's
    // context as it is.
    auto member = std::make_shared<GroupContext>(listed[0]);
    member->setRUOLO(GroupContext::USER);
    // Pushed directly, without going through the console button of the categories screen.
    stack.push(QStringLiteral("GroupWayPointCategoryCreateView"), member);
    auto *intruder = qobject_cast<GroupWayPointCategoryCreateView *>(stack.current());
    ASSERT_TRUE(settled(intruder->calls()));
    ASSERT_EQ(intruder->list()->size(), 1);
    intruder->itemClick(intruder->list()->at(0).get());
    intruder->setCatergoryName(QStringLiteral("Mine now"));
    intruder->btnLoad_clickHandler();
    ASSERT_TRUE(settled(intruder->calls()));
    EXPECT_EQ(intruder->panel()->Message(), message(LocaleManager::GROUPWPCATEGORY_NOT));
    // The row is taken from the list again and chosen anew for the delete, after the refused save.
    intruder->itemClick(intruder->list()->at(0).get());
    intruder->btnDelete_clickHandler();
    intruder->confirmDelete();
    ASSERT_TRUE(settled(intruder->calls()));
    // One check for both attempts: the entry is still there, so the delete failed, and it is still
    // named Bays, so the rename failed too.
    ASSERT_EQ(intruder->list()->size(), 1);
    EXPECT_EQ(intruder->list()->at(0)->text(QStringLiteral("CNOME")), QStringLiteral("Bays"));

    // The owner deletes it.
    ProfileOBJ::getInstance().setProfile(kOwner, kOwnerPw);
    // A new screen under the owner's account, with the administrator's context kept from the
    // start.
    stack.push(QStringLiteral("GroupWayPointCategoryCreateView"), group);
    admin = qobject_cast<GroupWayPointCategoryCreateView *>(stack.current());
    ASSERT_TRUE(settled(admin->calls()));
    ASSERT_EQ(admin->list()->size(), 1);
    admin->itemClick(admin->list()->at(0).get());
    admin->btnDelete_clickHandler();
    // The delete button just shows this question; the category goes when confirmDelete() answers
    // it.
    ASSERT_TRUE(admin->confirmPanel()->isVisible());
    admin->confirmDelete();
    ASSERT_TRUE(settled(admin->calls()));
    EXPECT_EQ(admin->panel()->Message(), message(LocaleManager::GROUPWPCATEGORY_DELETE_K));
    // The list must still exist after the delete, loaded and empty, as it was before the first
    // category.
    ASSERT_TRUE(admin->list());
    EXPECT_TRUE(admin->list()->isEmpty());
}
