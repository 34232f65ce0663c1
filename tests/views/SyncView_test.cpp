/*
 * Drives the sync screen on the real stores against a scripted gateway, and checks the calls it
 * sends, the rows it shows and the messages it raises. A typical test prepares the stores and
 * answers, lets open() push the screen and wait for its first list call, then taps a row with
 * tapRow() and waits again with settle(). The gateway's call log keeps growing, so callsOf() reads
 * it from the mark that reset() took. Stores, account and locale are process-wide singletons, so
 * they are put back before a test and between the cases of a table that changes them.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <pugixml.hpp>

#include "database/SQLParams.h"
#include "fixtures/FakeServices.h"
#include "fixtures/LoopbackAmfGateway.h"
#include "fixtures/QmlRender.h"
#include "fixtures/StoreReload.h"
#include "module/RoutePoint.h"
#include "module/WayPoint.h"
#include "platform/remoting/AmfObject.h"
#include "utility/BuildConfig.h"
#include "utility/LocaleManager.h"
#include "utility/NewRecordName.h"
#include "utility/ProfileOBJ.h"
#include "utility/RoutePointsOBJ.h"
#include "utility/SettingObj.h"
#include "utility/WayPointsOBJ.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"
#include "views/SyncView.h"
#include "views/itemRender/SyncRenderer.h"

using Answer = LoopbackAmfGateway::Answer;
using Call = LoopbackAmfGateway::Call;

namespace {

const QString E = QStringLiteral("sailor@example.org");
const QString P = QStringLiteral("pw ö");

QString text(const char *key)
{
    return LocaleManager::getInstance().getString(QString::fromLatin1(key));
}

// Builds a set row as the list calls return it. The id is an AmfValue so that a test can choose
// between a number and a text; the count is a text and the insert time a number.
AmfValue setRow(const AmfValue &id, const QString &description)
{
    return AmfObject::dynamic(
        {{"IDSYNC", id}, {"CDESCRIZIONE", description}, {"NCOUNT", "3"}, {"DINSERT", AmfValue::number(1.7e12)}});
}

// The screen on the real stores, against the scripted gateway: the list
// calls answer `listAnswer`, an upload `saveAnswer`.
class SyncViewTest : public ::testing::Test
{
public:
    // The gateway has to run before its address can be read, and the address has to be set before
    // a screen makes its first call. If the gateway does not start, ASSERT_TRUE leaves here and
    // the test body is not run.
    void SetUp() override
    {
        registerScreens();
        ASSERT_TRUE(gateway.start());
        BuildConfig::setValue("SERVER_BASE", gateway.serverBase());
        reset();
    }
    // Fresh stores, account and answers; the gateway's calls are counted from here.
    void reset()
    {
        // Going to the menu first means that no sync screen of the previous case is current while
        // the stores are emptied. The mark in the call log is taken after that move.
        stack.push(QStringLiteral("MenuView"));
        callsBefore = gateway.calls().size();
        listAnswer = Answer::withResult(AmfValue::list({}));
        saveAnswer = Answer::withResult(AmfValue(true));
        // The lambda reads the two members when a call arrives, not now. A test can therefore
        // change listAnswer or saveAnswer later, and the next call gets the new value.
        gateway.setScript([this](const Call &call) {
            if (call.operation == QLatin1String("save"))
                return saveAnswer;
            return listAnswer;
        });
        // The stored data goes first, then the reload brings the stores in memory in line with it.
        // Account and login are set after the reload, so they stand whatever it reads.
        SQLParams::getInstance().dropTable();
        reloadStores();
        ProfileOBJ::getInstance().setAccount(E, P);
        SettingObj::getInstance().setLogin(true);
        LocaleManager::getInstance().setInglese();
        // A fixed source makes the generated set names predictable: 0.5 gives the 50.50 that the
        // waypoint upload test expects.
        NewRecordName::setSource([] { return 0.5; });
    }
    // The source is shared by the whole process, so it is taken out again and does not reach the
    // tests that run later.
    void TearDown() override { NewRecordName::setSource({}); }

    // Pushing the screen starts loadALL. The view is handed back only after the wait, so its rows
    // or its message are in place when the caller looks.
    SyncView *open()
    {
        stack.push(QStringLiteral("SyncView"));
        auto *view = qobject_cast<SyncView *>(stack.current());
        settle(view);
        return view;
    }
    // One wait also has to cover the list reload that follows an accepted upload. A failed ASSERT
    // returns from this helper only: after a time-out the test is marked failed but its body goes
    // on.
    static void settle(SyncView *view)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !view->calls()->busy(); }, 10000));
    }
    static QStringList descriptions(const SyncView &view)
    {
        QStringList out;
        for (const auto &row : view.list())
            out << row->text(QStringLiteral("CDESCRIZIONE"));
        return out;
    }
    QList<Call> callsOf(const QString &operation) const
    {
        QList<Call> out;
        for (qsizetype i = callsBefore; i < gateway.calls().size(); ++i)
            if (gateway.calls().at(i).operation == operation)
                out << gateway.calls().at(i);
        return out;
    }
    // Finds the row by its shown text and clicks it with the list's own record. The return
    // straight after the click matters, because a click can lead to a new list while this loop
    // still walks the old one.
    void tapRow(SyncView *view, const QString &description)
    {
        for (const auto &row : view->list())
            if (row->text(QStringLiteral("CDESCRIZIONE")) == description) {
                view->itemClick(row.get());
                return;
            }
        FAIL() << "no row " << description.toStdString();
    }

    FakeServices fakes;
    LoopbackAmfGateway gateway;
    ScreenStack stack;
    qsizetype callsBefore = 0;
    Answer listAnswer = Answer::withResult(AmfValue::list({}));
    Answer saveAnswer = Answer::withResult(AmfValue(true));
    WayPointsOBJ &waypoints = WayPointsOBJ::getInstance();
    RoutePointsOBJ &routes = RoutePointsOBJ::getInstance();
};

const QString ADDSYNC = SyncView::addSync;
const QString ADDSYNCROUTE = SyncView::addSyncRoute;

} // namespace

TEST_F(SyncViewTest, ListAnswersGetTheTwoUploadRowsAndAnythingElseKeepsTheList)
{
    // One id is a number and the other a text; both rows have to appear.
    const AmfValue twoSets = AmfValue::list({setRow(7, "SYNC 12.34"), setRow("8", "SYNC ROUTE 1.00")});
    const struct {
        const char *name;
        Answer answer;
        QStringList rows;
        bool message;
    } cases[] = {
        {"two sets in the server's order",
         Answer::withResult(twoSets),
         {ADDSYNC, ADDSYNCROUTE, "SYNC 12.34", "SYNC ROUTE 1.00"},
         false},
        {"no sets", Answer::withResult(AmfValue::list({})), {ADDSYNC, ADDSYNCROUTE}, false},
        {"no list", Answer::withResult(AmfValue("rows")), {}, true},
        {"null", Answer::withResult(AmfValue(nullptr)), {}, true},
        {"server fault", Answer::withFault("Server.Error", "down"), {}, true},
        {"HTTP error", Answer::withStatus(500), {}, true},
    };
    // A list answer puts the two upload rows in front, so two sets make four rows and no sets make
    // two. Any other answer adds nothing, and since the screen is new in each case, its list is
    // then still empty.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        listAnswer = c.answer;
        SyncView *view = open();
        // The size is asserted, not just expected, because the next line would otherwise index an
        // empty list.
        ASSERT_EQ(callsOf("loadALL").size(), 1);
        const Call call = callsOf("loadALL").at(0);
        EXPECT_EQ(call.destination, "WayPointSync");
        ASSERT_EQ(call.arguments.size(), 2);
        EXPECT_EQ(call.arguments[0], AmfValue(E));
        EXPECT_EQ(call.arguments[1], AmfValue(P));
        EXPECT_EQ(descriptions(*view), c.rows);
        EXPECT_EQ(view->alert()->isVisible(), c.message);
        if (c.message) {
            EXPECT_EQ(view->alert()->Title(), text(LocaleManager::SYNCVIEW_SYNC));
            EXPECT_EQ(view->alert()->Message(), text(LocaleManager::SYNCVIEW_LATER));
        }
    }
}

TEST_F(SyncViewTest, SearchSendsTheTextAsTypedAndItsAnswerKeepsTheUploadRows)
{
    SyncView *view = open();
    ASSERT_EQ(descriptions(*view), (QStringList{ADDSYNC, ADDSYNCROUTE}));
    // The first text checks that blanks are not trimmed. The second is a null QString, which must
    // still be sent as a String and not as an AMF null.
    for (const QString &typed : {QStringLiteral("  Giglio "), QString()}) {
        listAnswer = Answer::withResult(AmfValue::list({setRow(3, "SYNC 3.00")}));
        view->setSrcTxt(typed);
        view->search();
        settle(view);
        // The search of the previous round is still in the log, so the newest one is taken.
        const Call call = callsOf("loadSearch").last();
        ASSERT_EQ(call.arguments.size(), 3);
        EXPECT_EQ(call.arguments[2], AmfValue(typed));
        EXPECT_EQ(call.arguments[2].type(), AmfValue::Type::String);
        EXPECT_EQ(descriptions(*view), (QStringList{ADDSYNC, ADDSYNCROUTE, "SYNC 3.00"}));
    }
    // A later answer that is no list leaves the rows shown.
    listAnswer = Answer::withResult(AmfValue(false));
    view->search();
    settle(view);
    EXPECT_EQ(descriptions(*view), (QStringList{ADDSYNC, ADDSYNCROUTE, "SYNC 3.00"}));
    EXPECT_EQ(view->alert()->Message(), text(LocaleManager::SYNCVIEW_LATER));
}

TEST_F(SyncViewTest, TheWaypointUploadSendsTheSyncedDocumentAndMarksEveryPointSynced)
{
    // One point starts unsynced and one synced. Both must be sent, and both must read true in the
    // document, so the marking has to happen before the document is written.
    waypoints.addWayPoint(std::make_shared<WayPoint>("Giglio", "42.36", "10.921", "a <b> & c", "false"));
    waypoints.addWayPoint(std::make_shared<WayPoint>("Talamone", "42.555", "11.135", "", "true"));
    SyncView *view = open();
    // Changed only after open(), so the first load showed no sets and this row can only come from
    // the reload after the save.
    listAnswer = Answer::withResult(AmfValue::list({setRow(9, "SYNC 50.50")}));
    tapRow(view, ADDSYNC);
    // A running upload is known by the label of its row. No events have run since the tap, so it
    // must still be pending, and that is the state in which the next tap is ignored.
    EXPECT_TRUE(view->calls()->pending(ADDSYNC));
    tapRow(view, ADDSYNC); // a second tap while it runs sends nothing
    settle(view);

    ASSERT_EQ(callsOf("save").size(), 1);
    const Call save = callsOf("save").at(0);
    ASSERT_EQ(save.arguments.size(), 5);
    EXPECT_EQ(save.arguments[0], AmfValue(E));
    EXPECT_EQ(save.arguments[1], AmfValue(P));
    const QString document = save.arguments[2].toString();
    EXPECT_TRUE(document.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>")) << document.toStdString();
    // The document is parsed rather than compared as text. The note holds an angle bracket pair
    // and an ampersand, and comes back unchanged only if they were escaped on sending.
    pugi::xml_document sent;
    ASSERT_TRUE(sent.load_string(document.toStdString().c_str()));
    QStringList names, syncs;
    for (const pugi::xml_node &wp : sent.document_element().children()) {
        EXPECT_STREQ(wp.name(), "waypoint");
        names << wp.child_value("name");
        syncs << wp.child_value("sync");
    }
    EXPECT_EQ(names, (QStringList{"Giglio", "Talamone"}));
    EXPECT_EQ(syncs, (QStringList{"true", "true"}));
    EXPECT_STREQ(sent.document_element().first_child().child_value("note"), "a <b> & c");
    EXPECT_EQ(save.arguments[3], AmfValue("SYNC 50.50"));
    // The placeholder counts: one more than the points sent.
    EXPECT_EQ(save.arguments[4], AmfValue::integer(3));
    // The type is checked on its own, so that the count is pinned to an AMF integer and not merely
    // to an equal value.
    EXPECT_EQ(save.arguments[4].type(), AmfValue::Type::Integer);

    EXPECT_EQ(view->alert()->Title(), text(LocaleManager::GROUPIMAGEDETAILVIEW_ACCOUNT));
    EXPECT_EQ(view->alert()->Message(), text(LocaleManager::SYNCVIEW_SAVE));
    // One load from opening the screen and one after the accepted save.
    EXPECT_EQ(callsOf("loadALL").size(), 2);
    EXPECT_EQ(descriptions(*view), (QStringList{ADDSYNC, ADDSYNCROUTE, "SYNC 50.50"}));

    // In memory and in storage: the placeholder first, every point synced.
    for (int pass = 0; pass < 2; ++pass) {
        // The first pass looks at the live stores. The reload at its end makes the second pass
        // look at what was written to storage, so a mark kept only in memory would fail there.
        SCOPED_TRACE(pass ? "stored" : "in memory");
        ASSERT_EQ(waypoints.waypoints.size(), 3);
        EXPECT_EQ(waypoints.waypoints.at(0)->name(), WayPointsOBJ::placeholderName);
        EXPECT_EQ(waypoints.waypoints.at(1)->sync(), "true");
        EXPECT_EQ(waypoints.waypoints.at(2)->sync(), "true");
        reloadStores();
    }
}

TEST_F(SyncViewTest, AnUploadOfNoPointsSendsABareRootAndCountsThePlaceholder)
{
    SyncView *view = open();
    tapRow(view, ADDSYNC);
    settle(view);
    ASSERT_EQ(callsOf("save").size(), 1);
    const Call save = callsOf("save").at(0);
    pugi::xml_document sent;
    ASSERT_TRUE(sent.load_string(save.arguments[2].toString().toStdString().c_str()));
    EXPECT_STREQ(sent.document_element().name(), "root");
    EXPECT_FALSE(sent.document_element().first_child());
    // Having no points does not stop the upload. The count is then 0 points plus the placeholder,
    // which makes 1.
    EXPECT_EQ(save.arguments[4], AmfValue::integer(1));
}

TEST_F(SyncViewTest, TheRouteUploadSendsTheRoutesAsTheyStand)
{
    // Route and point both start as false, so any marking done by the upload would show in the
    // checks below. Unlike the waypoint upload, this one must leave the sync marks alone.
    auto route = std::make_shared<RoutePoint>("Elba", "round", "false");
    route->addWaypoint(std::make_shared<WayPoint>("P1", "42.8", "10.3", "", "false"));
    routes.addRoutePoint(route);
    routes.addRoutePoint(std::make_shared<RoutePoint>("Empty", "", "true"));
    routes.save();
    // Replaces the 0.5 that reset() installed; with 0.0 the name ends in 1.00.
    NewRecordName::setSource([] { return 0.0; });
    SyncView *view = open();
    tapRow(view, ADDSYNCROUTE);
    settle(view);

    ASSERT_EQ(callsOf("save").size(), 1);
    const Call save = callsOf("save").at(0);
    const QString document = save.arguments[2].toString();
    EXPECT_TRUE(document.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n")) << document.toStdString();
    pugi::xml_document sent;
    ASSERT_TRUE(sent.load_string(document.toStdString().c_str()));
    // Routes are nested as source and item below the root, and the points of a route are nested
    // the same way below its waypoints element.
    const pugi::xml_node first = sent.document_element().child("source").child("item");
    EXPECT_STREQ(first.child_value("name"), "Elba");
    EXPECT_STREQ(first.child_value("sync"), "false");
    EXPECT_STREQ(first.child("waypoints").child("source").child("item").child_value("sync"), "false");
    EXPECT_EQ(save.arguments[3], AmfValue("SYNC ROUTE 1.00"));
    // Two routes count as 2. No placeholder is added here, while two waypoints are sent with a
    // count of 3.
    EXPECT_EQ(save.arguments[4], AmfValue::integer(2));
    ASSERT_EQ(routes.route.size(), 2);
    EXPECT_EQ(routes.route.at(0)->sync(), "false");
    EXPECT_EQ(routes.route.at(1)->sync(), "true");
}

TEST_F(SyncViewTest, RefusedOrFailedUploadsSayNotAcceptedAndKeepTheList)
{
    const struct {
        const char *name;
        Answer answer;
    } cases[] = {
        {"false", Answer::withResult(AmfValue(false))},
        {"a text", Answer::withResult(AmfValue("saved"))},
        {"server fault", Answer::withFault("Server.Error", "no")},
        {"HTTP error", Answer::withStatus(503)},
    };
    // Only the value true counts as accepted. A text such as "saved" is treated like false, and a
    // fault or an HTTP error gives the same message as a refusal.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        saveAnswer = c.answer;
        waypoints.addWayPoint(std::make_shared<WayPoint>("Giglio", "42.36", "10.921", "", "false"));
        SyncView *view = open();
        tapRow(view, ADDSYNC);
        settle(view);
        EXPECT_EQ(view->alert()->Title(), text(LocaleManager::GROUPIMAGEDETAILVIEW_ACCOUNT));
        EXPECT_EQ(view->alert()->Message(), text(LocaleManager::SYNCVIEW_NEEDPOINTS));
        // Just the load from opening: an upload that was not accepted does not fetch the list
        // again.
        EXPECT_EQ(callsOf("loadALL").size(), 1);
        // The points stay marked synced, as the upload left them.
        EXPECT_EQ(waypoints.waypoints.at(1)->sync(), "true");
    }
}

TEST_F(SyncViewTest, NoUploadWithoutAStoredAccountOrALogin)
{
    const struct {
        const char *name;
        QString email;
        bool login;
        const char *message;
    } cases[] = {
        {"no account, though flagged logged in", "", true, LocaleManager::SYNCVIEW_ACCOUNT},
        {"no account, not logged in", "", false, LocaleManager::SYNCVIEW_ACCOUNT},
        {"account, not logged in", E, false, LocaleManager::GROUPIMAGEDETAILVIEW_LOGIN},
    };
    // The account is checked before the login. With both missing, the second case still gets the
    // account message, and the login message appears only once an account is stored.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        ProfileOBJ::getInstance().setAccount(c.email, P);
        SettingObj::getInstance().setLogin(c.login);
        waypoints.addWayPoint(std::make_shared<WayPoint>("Giglio", "42.36", "10.921", "", "false"));
        SyncView *view = open();
        for (const QString &row : {ADDSYNC, ADDSYNCROUTE}) {
            tapRow(view, row);
            EXPECT_EQ(view->alert()->Title(), text(LocaleManager::GROUPIMAGEDETAILVIEW_ACCOUNT));
            EXPECT_EQ(view->alert()->Message(), text(c.message));
        }
        EXPECT_FALSE(view->calls()->busy());
        EXPECT_TRUE(callsOf("save").isEmpty());
        // Index 0 is the placeholder, so index 1 is Giglio. It is still unsynced because the
        // upload stops before the marking, unlike one that is sent and then refused.
        EXPECT_EQ(waypoints.waypoints.at(1)->sync(), "false");
    }
}

TEST_F(SyncViewTest, ASetRowOpensTheSetScreenWithTheRowItselfAndBackLeadsToTheMenu)
{
    listAnswer = Answer::withResult(AmfValue::list({setRow(7, "SYNC 12.34")}));
    SyncView *view = open();
    // Indexes 0 and 1 are the upload rows, so 2 is the first row from the server. The shared
    // pointer keeps the record alive for the comparison after the screen has changed.
    const ServerRecordPtr row = view->list().at(2);
    // A click without a record must be ignored and leave the same screen showing.
    view->itemClick(nullptr);
    EXPECT_EQ(stack.current(), view);
    view->itemClick(row.get());
    EXPECT_EQ(stack.current()->screenName(), "SyncWpView");
    EXPECT_EQ(stack.current()->data(), row);

    // The set screen is current by now, so the way back to the menu is tested on a newly opened
    // list screen.
    SyncView *again = open();
    again->backButton();
    EXPECT_EQ(stack.current()->screenName(), "MenuView");
    EXPECT_EQ(stack.current()->data(), nullptr);
}

TEST_F(SyncViewTest, TheRowRendererFollowsItsRecordsDescription)
{
    auto row = std::make_shared<ServerRecord>(setRow(7, ADDSYNC));
    SyncRenderer renderer;
    // The record is set once. The later changes go to the record alone, and the renderer has to
    // follow them without being given it again.
    renderer.setRecord(row.get());
    EXPECT_TRUE(renderer.uploadWaypoints());
    // An upload row shows a picture instead of its label, so its description is empty.
    EXPECT_EQ(renderer.descrizione(), "");
    row->setValue("CDESCRIZIONE", ADDSYNCROUTE);
    EXPECT_TRUE(renderer.uploadRoutes());
    EXPECT_FALSE(renderer.uploadWaypoints());
    row->setValue("CDESCRIZIONE", "SYNC 1.00");
    EXPECT_FALSE(renderer.uploadRoutes());
    EXPECT_EQ(renderer.descrizione(), "SYNC 1.00");
    EXPECT_FALSE(renderer.dins().isEmpty());
    // A value that is not a time is shown as it came, and an undefined one as an empty text.
    EXPECT_EQ(SyncRenderer::storedAt(AmfValue("yesterday")), "yesterday");
    EXPECT_EQ(SyncRenderer::storedAt(AmfValue()), "");
}

TEST_F(SyncViewTest, TheLayoutShowsTheUploadRowsAndTheSetsInBothOrientations)
{
    listAnswer = Answer::withResult(AmfValue::list({setRow(7, "<b>SYNC</b> 12.34")}));
    const struct {
        const char *layout;
        int width, height;
    } cases[] = {{"portrait", 360, 640}, {"landscape", 800, 400}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.layout);
        // The renderer brings its own window and screen stack, so the fixture's stack is not used
        // here; the scripted gateway still answers.
        QmlRender r(QmlRender::AppWindow{}, c.width, c.height);
        r.stack().push(QStringLiteral("SyncView"));
        ASSERT_TRUE(r.ready()) << r.errors().join('\n').toStdString();
        EXPECT_EQ(r.root()->property("state").toString(), QString::fromLatin1(c.layout));
        EXPECT_EQ(r.find("actionBarTitle")->property("text").toString(), "Sync");
        ASSERT_NE(r.find("srcTxt"), nullptr);
        ASSERT_NE(r.find("searchIcon"), nullptr);
        QQuickItem *list = r.find("WayPointsSync");
        ASSERT_NE(list, nullptr);
        // Two upload rows and one set make 3. The list call is answered asynchronously, so the
        // count has to be waited for.
        EXPECT_TRUE(QTest::qWaitFor([&] { return list->property("count").toInt() == 3; }, 10000));
        QTest::qWait(50);
        EXPECT_GT(QmlRender::colourCount(r.grab()), 50);
        QStringList shown;
        // It is a std::function because the lambda calls itself by name to walk down the item
        // tree. Only visible texts are collected, so the hidden descriptions of the upload rows
        // stay out and one entry is left.
        const std::function<void(QQuickItem *)> collect = [&](QQuickItem *item) {
            if (item->objectName() == QLatin1String("descrizione") && item->isVisible()) {
                shown << item->property("text").toString();
                EXPECT_EQ(item->property("textFormat").toInt(), int(Qt::PlainText));
            }
            for (QQuickItem *child : item->childItems())
                collect(child);
        };
        collect(list);
        EXPECT_EQ(shown, QStringList{"<b>SYNC</b> 12.34"});
        int uploads = 0;
        const std::function<void(QQuickItem *)> pictures = [&](QQuickItem *item) {
            const QString name = item->objectName();
            // The condition adds 1 for a visible upload picture and 0 for anything else. One
            // picture in each of the two upload rows gives 2.
            uploads
                += (name == QLatin1String("addWaypoints") || name == QLatin1String("addRoutes")) && item->isVisible();
            for (QQuickItem *child : item->childItems())
                pictures(child);
        };
        pictures(list);
        EXPECT_EQ(uploads, 2);
    }
}
