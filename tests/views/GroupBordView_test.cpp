/*
 * Checks the group's board screen, from which the chat, pictures, waypoints and invitations are
 * opened. Each test builds a group context with a chosen role and pushes the board with it. It
 * then follows an entry to the next screen and checks that the very same context object arrives
 * there. The last test draws the board in a window and taps it with the mouse.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "fixtures/FakeServices.h"
#include "fixtures/QmlRender.h"
#include "platform/remoting/AmfObject.h"
#include "services/records/GroupContext.h"
#include "utility/BuildConfig.h"
#include "utility/LocaleManager.h"
#include "views/GroupBordView.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"

namespace {

// Builds a group whose name contains markup, so that a title treated as rich text would show. An
// undefined role leaves RUOLO unset, which is a different case from a role with a wrong value.
GroupContextPtr contextWithRole(const AmfValue &role)
{
    auto context = std::make_shared<GroupContext>(
        AmfValue(AmfObject::dynamic({{"IDGROUP", "7"}, {"CNOME", "Vela <i>Tirreno</i>"}})));
    if (!role.isUndefined())
        context->setValue("RUOLO", role);
    return context;
}

// The screens the board opens may call the server: a refused loopback port.
struct BoardWorld {
    BoardWorld()
    {
        registerScreens();
        BuildConfig::setValue(QStringLiteral("SERVER_BASE"), QStringLiteral("http://127.0.0.1:1"));
    }
    FakeServices fakes;
};

} // namespace

TEST(GroupBordView, TheTitleIsTheGroupsNameAndOnlyAnAdministratorSeesTheInvitations)
{
    BoardWorld world;
    // Without a context the board falls back to this fixed title.
    EXPECT_EQ(GroupBordView().title(), "Group Bord");
    // Only the exact text ADMIN opens the invitations. Another letter case, a number or a missing
    // role must count as an ordinary member.
    const struct {
        const char *name;
        AmfValue role;
        bool invitations;
    } cases[] = {
        {"administrator", "ADMIN", true},      {"member", "USER", false}, {"no role", AmfValue(), false},
        {"other letter case", "admin", false}, {"a number", 1, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScreenStack stack;
        const GroupContextPtr context = contextWithRole(c.role);
        stack.push(QStringLiteral("GroupBordView"), context);
        auto *board = qobject_cast<GroupBordView *>(stack.current());
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->title(), "Vela <i>Tirreno</i>");
        EXPECT_EQ(board->inviteVisible(), c.invitations);
        // A hidden entry cannot be tapped either.
        board->inviteClick();
        EXPECT_EQ(stack.current()->screenName(), c.invitations ? "GroupInvite" : "GroupBordView");
        // Compares the pointers. It holds in both outcomes, since either the board or the
        // invitation screen is on top and both carry the context.
        EXPECT_EQ(stack.current()->data(), context);
    }
}

TEST(GroupBordView, EveryEntryOpensItsScreenWithTheSameContext)
{
    BoardWorld world;
    const struct {
        // The lambdas below capture nothing, so they convert to plain function pointers.
        void (*tap)(GroupBordView *);
        const char *screen;
    } cases[] = {
        {[](GroupBordView *b) { b->chatClick(); }, "GroupChatView"},
        {[](GroupBordView *b) { b->imageClick(); }, "GroupImageView"},
        {[](GroupBordView *b) { b->waypointsClick(); }, "GroupWayPointCategoryView"},
        {[](GroupBordView *b) { b->inviteClick(); }, "GroupInvite"},
    };
    // One stack serves the four cases and grows by a board each time, so going back is also tried
    // with older screens underneath.
    ScreenStack stack;
    const GroupContextPtr context = contextWithRole("ADMIN");
    // Stands for a value that a later screen writes into the shared context. It is set once,
    // before the loop, and must outlast each trip there and back.
    context->setValue("IDCATEGORY", "4");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.screen);
        stack.push(QStringLiteral("GroupBordView"), context);
        auto *board = qobject_cast<GroupBordView *>(stack.current());
        ASSERT_NE(board, nullptr);
        c.tap(board);
        EXPECT_EQ(stack.current()->screenName(), c.screen);
        EXPECT_EQ(stack.current()->data(), context);
        // Back on the board: the same title and entries, and what a screen below added stays.
        ASSERT_TRUE(stack.back());
        // The board is fetched from the stack again and the earlier pointer is not used, so the
        // test does not depend on whether going back keeps the object or makes a new one.
        board = qobject_cast<GroupBordView *>(stack.current());
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->title(), "Vela <i>Tirreno</i>");
        EXPECT_TRUE(board->inviteVisible());
        EXPECT_EQ(context->IDCATEGORY(), AmfValue("4"));
    }
}

TEST(GroupBordView, RendersItsEntriesAndATapOnALabelOpensTheChat)
{
    BoardWorld world;
    LocaleManager::getInstance().setInglese();
    // The role decides whether the invitation entry is drawn; the other three entries must be
    // there for both.
    for (const bool admin : {true, false}) {
        SCOPED_TRACE(admin ? "administrator" : "member");
        QmlRender r(QmlRender::AppWindow{}, 360, 640);
        const GroupContextPtr context = contextWithRole(admin ? "ADMIN" : "USER");
        r.stack().push(QStringLiteral("GroupBordView"), context);
        ASSERT_TRUE(r.ready()) << r.errors().join('\n').toStdString();
        EXPECT_EQ(r.find("actionBarTitle")->property("text").toString(), "Vela <i>Tirreno</i>");
        // Plain text makes the tags in the group's name appear as typed. With automatic detection
        // Qt could take the name for rich text and style it.
        EXPECT_EQ(r.find("actionBarTitle")->property("textFormat").toInt(), int(Qt::PlainText));
        EXPECT_EQ(r.find("chatLabel")->property("text").toString(),
                  LocaleManager::getInstance().getString("GROUPBORDVIEW_LIVE"));
        for (const char *entry : {"chat", "pictures", "waypoints"})
            EXPECT_TRUE(r.find(entry)->isVisible()) << entry;
        EXPECT_EQ(r.find("inviteControl")->isVisible(), admin);
        // A blank window would have hardly any colours, so this shows that the board was painted.
        EXPECT_GT(QmlRender::colourCount(r.grab()), 20);

        // The tap lands on the caption and not on the picture beside it, so the caption has to
        // react as part of the entry.
        QQuickItem *label = r.find("chatLabel");
        QTest::mouseClick(r.window(), Qt::LeftButton, Qt::NoModifier,
                          label->mapToScene(QPointF(label->width() / 2, label->height() / 2)).toPoint());
        EXPECT_EQ(r.stack().current()->screenName(), "GroupChatView");
        EXPECT_EQ(r.stack().current()->data(), context);
        EXPECT_TRUE(r.errors().isEmpty()) << r.errors().join('\n').toStdString();
    }
}
