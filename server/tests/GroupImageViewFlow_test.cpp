// A member uploads a picture to a group through the screens against the
// stand-in; another member finds and opens it but may not delete it; the
// group's administrator deletes it.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>

#include "StandInServerTest.h"
#include "fixtures/FakeServices.h"
#include "platform/device/PictureFile.h"
#include "services/AnswerReader.h"
#include "services/Group/Group.h"
#include "services/GroupImage/GroupImage.h"
#include "services/ImageSync/ImageSync.h"
#include "services/UserService/UserService.h"
#include "services/records/GroupContext.h"
#include "utility/LocaleManager.h"
#include "utility/ProfileOBJ.h"
#include "utility/SettingObj.h"
#include "views/GroupImageDetailView.h"
#include "views/GroupImageLoadView.h"
#include "views/GroupImageView.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"

namespace {
const QString kOwner = QStringLiteral("owner@example.org");
const QString kCrew = QStringLiteral("crew@example.org");
const QString kMate = QStringLiteral("mate@example.org");

// Derives the password from the address, so any step can act as any of the three accounts without
// a table of passwords.
QString passwordOf(const QString &email)
{
    return QStringLiteral("pw-") + email;
}

// False after 20 seconds of waiting. It returns true at once when nothing is running, so it has to
// follow the action that starts the call, and it doesn't tell whether the call succeeded.
bool settled(RemoteCalls *calls)
{
    return QTest::qWaitFor([&] { return !calls->busy(); }, 20000);
}

class GroupImageViewFlowTest : public StandInServerTest
{
protected:
    FakeServices fakes;
};
} // namespace

// One picture passes through three roles. The crew member uploads it, the mate sees it but is
// refused the deletion by both screen and server, and the owner removes it. The stored account is
// switched before each part, since the screens act for whoever is in ProfileOBJ.
TEST_F(GroupImageViewFlowTest, AMemberUploadsAnotherOpensWithoutDeleteAndTheAdministratorDeletes)
{
    registerScreens();
    LocaleManager::getInstance().setInglese();
    SettingObj::getInstance().setLogin(true);

    // The owner's group, joined by two members.
    UserService users(&owner);
    for (const QString &email : {kOwner, kCrew, kMate})
        CALL(users, createAccount, email, passwordOf(email));
    Group groups(&owner);
    ASSERT_TRUE(AnswerReader::flag(CALL(groups, createGroup, kOwner, passwordOf(kOwner), "Harbour crew", "Open to all",
                                        "", "Roma", "Italia", "", 1)));
    const QList<AmfValue> listed = AnswerReader::rows(CALL(groups, loadALL));
    ASSERT_EQ(listed.size(), 1);
    // The group is of type 1, so both are members at once and the answer is their role.
    for (const QString &email : {kCrew, kMate})
        ASSERT_EQ(CALL(groups, requestInvite, email, passwordOf(email), listed[0][QStringLiteral("IDGROUP")]),
                  AmfValue("USER"));
    // Makes a new context at each call, so a role or selected picture set for one user doesn't
    // carry over to the next. The role is set by hand because the group detail screen, where
    // joining would set it, isn't used here.
    const auto contextFor = [&](const QString &role) {
        auto group = std::make_shared<GroupContext>(listed[0]);
        group->setRUOLO(role);
        return group;
    };

    // The crew member uploads through the upload screen.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Deliberately not square: the detail screen is later expected to show it as 420 by 420.
    QImage photo(500, 300, QImage::Format_ARGB32);
    photo.fill(QColor(200, 90, 20));
    const QString path = dir.filePath(QStringLiteral("bay.png"));
    ASSERT_TRUE(photo.save(path));
    // Has to come before the push, as the context names the group and role but not the account.
    ProfileOBJ::getInstance().setAccount(kCrew, passwordOf(kCrew));
    ScreenStack stack;
    stack.push(QStringLiteral("GroupImageLoadView"), contextFor(GroupContext::USER));
    auto *upload = qobject_cast<GroupImageLoadView *>(stack.current());
    ASSERT_NE(upload, nullptr);
    // Browsing comes first; the fake gallery then delivers the file in place of a user's choice.
    upload->picture()->btnBrowse_clickHandler();
    fakes.gallery->choose(std::make_shared<PictureFile>(path));
    // The file is read in the background, and an upload started earlier would have no picture to
    // send.
    ASSERT_TRUE(QTest::qWaitFor([&] { return upload->picture()->isImageLoad(); }, 5000));
    upload->setNick(QStringLiteral("Crew"));
    // The tags must reach the detail screen as plain characters, which is checked further down.
    upload->setDesc(QStringLiteral("Anchored in <i>the bay</i>"));
    upload->setCity(QStringLiteral("Giglio"));
    upload->setState(QStringLiteral("Italia"));
    upload->btnLoad_clickHandler();
    ASSERT_TRUE(settled(upload->calls()));
    // Calls that have ended may still have failed, so the success text is compared as well.
    EXPECT_EQ(upload->alert2()->Message(),
              LocaleManager::getInstance().getString(LocaleManager::GROUPIMAGELOADVIEW_LOAD_DESC));
    // It is the group's, not the public gallery's.
    ImageSync gallery(&owner);
    EXPECT_TRUE(AnswerReader::rows(CALL(gallery, loadALL)).isEmpty());
    GroupImage pictures(&owner);

    // The other member lists, searches and opens it; no delete is offered and the server refuses one.
    ProfileOBJ::getInstance().setAccount(kMate, passwordOf(kMate));
    // Kept in a variable because the list and the detail share this one object: the click on the
    // list leaves the picture's id in it.
    const GroupContextPtr mates = contextFor(GroupContext::USER);
    stack.push(QStringLiteral("GroupImageView"), mates);
    auto *list = qobject_cast<GroupImageView *>(stack.current());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(settled(list->calls()));
    ASSERT_EQ(list->imageL().size(), 1);
    // The word occurs in the description typed at upload. One picture was listed already, so this
    // shows that a matching search keeps it.
    list->setSrcTxt(QStringLiteral("bay"));
    list->search();
    ASSERT_TRUE(settled(list->calls()));
    ASSERT_EQ(list->imageL().size(), 1);
    list->itemClick(list->imageL().at(0).get());
    auto *detail = qobject_cast<GroupImageDetailView *>(stack.current());
    ASSERT_NE(detail, nullptr);
    // Compares pointers: the detail works on the very context the list was given.
    EXPECT_EQ(detail->data(), mates);
    ASSERT_TRUE(settled(detail->calls()));
    EXPECT_FALSE(detail->alert()->isVisible());
    EXPECT_EQ(detail->descriptionData(), QStringLiteral("Anchored in <i>the bay</i>"));
    EXPECT_EQ(detail->nicknameData(), QStringLiteral("Crew"));
    ASSERT_NE(detail->imageLoaded(), nullptr);
    EXPECT_EQ(detail->imageLoaded()->image().size(), QSize(420, 420));
    EXPECT_FALSE(detail->botDelete());
    // Saved for the owner's part, whose new context knows nothing of this selection.
    const AmfValue id = mates->SELECTIMAGE();
    // Goes past the screen, which offers no button, to show that the server itself refuses a plain
    // member.
    EXPECT_FALSE(AnswerReader::flag(CALL(pictures, deleteFileSync, kMate, passwordOf(kMate), id)));

    // The administrator deletes it from the detail; the group's list is empty then.
    ProfileOBJ::getInstance().setAccount(kOwner, passwordOf(kOwner));
    const GroupContextPtr admins = contextFor(GroupContext::ADMIN);
    // Done by hand, since the owner opens the detail directly and not by a click in the list.
    admins->setSELECTIMAGE(id);
    stack.push(QStringLiteral("GroupImageDetailView"), admins);
    detail = qobject_cast<GroupImageDetailView *>(stack.current());
    ASSERT_TRUE(settled(detail->calls()));
    ASSERT_TRUE(detail->botDelete());
    detail->deleteClick();
    // Watches the stack and not the detail's calls, because the detail may be gone once the
    // deletion leads back to the list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return stack.names().last() == QStringLiteral("GroupImageView"); }, 20000));
    // Fetched again: the old pointer belongs to the list screen the mate opened.
    list = qobject_cast<GroupImageView *>(stack.current());
    EXPECT_EQ(list->data(), admins);
    ASSERT_TRUE(settled(list->calls()));
    EXPECT_EQ(list->imageL().size(), 0);
}
