// The group profile screen against the stand-in: a profile saved through the
// screen is the one its next opening shows and the one the chat enters with.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include "StandInServerTest.h"
#include "fixtures/FakeServices.h"
#include "fixtures/LoopbackHttpServer.h"
#include "platform/device/FakeGalleryChooser.h"
#include "platform/device/PictureFile.h"
#include "platform/remoting/AsyncToken.h"
#include "services/AnswerReader.h"
#include "services/Group/Group.h"
#include "services/UserService/UserService.h"
#include "services/records/GroupContext.h"
#include "utility/BuildConfig.h"
#include "utility/ImageUtility.h"
#include "utility/LocaleManager.h"
#include "utility/ProfileOBJ.h"
#include "utility/SettingObj.h"
#include "views/GroupChatView.h"
#include "views/GroupProfileView.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"

namespace {
const QString kEmail = QStringLiteral("skipper@example.org");
const QString kPassword = QStringLiteral("Skipper-pw 1");

// Colour follows position, so a shifted, flipped or rescaled picture no longer compares equal. At
// side 50 the largest value is 49 * 5 = 245, which fits a byte. At side 150 qRgba keeps the low
// eight bits, so 149 * 5 = 745 becomes 233.
QImage patterned(int side)
{
    QImage image(side, side, QImage::Format_ARGB32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.setPixel(x, y, qRgba(x * 5, y * 5, 90, 255));
    return image;
}
}

using GroupProfileViewFlowTest = StandInServerTest;

// The nickname, place and avatar are followed through three screens in turn: a first opening that
// proposes values, a second that must load the saved ones, and a chat that must enter with them.
// Each step relies on what the one before it stored on the server.
TEST_F(GroupProfileViewFlowTest, AProfileSavedThroughTheScreenIsLoadedBackAndIsTheChatsProfile)
{
    FakeServices fakes;
    registerScreens();
    LocaleManager::getInstance().setInglese();
    LoopbackHttpServer site;
    ASSERT_TRUE(site.start());
    // The site must be started before its address is read, and the address set before the screen
    // is pushed, or the lookup would not reach this server.
    BuildConfig::setValue("SECOND_SITE", site.baseUrl());
    // Every request gets the same place, whatever it asks for. The screen shows citta as its city
    // and stato as its state.
    site.setHandler([](const LoopbackHttpServer::Request &) {
        LoopbackHttpServer::Response r;
        r.contentType = "text/xml";
        r.body = "<root><maps><citta>Orbetello</citta><stato>Italia</stato></maps></root>";
        return r;
    });
    UserService users(&owner);
    ASSERT_EQ(CALL(users, createAccount, kEmail, kPassword), AmfValue("INSERT"));
    ProfileOBJ::getInstance().setProfile(kEmail, kPassword);
    SettingObj::getInstance().setLogin(true);

    // A new account has no profile: a nickname is proposed and the place looked up.
    ScreenStack stack;
    stack.push(QStringLiteral("GroupProfileView"));
    auto *view = qobject_cast<GroupProfileView *>(stack.current());
    ASSERT_NE(view, nullptr);
    // Both conditions are needed: the city may be filled in while another call is still running.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->city() == "Orbetello" && !view->calls()->busy(); }, 10000));
    // Just the prefix is compared, which leaves the rest of the proposed nickname open.
    EXPECT_TRUE(view->nome().startsWith(LocaleManager::getInstance().getString(LocaleManager::GROUPPROFILEVIEW_USER)));
    EXPECT_FALSE(view->alert()->isVisible());

    // The user names himself and picks a 50 x 50 avatar from the gallery.
    QTemporaryDir dir;
    const QImage avatar = patterned(50);
    const QString path = dir.filePath(QStringLiteral("avatar.png"));
    // PNG is lossless, so the picture can later be compared pixel for pixel.
    ASSERT_TRUE(avatar.save(path));
    view->setNome("Skipper");
    view->picture()->btnBrowse_clickHandler();
    // Stands for the user's pick after the browse button. The picture is not ready at once, so the
    // test waits for it before saving.
    fakes.gallery->choose(std::make_shared<PictureFile>(path));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->picture()->isImageLoad(); }, 5000));
    view->save();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->alert()->isVisible() && !view->calls()->busy(); }, 10000));
    EXPECT_EQ(view->alert()->Message(), LocaleManager::getInstance().getString(LocaleManager::GROUPPROFILEVIEW_CREATE));

    // The next opening shows it, with no lookup.
    view->back();
    // Cleared before the push, so that the empty request list checked below speaks for this
    // opening alone.
    site.clearRequests();
    stack.push(QStringLiteral("GroupProfileView"));
    view = qobject_cast<GroupProfileView *>(stack.current());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->nome() == "Skipper" && !view->calls()->busy(); }, 10000));
    EXPECT_EQ(view->city(), "Orbetello");
    EXPECT_EQ(view->state(), "Italia");
    // Exact equality covers the whole round trip: encoded, stored by the server, loaded and
    // decoded.
    EXPECT_EQ(view->picture()->image(), avatar);
    EXPECT_TRUE(site.requests().isEmpty());

    // The chat of a group enters with that nickname and avatar.
    Group groups(&owner);
    // The group's own avatar is made at side 150, apart from the user's 50 x 50 one that the chat
    // is checked for.
    ASSERT_TRUE(
        AnswerReader::flag(CALL(groups, createGroup, kEmail, kPassword, "Sailors", "Open to all", "", "Orbetello",
                                "Italia", ImageUtility::getInstance().convertImageToString(patterned(150)), 1)));
    const QList<AmfValue> all = AnswerReader::rows(CALL(groups, loadALL));
    ASSERT_EQ(all.size(), 1);
    stack.push(QStringLiteral("GroupChatView"), std::make_shared<GroupContext>(all[0]));
    auto *chat = qobject_cast<GroupChatView *>(stack.current());
    ASSERT_NE(chat, nullptr);
    // An open chat is not enough: the profile and the user list are read below, so the calls must
    // have ended too.
    ASSERT_TRUE(QTest::qWaitFor([&] { return chat->chatOpen() && !chat->calls()->busy(); }, 10000));
    ASSERT_NE(chat->profile(), nullptr);
    EXPECT_EQ(chat->profile()->CNICK(), AmfValue("Skipper"));
    EXPECT_EQ(ImageUtility::getInstance().convertStringtoAvatarWH(chat->profile()->CAVATAR().toString(), "50", "50"),
              avatar);
    // Nobody else has entered, so the single user listed must be the one just saved.
    ASSERT_EQ(chat->userList().size(), 1);
    EXPECT_EQ(chat->userList().at(0)->text("CNICK"), "Skipper");
}
