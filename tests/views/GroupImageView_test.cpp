/*
 * Drives the list of a group's pictures, its search box and the ways out of it, against a scripted
 * loopback gateway. Opening the screen with a group starts a fetch at once, and a search sends a
 * second call whose result replaces the rows. Tests wait for the calls to finish before they read
 * the list, and swap the member reply to change the next answer. The same context object goes from
 * screen to screen, and tapping a row stores the picture's id on it.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTest>

#include "fixtures/FakeServices.h"
#include "fixtures/LoopbackAmfGateway.h"
#include "fixtures/QmlRender.h"
#include "services/records/GroupContext.h"
#include "utility/BuildConfig.h"
#include "utility/LocaleManager.h"
#include "utility/ProfileOBJ.h"
#include "utility/SettingObj.h"
#include "views/GroupImageView.h"
#include "views/PictureRows.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"

using Answer = LoopbackAmfGateway::Answer;
using PictureRows::listRow;

namespace {

// A group's pictures against the scripted gateway; the group's id arrives as a text.
class GroupImageViewTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        registerScreens();
        ASSERT_TRUE(gateway.start());
        BuildConfig::setValue(QStringLiteral("SERVER_BASE"), gateway.serverBase());
        LocaleManager::getInstance().setInglese();
        SettingObj::getInstance().setLogin(false);
        // An account is stored on purpose: the list and search calls must leave it out although it
        // is available.
        ProfileOBJ::getInstance().setAccount(QStringLiteral("a@b.c"), QStringLiteral("secret"));
        // Since reply is read at each call, a test can give the first fetch and the following
        // search different answers.
        gateway.setScript([this](const LoopbackAmfGateway::Call &call) { return reply(call); });
    }

    GroupImageView *open()
    {
        stack.push(QStringLiteral("GroupImageView"), context);
        return qobject_cast<GroupImageView *>(stack.current());
    }

    static bool settled(GroupImageView *view)
    {
        // Returns false when the calls are still running after ten seconds; the event loop runs
        // during the wait.
        return QTest::qWaitFor([&] { return !view->calls()->busy(); }, 10000);
    }

    // Collects the nicknames in row order, so one comparison covers the number of rows and their
    // order.
    static QStringList nicks(const GroupImageView &view)
    {
        QStringList out;
        for (const auto &row : view.imageL())
            out << row->text(QStringLiteral("CNICK"));
        return out;
    }

    FakeServices fakes;
    LoopbackAmfGateway gateway;
    ScreenStack stack;
    GroupContextPtr context = std::make_shared<GroupContext>(
        AmfValue(AmfObject::dynamic({{"IDGROUP", "12"}, {"CNOME", "Sailors"}, {"RUOLO", "USER"}})));
    // The ids are deliberately unsorted and of two types, the number 3 and the text "1", to show
    // that rows keep the received order and ids their received type.
    std::function<Answer(const LoopbackAmfGateway::Call &)> reply = [](const LoopbackAmfGateway::Call &) {
        return Answer::withResult(AmfValue::list({listRow(3, "Third"), listRow(QStringLiteral("1"), "First")}));
    };
};

} // namespace

TEST_F(GroupImageViewTest, ListAndSearchSendTheGroupIdAsANumberAndNoAccount)
{
    GroupImageView *view = open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->title(), LocaleManager::getInstance().getString(LocaleManager::GROUPIMAGEVIEW_IMAGE));
    // The fetch is already running when the push returns, so settled() cannot succeed too early.
    EXPECT_TRUE(view->calls()->busy());
    ASSERT_TRUE(settled(view));
    EXPECT_EQ(nicks(*view), (QStringList{"Third", "First"}));

    // The blanks around the word are part of the check: the search text must arrive untrimmed.
    view->setSrcTxt(QStringLiteral(" Giglio "));
    view->search();
    ASSERT_TRUE(settled(view));
    view->setSrcTxt(QString());
    view->search(); // "" sends nothing
    // Leaves time for a request from the empty search to arrive, so that the count of two means
    // something.
    QTest::qWait(50);

    ASSERT_EQ(gateway.calls().size(), 2);
    const LoopbackAmfGateway::Call &list = gateway.calls()[0];
    EXPECT_EQ(list.destination, QStringLiteral("GroupImage"));
    EXPECT_EQ(list.operation, QStringLiteral("loadALL"));
    ASSERT_EQ(list.arguments.size(), 1);
    // The context holds the text "12", and both calls must send it as the number 12.
    EXPECT_TRUE(list.arguments[0].isNumber());
    EXPECT_EQ(list.arguments[0].toDouble(), 12);
    const LoopbackAmfGateway::Call &search = gateway.calls()[1];
    EXPECT_EQ(search.destination, QStringLiteral("GroupImage"));
    EXPECT_EQ(search.operation, QStringLiteral("loadSearchImage"));
    ASSERT_EQ(search.arguments.size(), 2);
    EXPECT_EQ(search.arguments[0].type(), AmfValue::Type::String);
    EXPECT_EQ(search.arguments[0].toString(), QStringLiteral(" Giglio "));
    EXPECT_TRUE(search.arguments[1].isNumber());
    EXPECT_EQ(search.arguments[1].toDouble(), 12);
    EXPECT_TRUE(gateway.problems().isEmpty()) << gateway.problems().join('\n').toStdString();
}

// A failed call leaves the old rows in place, while a successful answer that is no list clears
// them. The connection panel appears in both cases.
TEST_F(GroupImageViewTest, FaultsShowTheConnectionPanelAndAnswersThatAreNoListEmptyTheList)
{
    const struct {
        const char *name;
        Answer answer;
        bool keepsRows;
    } cases[] = {
        {"server fault", Answer::withFault("Server.Error", "down"), true},
        {"HTTP error", Answer::withStatus(500), true},
        {"an object", Answer::withResult(AmfValue(AmfObject::dynamic({{"CNICK", "x"}}))), false},
        {"null", Answer::withResult(AmfValue(nullptr)), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The opening fetch is answered with one row, so that there is something to keep or to
        // lose when the search gets the answer under test.
        reply
            = [](const LoopbackAmfGateway::Call &) { return Answer::withResult(AmfValue::list({listRow(1, "Kept")})); };
        GroupImageView *view = open();
        ASSERT_TRUE(settled(view));
        reply = [&](const LoopbackAmfGateway::Call &) { return c.answer; };
        // The text must not be empty, or the search would send nothing and the case's answer would
        // never be used.
        view->setSrcTxt(QStringLiteral("sea"));
        view->search();
        ASSERT_TRUE(settled(view));
        EXPECT_EQ(nicks(*view), c.keepsRows ? QStringList{"Kept"} : QStringList{});
        EXPECT_TRUE(view->alert()->isVisible());
        EXPECT_EQ(view->alert()->Message(),
                  LocaleManager::getInstance().getString(LocaleManager::GROUPCHATVIEW_CONNECTION));
    }
}

TEST_F(GroupImageViewTest, ARowPutsItsIdOnTheContextAndOpensTheDetailWithTheContext)
{
    GroupImageView *view = open();
    ASSERT_TRUE(settled(view));
    // A null row is ignored: the screen stays and no id is written to the context.
    view->itemClick(nullptr);
    EXPECT_EQ(stack.current(), view);
    EXPECT_FALSE(context->contains(QStringLiteral("SELECTIMAGE")));

    // The second row is "First" with the text "1" as its id, which must reach the context without
    // becoming a number.
    view->itemClick(view->imageL().at(1).get());
    EXPECT_EQ(stack.names().last(), QStringLiteral("GroupImageDetailView"));
    EXPECT_EQ(stack.current()->data(), context);
    EXPECT_EQ(context->SELECTIMAGE().type(), AmfValue::Type::String); // as received
    EXPECT_EQ(context->SELECTIMAGE().toString(), QStringLiteral("1"));

    // Back in the list, a second row overwrites it on the same object.
    view = open();
    ASSERT_TRUE(settled(view));
    // The first row has the number 3, so both the value and the type of the stored id change.
    view->itemClick(view->imageL().at(0).get());
    EXPECT_EQ(stack.current()->data(), context);
    EXPECT_EQ(context->SELECTIMAGE().toDouble(), 3);
}

// The stored account is not enough for an upload, as the first tap is refused until the login
// setting is on.
TEST_F(GroupImageViewTest, UploadNeedsTheLoginSettingAndBackLeadsToTheBoard)
{
    GroupImageView *view = open();
    view->uploadButton();
    EXPECT_EQ(stack.current(), view);
    EXPECT_EQ(view->alert()->Title(),
              LocaleManager::getInstance().getString(LocaleManager::GROUPIMAGEDETAILVIEW_ACCOUNT));
    SettingObj::getInstance().setLogin(true);
    view->uploadButton();
    EXPECT_EQ(stack.names().last(), QStringLiteral("GroupImageLoadView"));
    EXPECT_EQ(stack.current()->data(), context);

    // The upload screen is on top now, so the list is opened again before going back from it.
    view = open();
    view->backButton();
    EXPECT_EQ(stack.names().last(), QStringLiteral("GroupBordView"));
    EXPECT_EQ(stack.current()->data(), context);
}

TEST_F(GroupImageViewTest, WithoutAGroupNothingIsFetched)
{
    // Pushed without a context, the screen has no group id, so neither the opening nor a search
    // with text may send a call.
    stack.push(QStringLiteral("GroupImageView"));
    auto *view = qobject_cast<GroupImageView *>(stack.current());
    ASSERT_NE(view, nullptr);
    view->setSrcTxt(QStringLiteral("x"));
    view->search();
    EXPECT_FALSE(view->calls()->busy());
    // The idle state is checked at once, and the short wait then shows that no delayed request
    // arrives either.
    QTest::qWait(50);
    EXPECT_TRUE(gateway.calls().isEmpty());
}

TEST_F(GroupImageViewTest, RendersInBothLayoutsWithTheQuickMenu)
{
    const struct {
        int width;
        int height;
        const char *layout;
    } cases[] = {{360, 640, "portrait"}, {640, 360, "landscape"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.layout);
        QmlRender r(QmlRender::AppWindow{}, c.width, c.height);
        // The rendering window has its own stack, but its screen still talks to the fixture's
        // gateway and gets the default two rows.
        r.stack().push(QStringLiteral("GroupImageView"), context);
        ASSERT_TRUE(r.ready()) << r.errors().join('\n').toStdString();
        EXPECT_EQ(r.root()->property("state").toString(), QString::fromLatin1(c.layout));
        EXPECT_EQ(r.find("actionBarTitle")->property("text").toString(),
                  LocaleManager::getInstance().getString(LocaleManager::GROUPIMAGEVIEW_IMAGE));
        for (const char *part : {"backButton", "baseMenu", "srcTxt", "searchButton", "uploadButton"})
            EXPECT_NE(r.find(QString::fromLatin1(part)), nullptr) << part;
        QQuickItem *list = r.find("imageL");
        ASSERT_NE(list, nullptr);
        // Waits on the list item itself, because the rows must have reached the QML side before
        // the window is grabbed.
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->property("count").toInt() == 2; }, 10000));
        // Gives the new rows a moment to be laid out and drawn before the colours are counted.
        QTest::qWait(50);
        EXPECT_GT(QmlRender::colourCount(r.grab()), 50);
        EXPECT_TRUE(r.errors().isEmpty()) << r.errors().join('\n').toStdString();
    }
}
