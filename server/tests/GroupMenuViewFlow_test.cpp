// The groups home against the stand-in: groups made through the proxy are
// listed, searched and made a favourite through the screen.
#include <gtest/gtest.h>

#include <QTest>

#include "StandInServerTest.h"
#include "fixtures/FakeServices.h"
#include "fixtures/ScreenCalls.h"
#include "platform/remoting/AsyncToken.h"
#include "services/AnswerReader.h"
#include "services/Group/Group.h"
#include "services/UserService/UserService.h"
#include "services/records/GroupContext.h"
#include "utility/ImageUtility.h"
#include "utility/ProfileOBJ.h"
#include "views/GroupMenuView.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"
#include "views/itemRender/GroupItemRenderer.h"

namespace {
class GroupMenuViewFlow : public StandInServerTest
{
protected:
    void SetUp() override
    {
        StandInServerTest::SetUp();
        registerScreens();
        // Made once the server runs: a proxy takes the gateway's address when made.
        users = std::make_unique<UserService>(&owner);
        groups = std::make_unique<Group>(&owner);
        ProfileOBJ::getInstance().setAccount(email, password);
        ASSERT_EQ(CALL(*users, createAccount, email, password), AmfValue("INSERT"));
        ASSERT_TRUE(AnswerReader::flag(CALL(*users, login, email, password)));
    }

    GroupMenuView *open()
    {
        stack.push(QStringLiteral("GroupMenuView"));
        auto *view = qobject_cast<GroupMenuView *>(stack.current());
        EXPECT_TRUE(view && settled(view));
        return view;
    }
    static bool settled(GroupMenuView *view) { return callsSettled(*view->calls()); }
    static QStringList names(const GroupMenuView &view) { return fieldTexts(view.groupList(), "CNOME"); }

    const QString email = QStringLiteral("harbour.master@example.org");
    const QString password = QStringLiteral("sécret pass");
    FakeServices fakes;
    std::unique_ptr<UserService> users;
    std::unique_ptr<Group> groups;
    ScreenStack stack;
};
}

TEST_F(GroupMenuViewFlow, GroupsAreListedSearchedAndMadeAFavourite)
{
    QImage picture(150, 150, QImage::Format_ARGB32);
    picture.fill(QColor(20, 90, 160));
    const QString avatar = ImageUtility::getInstance().convertImageToString(picture);
    const struct {
        const char *name, *groupPassword;
        int type;
    } made[] = {{"Harbour Club", "", 1}, {"Secret Cove", "cove-pw", 2}, {"Invite Only 50%", "", 3}};
    for (const auto &g : made)
        ASSERT_TRUE(
            AnswerReader::flag(CALL(*groups, createGroup, email, password, g.name, QStringLiteral("Moorings & <news>"),
                                    g.groupPassword, "Livorno", "Italia", avatar, g.type)))
            << g.name;

    // Every group, in the server's order, with its type and its avatar.
    GroupMenuView *view = open();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->alert()->isVisible());
    ASSERT_EQ(names(*view), (QStringList{"Harbour Club", "Invite Only 50%", "Secret Cove"}));
    QStringList types;
    for (const auto &row : view->groupList()) {
        GroupItemRenderer logic;
        logic.setRecord(row.get());
        types << logic.typeGroup();
        EXPECT_FALSE(ImageUtility::getInstance().convertStringtoAvatarWH(logic.avatar(), "150", "150").isNull());
        EXPECT_FALSE(row->contains("CPASSWORD")) << "the list rows carry no group password";
    }
    EXPECT_EQ(types, (QStringList{"Public", "Invite", "Password"}));

    // Searches: a word, a wildcard taken as typed, and the empty text for all.
    const struct {
        QString text;
        QStringList rows;
    } searches[] = {{"cove", {"Secret Cove"}},
                    {"%", {"Invite Only 50%"}},
                    {"_", {}},
                    {"Livorno", {"Harbour Club", "Invite Only 50%", "Secret Cove"}},
                    {"", names(*view)}};
    for (const auto &s : searches) {
        view->searchGroup(s.text);
        ASSERT_TRUE(settled(view));
        EXPECT_EQ(names(*view), s.rows) << s.text.toStdString();
    }

    // The server's random and full selections hold the same three here.
    for (const auto &tap : {&GroupMenuView::randomButton, &GroupMenuView::fullButton}) {
        (view->*tap)();
        ASSERT_TRUE(settled(view));
        QStringList rows = names(*view);
        rows.sort();
        EXPECT_EQ(rows, (QStringList{"Harbour Club", "Invite Only 50%", "Secret Cove"}));
    }

    // No favourite yet; one made through the proxy, as the detail screen does.
    view->favoritesButton();
    ASSERT_TRUE(settled(view));
    EXPECT_TRUE(names(*view).isEmpty());
    view->searchGroup("Cove");
    ASSERT_TRUE(settled(view));
    const AmfValue cove = view->groupList().at(0)->value("IDGROUP");
    ASSERT_TRUE(AnswerReader::flag(CALL(*groups, addFavoriteGroup, email, password, cove)));
    view->favoritesButton();
    ASSERT_TRUE(settled(view));
    ASSERT_EQ(names(*view), QStringList{"Secret Cove"});
    EXPECT_FALSE(view->alert()->isVisible());

    // The favourite's row opens the detail as the group context.
    const ServerRecordPtr row = view->groupList().at(0);
    view->itemClick(row.get());
    EXPECT_EQ(stack.current()->screenName(), "GroupInfoView");
    auto context = std::dynamic_pointer_cast<GroupContext>(stack.current()->data());
    ASSERT_EQ(context, row);
    EXPECT_TRUE(AnswerReader::looselyEqual(context->IDGROUP(), cove));

    // Without a stored account the favourites are the server's answer to two empty texts.
    ProfileOBJ::getInstance().setProfile({}, {});
    view = open();
    view->favoritesButton();
    ASSERT_TRUE(settled(view));
    EXPECT_TRUE(names(*view).isEmpty());
    EXPECT_FALSE(view->alert()->isVisible());
}
