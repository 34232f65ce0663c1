// The group modification screen against the stand-in: an owner changes a
// group's name, type and avatar through the screen and finds them in the
// group lists, then deletes it; another account's group is neither listed
// nor changed.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>

#include "StandInServerTest.h"
#include "fixtures/FakeServices.h"
#include "fixtures/ScreenCalls.h"
#include "platform/device/PictureFile.h"
#include "platform/remoting/AsyncToken.h"
#include "services/AnswerReader.h"
#include "services/Group/Group.h"
#include "services/UserService/UserService.h"
#include "utility/ImageUtility.h"
#include "utility/LocaleManager.h"
#include "utility/ProfileOBJ.h"
#include "utility/SettingObj.h"
#include "views/GroupUpdateView.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"

namespace {
// One colour throughout, so a single pixel at the centre identifies the picture even after it has
// been scaled.
QImage filled(int side, QColor colour)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Two accounts each own one group, so every test can check both what changed and what had to stay.
// The tests act through the screen opened by open() and verify through listed(), which asks the
// server and not the screen.
class GroupUpdateViewFlow : public StandInServerTest
{
protected:
    void SetUp() override
    {
        StandInServerTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        registerScreens();
        LocaleManager::getInstance().setInglese();
        // The proxies are held by pointer so that they can be made here, after the base class has
        // started the server whose address they take.
        users = std::make_unique<UserService>(&owner);
        groups = std::make_unique<Group>(&owner);
        // Both accounts share one password, so the address alone tells them apart.
        for (const QString &account : {email, otherEmail})
            ASSERT_EQ(CALL(*users, createAccount, account, password), AmfValue("INSERT"));
        const QString avatar = ImageUtility::getInstance().convertImageToString(filled(150, QColor(20, 90, 160)));
        // Type 1 is a public group and has an empty password; the rival's group below is type 2
        // and has one.
        ASSERT_TRUE(AnswerReader::flag(CALL(*groups, createGroup, email, password, "Harbour Club", "Moorings", "",
                                            "Livorno", "Italia", avatar, 1)));
        ASSERT_TRUE(AnswerReader::flag(CALL(*groups, createGroup, otherEmail, password, "Rival Club", "Theirs",
                                            "rival-pass", "Pisa", "Italia", avatar, 2)));
        ProfileOBJ::getInstance().setAccount(email, password);
        SettingObj::getInstance().setLogin(true);
    }

    GroupUpdateView *open()
    {
        stack.push(QStringLiteral("GroupUpdateView"));
        auto *view = qobject_cast<GroupUpdateView *>(stack.current());
        // A null view ends the condition before calls() is reached. The failure is recorded and
        // null returned, so callers assert the pointer.
        EXPECT_TRUE(view && callsSettled(*view->calls()));
        return view;
    }

    // The group named so among every group, as the groups home lists them.
    ServerRecordPtr listed(const QString &name)
    {
        // Asks the server anew on each call, so the result reflects the latest save or delete.
        // Names must match exactly, and null means no such group, which lets the tests use the
        // result as a yes or no.
        for (const AmfValue &row : AnswerReader::rows(CALL(*groups, loadALL)))
            if (row["CNOME"] == AmfValue(name))
                return std::make_shared<ServerRecord>(row);
        return nullptr;
    }

    QString message(GroupUpdateView *view) const { return view->alert()->Message(); }
    // Looks the key up in the language SetUp chose, so the tests compare messages without
    // repeating their wording.
    static QString text(const char *key) { return LocaleManager::getInstance().getString(QString::fromLatin1(key)); }

    const QString email = QStringLiteral("owner@example.org");
    const QString otherEmail = QStringLiteral("rival@example.org");
    const QString password = QStringLiteral("sécret pass");
    FakeServices fakes;
    QTemporaryDir dir;
    std::unique_ptr<UserService> users;
    std::unique_ptr<Group> groups;
    ScreenStack stack;
};
}

TEST_F(GroupUpdateViewFlow, AnOwnerChangesNameTypeAndAvatarThenDeletesTheGroup)
{
    GroupUpdateView *view = open();
    ASSERT_TRUE(view);
    ASSERT_EQ(fieldTexts(view->listGroup(), "CNOME"), QStringList{"Harbour Club"}) << "only the account's own groups";
    // Choosing a row fills the form and the picture from that group. The edits that follow apply
    // to it.
    view->itemClick(view->listGroup().at(0).get());
    EXPECT_EQ(view->form()->typeGroupL(), "Public");
    EXPECT_EQ(view->picture()->image().pixelColor(75, 75), QColor(20, 90, 160));

    // Renamed, made a password group, and given a picked picture.
    view->form()->setNome("Harbour Club North");
    // Type 2 is the password group, so the password is entered twice, alike.
    view->form()->setTypeGroup(2);
    view->form()->setPassword1("north-pass");
    view->form()->setPassword2("north-pass");
    const QString path = dir.filePath("avatar.png");
    // The file is 300 x 300 while the stored avatar is read back at 150 x 150, so the picture's
    // size changes on the way and its colour must not.
    ASSERT_TRUE(filled(300, QColor(220, 120, 10)).save(path));
    fakes.gallery->choose(std::make_shared<PictureFile>(path));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->picture()->isImageLoad(); }, 5000));
    view->save();
    ASSERT_TRUE(callsSettled(*view->calls()));
    EXPECT_EQ(message(view), text("GROUPUPDATEVIEW_UPDATE"));

    // The groups home's list and the detail record show the change.
    const ServerRecordPtr row = listed("Harbour Club North");
    ASSERT_TRUE(row);
    // With the old name gone, the save has renamed the group and not added a second one.
    EXPECT_FALSE(listed("Harbour Club"));
    EXPECT_EQ(row->text("NTYPE"), "2");
    const QImage avatar = ImageUtility::getInstance().convertStringtoAvatarWH(row->text("CAVATAR"), "150", "150");
    ASSERT_FALSE(avatar.isNull());
    EXPECT_EQ(avatar.pixelColor(75, 75), QColor(220, 120, 10));
    // The group's password is read from the detail record, which is asked for with the owner's
    // account; the rows of the full list do not carry it.
    const QList<AmfValue> detail = AnswerReader::rows(CALL(*groups, loadByKey, email, password, row->value("IDGROUP")));
    ASSERT_EQ(detail.size(), 1);
    EXPECT_EQ(detail[0]["CPASSWORD"], AmfValue("north-pass"));

    // Opened anew, the screen fills the form with the stored values.
    view = open();
    ASSERT_TRUE(view);
    ASSERT_EQ(view->listGroup().size(), 1);
    view->itemClick(view->listGroup().at(0).get());
    EXPECT_EQ(view->form()->nome(), "Harbour Club North");
    EXPECT_EQ(view->form()->typeGroupL(), "Password");
    // The password comes back into the form from the server, since this screen was opened after
    // the save.
    EXPECT_EQ(view->form()->password1(), "north-pass");

    // Made public again: the stored password goes.
    view->form()->setTypeGroup(1);
    view->save();
    ASSERT_TRUE(callsSettled(*view->calls()));
    EXPECT_EQ(message(view), text("GROUPUPDATEVIEW_UPDATE"));
    EXPECT_EQ(listed("Harbour Club North")->text("NTYPE"), "1");

    // Deleted after the confirmation: the groups home opens and the group is gone.
    view->del();
    // del() asks for confirmation and this call stands for the user's yes.
    view->persistDelete();
    // The wait is on the stack and not on the view's calls, because a successful delete puts
    // another screen on top.
    ASSERT_TRUE(QTest::qWaitFor([&] { return stack.current()->screenName() == "GroupMenuView"; }, 10000));
    EXPECT_FALSE(listed("Harbour Club North"));
    EXPECT_TRUE(listed("Rival Club")) << "the other account's group stays";
    EXPECT_TRUE(AnswerReader::rows(CALL(*groups, loadMyGroup, email, password)).isEmpty());
}

TEST_F(GroupUpdateViewFlow, AnotherAccountsGroupIsNotListedAndCannotBeChanged)
{
    // The rival's screen lists only the rival's group.
    ProfileOBJ::getInstance().setAccount(otherEmail, password);
    GroupUpdateView *view = open();
    ASSERT_TRUE(view);
    EXPECT_EQ(fieldTexts(view->listGroup(), "CNOME"), QStringList{"Rival Club"});

    // The owner's row, chosen on the owner's screen, then sent under the rival's account.
    ProfileOBJ::getInstance().setAccount(email, password);
    view = open();
    ASSERT_TRUE(view);
    ASSERT_EQ(view->listGroup().size(), 1);
    view->itemClick(view->listGroup().at(0).get());
    // The account is switched after the row is chosen, so the save carries the owner's group with
    // the rival's address and password. The screen would not list that group for the rival, so
    // this order is what puts the server's own check to the test.
    ProfileOBJ::getInstance().setAccount(otherEmail, password);
    view->form()->setNome("Taken Over");
    view->save();
    ASSERT_TRUE(callsSettled(*view->calls()));
    EXPECT_EQ(message(view), text("GROUPUPDATEVIEW_NOTUPDATE"));
    view->del();
    view->persistDelete();
    ASSERT_TRUE(callsSettled(*view->calls()));
    // A refused delete leaves the same screen on top, where a successful one opens the groups
    // home.
    EXPECT_EQ(stack.current(), view);
    EXPECT_EQ(message(view), text("GROUPUPDATEVIEW_NOTDELETE"));
    // Both names are looked up: the old one shows that the group was neither renamed nor deleted,
    // the new one that no other group took the name.
    EXPECT_TRUE(listed("Harbour Club"));
    EXPECT_FALSE(listed("Taken Over"));
}
