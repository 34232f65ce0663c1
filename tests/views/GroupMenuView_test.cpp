/*
 * Drives the groups home against a loopback gateway and checks which call a tap sends, what the
 * answer does to the rows and which screen follows. The fixture's open() pushes the screen, which
 * starts a load at once, and settled() waits for it. names() then reads the rows in the view,
 * while operations() reads what reached the gateway. Tests vary the replies by setting another
 * script, except for the rendering test after the first load has settled, so that known rows are
 * in place before the tap. Account, language and server address are process-wide state that SetUp
 * sets afresh.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "components/DecodedPicture.h"
#include "fixtures/FakeServices.h"
#include "fixtures/LoopbackAmfGateway.h"
#include "fixtures/QmlRender.h"
#include "fixtures/ScreenCalls.h"
#include "platform/remoting/AmfObject.h"
#include "services/records/GroupContext.h"
#include "utility/BuildConfig.h"
#include "utility/ImageUtility.h"
#include "utility/LocaleManager.h"
#include "utility/ProfileOBJ.h"
#include "views/GroupMenuView.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"

using Answer = LoopbackAmfGateway::Answer;

namespace {

// The id is passed as an AmfValue so that a caller chooses its wire type: "1" travels as a string,
// 2 as an integer. The empty CAVATAR stands for a group without a picture.
AmfValue group(const AmfValue &id, const QString &name, const QString &type)
{
    return AmfObject::dynamic({{"IDGROUP", id}, {"CNOME", name}, {"NTYPE", type}, {"CAVATAR", ""}});
}

// Each operation answers its own rows unless a test scripts otherwise.
AmfValue rowsOf(const QString &operation)
{
    // The two ids differ in type on purpose: the first test checks that a string and an integer
    // both reach the rows unconverted.
    if (operation == QLatin1String("loadALL"))
        return AmfValue::list({group("1", "All one", "1"), group(2, "All two", "2")});
    if (operation == QLatin1String("loadRand"))
        return AmfValue::list({group("7", "Random", "3")});
    if (operation == QLatin1String("loadFull"))
        return AmfValue::list({group("8", "Full", "1"), group("9", "Full two", "1"), group("10", "Full 3", "2")});
    if (operation == QLatin1String("loadGroupFavorite"))
        return AmfValue::list({group("4", "Favourite", "2")});
    // Answers loadSearchGroup and also any operation not named above. A wrong operation name
    // therefore brings "Found" instead of a fault, which is why the tests compare operation names
    // as well as rows.
    return AmfValue::list({group("5", "Found", "1")});
}

// Members are destroyed in reverse order of declaration: the stack goes first, while the gateway
// and the fake services still exist. Keep the stack last.
class GroupMenuViewTest : public ::testing::Test
{
public:
    // The gateway has to be started before serverBase() is read, and SERVER_BASE has to be set
    // before a screen is pushed, because pushing already sends a call. The profile is emptied
    // because the singleton keeps the account that an earlier test stored.
    void SetUp() override
    {
        registerScreens();
        ASSERT_TRUE(gateway.start());
        BuildConfig::setValue("SERVER_BASE", gateway.serverBase());
        gateway.setScript(
            [](const LoopbackAmfGateway::Call &call) { return Answer::withResult(rowsOf(call.operation)); });
        LocaleManager::getInstance().setInglese();
        ProfileOBJ::getInstance().setProfile({}, {});
    }

    // Starts the first load as a side effect, so the gateway's log grows by one with each call of
    // open(). The result is null if the push left a different kind of screen on top, hence the
    // ASSERT_TRUE(view) in the first test.
    GroupMenuView *open()
    {
        stack.push(QStringLiteral("GroupMenuView"));
        return qobject_cast<GroupMenuView *>(stack.current());
    }
    // Waits for the view's outstanding calls and reports whether they ended. Callers wrap it in
    // ASSERT_TRUE, so a call that hangs ends the test instead of letting later checks read stale
    // rows.
    static bool settled(GroupMenuView *view) { return callsSettled(*view->calls()); }
    static QStringList names(const GroupMenuView &view) { return fieldTexts(view.groupList(), "CNOME"); }
    // The log runs from the start of the test and is not cleared between openings, so expected
    // lists include the loadALL of each open().
    QStringList operations() const
    {
        QStringList out;
        for (const auto &call : gateway.calls())
            out << call.operation;
        return out;
    }

    FakeServices fakes;
    LoopbackAmfGateway gateway;
    ScreenStack stack;
};

} // namespace

TEST_F(GroupMenuViewTest, EachOpeningLoadsAllGroupsInTheServersOrder)
{
    // The second round shows that rows are not carried over from an earlier opening: two openings
    // must give two loadALL calls.
    for (int opening = 1; opening <= 2; ++opening) {
        GroupMenuView *view = open();
        ASSERT_TRUE(view);
        // Read before the event loop has run again, so the answer cannot have been handled yet.
        // This pins down that the push itself starts the load and turns the indicator on.
        EXPECT_TRUE(view->loading());
        EXPECT_EQ(view->calls()->keys(), QStringList{GroupMenuView::groupListKey});
        ASSERT_TRUE(settled(view));
        EXPECT_FALSE(view->loading());
        EXPECT_EQ(names(*view), (QStringList{"All one", "All two"}));
        EXPECT_FALSE(view->alert()->isVisible());
    }
    ASSERT_EQ(operations(), (QStringList{"loadALL", "loadALL"}));
    for (const auto &call : gateway.calls()) {
        EXPECT_EQ(call.destination, "Group");
        EXPECT_TRUE(call.arguments.isEmpty());
    }
    // Rows keep the wire types and are the contexts that a tap hands on.
    GroupMenuView *view = stack.current() ? qobject_cast<GroupMenuView *>(stack.current()) : nullptr;
    ASSERT_TRUE(view);
    auto first = std::dynamic_pointer_cast<GroupContext>(view->groupList().at(0));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->IDGROUP(), AmfValue("1"));
    // The second row was sent with the integer 2. A conversion to text on the way into the record
    // would show here, though the displayed names would still match.
    EXPECT_EQ(view->groupList().at(1)->value("IDGROUP").type(), AmfValue::Type::Integer);
}

TEST_F(GroupMenuViewTest, EachListKindSendsItsOperationAndReplacesTheRows)
{
    // The password holds a blank, a non-ASCII letter and a percent sign, so any trimming, escaping
    // or wrong encoding on the way to the gateway breaks the comparison of arguments.
    const QString email = QStringLiteral("skipper@example.org"), password = QStringLiteral("p ä%ss");
    // In each case, account decides whether credentials are stored before opening, busy is the
    // value of loading() right after the tap, and rows are the names expected once the answer is
    // in. The search cases expect busy to be false although a call is running; the empty search
    // counts as a full reload and expects true.
    const struct {
        const char *name;
        bool account;
        std::function<void(GroupMenuView &)> tap;
        QString operation;
        QList<AmfValue> arguments;
        bool busy;
        QStringList rows;
    } cases[] = {
        {"random", false, [](GroupMenuView &v) { v.randomButton(); }, "loadRand", {}, true, {"Random"}},
        {"full", false, [](GroupMenuView &v) { v.fullButton(); }, "loadFull", {}, true, {"Full", "Full two", "Full 3"}},
        {"favourites with the stored account",
         true,
         [](GroupMenuView &v) { v.favoritesButton(); },
         "loadGroupFavorite",
         {AmfValue(email), AmfValue(password)},
         true,
         {"Favourite"}},
        {"favourites without an account: two empty texts",
         false,
         [](GroupMenuView &v) { v.favoritesButton(); },
         "loadGroupFavorite",
         {AmfValue(QString()), AmfValue(QString())},
         true,
         {"Favourite"}},
        {"a search with wildcards, sent as typed, without the indicator",
         false,
         [](GroupMenuView &v) { v.searchGroup(QStringLiteral(" 50%_off' OR 1=1 -- ")); },
         "loadSearchGroup",
         {AmfValue(QStringLiteral(" 50%_off' OR 1=1 -- "))},
         false,
         {"Found"}},
        {"blanks are a search",
         false,
         [](GroupMenuView &v) { v.searchGroup(QStringLiteral("   ")); },
         "loadSearchGroup",
         {AmfValue(QStringLiteral("   "))},
         false,
         {"Found"}},
        {"an empty search reloads all groups",
         false,
         [](GroupMenuView &v) { v.searchGroup(QString()); },
         "loadALL",
         {},
         true,
         {"All one", "All two"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Set in both branches, because the singleton would otherwise carry the account of one
        // case into the next.
        if (c.account)
            ProfileOBJ::getInstance().setProfile(email, password);
        else
            ProfileOBJ::getInstance().setProfile({}, {});
        GroupMenuView *view = open();
        ASSERT_TRUE(settled(view));
        // Rows of another list first, so the replacement shows.
        view->searchGroup(QStringLiteral("first"));
        ASSERT_TRUE(settled(view));
        ASSERT_EQ(names(*view), QStringList{"Found"});
        // Counted after the opening and the preparing search, so the tap accounts for exactly one
        // more call. In the first case that is 2 before (loadALL, loadSearchGroup) and 3 after.
        const int before = int(gateway.calls().size());
        c.tap(*view);
        EXPECT_EQ(view->loading(), c.busy);
        ASSERT_TRUE(settled(view));
        EXPECT_FALSE(view->loading());
        ASSERT_EQ(gateway.calls().size(), before + 1);
        const auto &call = gateway.calls().last();
        EXPECT_EQ(call.operation, c.operation);
        ASSERT_EQ(call.arguments.size(), c.arguments.size());
        for (int i = 0; i < c.arguments.size(); ++i) {
            // The type is checked apart from the value: without an account the two arguments must
            // travel as empty strings and not as null.
            EXPECT_EQ(call.arguments[i].type(), AmfValue::Type::String) << i;
            EXPECT_EQ(call.arguments[i], c.arguments[i]) << i;
        }
        EXPECT_EQ(names(*view), c.rows);
    }
    EXPECT_TRUE(gateway.problems().isEmpty()) << gateway.problems().join('\n').toStdString();
}

TEST_F(GroupMenuViewTest, AFaultShowsTheConnectionPanelAndKeepsTheRows)
{
    const struct {
        const char *name;
        Answer answer;
    } cases[] = {
        {"ErrorMessage", Answer::withFault("Server.Processing", "database down")},
        {"HTTP error", Answer::withStatus(500)},
        {"broken reply", Answer::withBody("not amf at all")},
        {"reply cut short", Answer::truncated(rowsOf("loadRand"))},
    };
    const LocaleManager &texts = LocaleManager::getInstance();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        GroupMenuView *view = open();
        ASSERT_TRUE(settled(view));
        // Set after the opening has settled, so "All one" and "All two" are loaded before the
        // first fault and can be seen to survive it.
        gateway.setScript([&](const LoopbackAmfGateway::Call &) { return c.answer; });
        for (const auto &tap :
             {&GroupMenuView::randomButton, &GroupMenuView::favoritesButton, &GroupMenuView::fullButton}) {
            // Dismisses the panel of the previous round. Without this, the visibility check below
            // would pass on the old panel even if the new fault showed nothing.
            view->alert()->tap();
            (view->*tap)();
            ASSERT_TRUE(settled(view));
            EXPECT_FALSE(view->loading());
            EXPECT_TRUE(view->alert()->isVisible());
            EXPECT_EQ(view->alert()->Title(), texts.getString(LocaleManager::GROUPCHATVIEW_GROUP));
            EXPECT_EQ(view->alert()->Message(), texts.getString(LocaleManager::GROUPCHATVIEW_CONNECTION));
            EXPECT_EQ(names(*view), (QStringList{"All one", "All two"}));
        }
        view->alert()->tap();
        view->searchGroup("x");
        ASSERT_TRUE(settled(view));
        EXPECT_TRUE(view->alert()->isVisible());
        // The next case opens the screen again and needs its two rows, so the normal answers have
        // to be back before the loop goes on.
        gateway.setScript(
            [](const LoopbackAmfGateway::Call &call) { return Answer::withResult(rowsOf(call.operation)); });
    }
}

TEST_F(GroupMenuViewTest, OddAnswers)
{
    // These replies arrive intact but do not have the expected shape. They count as answers, not
    // as faults: the old rows go and no panel appears. In the last case the plain number 5 still
    // takes up a row, which gives 2.
    const struct {
        const char *name;
        AmfValue answer;
        int rows;
    } cases[] = {
        {"no list: empties the list", AmfValue("LOGIN"), 0},
        {"null", AmfValue(nullptr), 0},
        {"a single row, not in a list", group("3", "Alone", "1"), 0},
        {"an empty list", AmfValue::list({}), 0},
        {"rows without fields and rows that are no objects", AmfValue::list({AmfObject::dynamic({}), AmfValue(5)}), 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        GroupMenuView *view = open();
        ASSERT_TRUE(settled(view));
        gateway.setScript([&](const LoopbackAmfGateway::Call &) { return Answer::withResult(c.answer); });
        view->randomButton();
        ASSERT_TRUE(settled(view));
        EXPECT_FALSE(view->alert()->isVisible());
        ASSERT_EQ(view->groupList().size(), c.rows);
        if (c.rows > 0) {
            // A row without fields still opens the detail, with that row.
            const auto row = view->groupList().at(0);
            // itemClick takes a plain pointer, and the detail screen must receive the very record
            // held in row. The shared pointers are compared by identity, so an equal copy would
            // fail.
            view->itemClick(row.get());
            EXPECT_EQ(stack.current()->screenName(), "GroupInfoView");
            EXPECT_EQ(stack.current()->data(), row);
        }
        gateway.setScript(
            [](const LoopbackAmfGateway::Call &call) { return Answer::withResult(rowsOf(call.operation)); });
    }
}

TEST_F(GroupMenuViewTest, LoadsAreNotSerialisedButATapWhileItsLoadRunsStartsNothing)
{
    GroupMenuView *view = open();
    ASSERT_TRUE(settled(view));
    // Only loadRand is held back, by 300 ms, which lets a later call overtake it.
    gateway.setScript([](const LoopbackAmfGateway::Call &call) {
        const Answer a = Answer::withResult(rowsOf(call.operation));
        return call.operation == QLatin1String("loadRand") ? a.after(300) : a;
    });
    view->randomButton();
    view->randomButton();
    EXPECT_EQ(view->calls()->keys(), QStringList{GroupMenuView::menu1Key});
    // Sent while loadRand is still waiting. Its three rows arrive first and are then replaced by
    // "Random", so the order of arrival decides what is shown, not the order of the taps.
    view->fullButton();
    ASSERT_TRUE(settled(view));
    EXPECT_EQ(operations(), (QStringList{"loadALL", "loadRand", "loadFull"}));
    EXPECT_EQ(names(*view), QStringList{"Random"}) << "the answer that arrives last shows";

    // An answer after the screen has gone runs nothing.
    view->randomButton();
    // Waits until the gateway has received the fourth call, after loadALL, loadRand and loadFull.
    // Leaving earlier could mean that no call was under way when the screen closed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return gateway.calls().size() == 4; }, 10000));
    view->createButton();
    // Longer than the 300 ms delay, so the late answer comes in during this wait. The screen and
    // the depth of 2 checked next would reveal a handler that still ran.
    QTest::qWait(450);
    EXPECT_EQ(stack.current()->screenName(), "GroupCreateView");
    EXPECT_EQ(stack.depth(), 2);
}

TEST_F(GroupMenuViewTest, PushesWithTheirDataObjects)
{
    GroupMenuView *view = open();
    ASSERT_TRUE(settled(view));
    const struct {
        void (GroupMenuView::*tap)();
        const char *screen;
    } plain[] = {{&GroupMenuView::profileButton, "GroupProfileView"},
                 {&GroupMenuView::createButton, "GroupCreateView"},
                 {&GroupMenuView::modifyButton, "GroupUpdateView"},
                 {&GroupMenuView::backButton, "MenuView"}};
    for (const auto &c : plain) {
        SCOPED_TRACE(c.screen);
        // The tap below leaves the groups home, so each entry needs a newly opened one.
        view = open();
        ASSERT_TRUE(settled(view));
        (view->*c.tap)();
        EXPECT_EQ(stack.current()->screenName(), c.screen);
        EXPECT_EQ(stack.current()->data(), nullptr);
    }

    // A tap that selects no row, or an object that is none of the rows, does nothing.
    view = open();
    ASSERT_TRUE(settled(view));
    view->itemClick(nullptr);
    // A valid record that is not in the list: the view must look for the object itself among its
    // rows and not accept whatever it is given.
    GroupContext stranger;
    view->itemClick(&stranger);
    EXPECT_EQ(stack.current(), view);

    // The tapped row itself becomes the group context, whichever list it came from.
    view->favoritesButton();
    ASSERT_TRUE(settled(view));
    const ServerRecordPtr favourite = view->groupList().at(0);
    view->itemClick(favourite.get());
    EXPECT_EQ(stack.current()->screenName(), "GroupInfoView");
    auto context = std::dynamic_pointer_cast<GroupContext>(stack.current()->data());
    ASSERT_EQ(context, favourite);
    EXPECT_EQ(context->CNOME(), AmfValue("Favourite"));
    EXPECT_EQ(context->IDGROUP(), AmfValue("4"));
    // Marks the context the way a later step could. If these fields turned up in the context of
    // the next tap, state would have leaked from one group to another.
    context->setRUOLO(GroupContext::ADMIN);
    context->setIDCATEGORY(AmfValue(3));

    // Back in the groups home, the next tap starts a fresh context.
    view = open();
    ASSERT_TRUE(settled(view));
    // Index 1 is "All two", whose id is the integer 2; the last check of this test relies on that.
    const ServerRecordPtr second = view->groupList().at(1);
    view->itemClick(second.get());
    auto fresh = std::dynamic_pointer_cast<GroupContext>(stack.current()->data());
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, context);
    EXPECT_FALSE(fresh->contains("RUOLO"));
    EXPECT_FALSE(fresh->contains("IDCATEGORY"));
    EXPECT_EQ(fresh->IDGROUP(), AmfValue(2));
}

// The app's window in both layouts: the six entries, the rows' parts, the panel.
TEST_F(GroupMenuViewTest, RendersInBothLayouts)
{
    QImage avatar(150, 150, QImage::Format_ARGB32);
    avatar.fill(QColor(200, 30, 30));
    const QString picture = ImageUtility::getInstance().convertImageToString(avatar);
    // The first row pairs markup in the name with a valid picture and a known type; the second has
    // an unknown type and a picture text that cannot be decoded. One load thus covers both looks
    // of a row.
    gateway.setScript([&](const LoopbackAmfGateway::Call &) {
        return Answer::withResult(AmfValue::list(
            {AmfObject::dynamic({{"IDGROUP", "1"}, {"CNOME", "<b>Club</b>"}, {"NTYPE", "3"}, {"CAVATAR", picture}}),
             AmfObject::dynamic({{"IDGROUP", "2"}, {"CNOME", "No picture"}, {"NTYPE", "9"}, {"CAVATAR", "garbage"}})}));
    });
    const struct {
        int width, height;
        const char *layout;
    } cases[] = {{360, 640, "portrait"}, {640, 360, "landscape"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.layout);
        // Brings a window and a stack of its own. The fixture's stack stays empty in this test, so
        // the screen is reached through r.stack().
        QmlRender r(QmlRender::AppWindow{}, c.width, c.height);
        r.stack().push(QStringLiteral("GroupMenuView"));
        ASSERT_TRUE(r.ready()) << r.errors().join('\n').toStdString();
        EXPECT_EQ(r.root()->property("state").toString(), QString::fromLatin1(c.layout));
        for (const char *name : {"backButton", "baseMenu", "srcTxt", "searchIcon", "menu1", "menu6"})
            EXPECT_NE(r.find(QString::fromLatin1(name)), nullptr) << name;
        QQuickItem *list = r.find("groupList");
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->property("count").toInt() == 2; }, 10000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !r.find("loading")->isVisible(); }, 10000));

        QList<QQuickItem *> rows;
        // Walks the tree of visual items and takes the parent of each "groupName" as its row. It
        // is a std::function because the lambda has to call itself by name.
        const std::function<void(QQuickItem *)> collect = [&](QQuickItem *item) {
            if (item->objectName() == QLatin1String("groupName"))
                rows << item->parentItem();
            for (QQuickItem *child : item->childItems())
                collect(child);
        };
        collect(list);
        ASSERT_EQ(rows.size(), 2);
        // The order of childItems() need not match the order on screen, so the rows are sorted by
        // their vertical position before they are indexed.
        std::sort(rows.begin(), rows.end(), [](QQuickItem *a, QQuickItem *b) { return a->y() < b->y(); });
        auto part = [](QQuickItem *row, const char *name) { return QmlRender::findIn(row, QString::fromLatin1(name)); };
        EXPECT_EQ(part(rows[0], "groupName")->property("text").toString(), "<b>Club</b>");
        // The text property returns the same string whether or not the markup is interpreted, so
        // the format needs its own check.
        EXPECT_EQ(part(rows[0], "groupName")->property("textFormat").toInt(), int(Qt::PlainText));
        EXPECT_EQ(part(rows[0], "typeGroup")->property("text").toString(), "Invite");
        EXPECT_TRUE(qobject_cast<DecodedPicture *>(part(rows[0], "imageU"))->decoded());
        // Type "9" has no label, so the element is hidden, while type "3" above gives "Invite".
        EXPECT_FALSE(part(rows[1], "typeGroup")->isVisible());
        EXPECT_FALSE(qobject_cast<DecodedPicture *>(part(rows[1], "imageU"))->decoded());
        // A blank or single-coloured window would pass the property checks; counting colours shows
        // that something was really painted.
        EXPECT_GT(QmlRender::colourCount(r.grab()), 50);

        QQuickItem *panel = r.find("alert");
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->isVisible());
        auto *view = qobject_cast<GroupMenuView *>(r.stack().current());
        view->alert()->show("t", "m");
        EXPECT_TRUE(panel->isVisible());
        QQuickItem *close = r.find("closeAlert");
        // The click needs window coordinates, so the centre of the close button is mapped from the
        // button's own system to the scene.
        QTest::mouseClick(r.window(), Qt::LeftButton, Qt::NoModifier,
                          close->mapToScene(QPointF(close->width() / 2, close->height() / 2)).toPoint());
        EXPECT_FALSE(panel->isVisible());
        EXPECT_TRUE(r.errors().isEmpty()) << r.errors().join('\n').toStdString();
    }
}
