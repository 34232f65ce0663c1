/*
 * Drives the harbour list screen against a loopback gateway that answers its remote calls as
 * scripted, and checks what it sends, how it orders and keeps its rows, and where a row or the
 * back button leads. The fixture starts the gateway, points the app at it and fixes a position
 * before a test opens the screen; opening alone sends the first call. A test sets `reply` before
 * the call it should answer, then waits with `settled` before reading rows, because answers arrive
 * through the event loop. The last two tests check the logic behind a single row and the QML
 * rendered in both orientations.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTest>
#include <cmath>

#include "fixtures/FakeServices.h"
#include "fixtures/LoopbackAmfGateway.h"
#include "fixtures/QmlRender.h"
#include "platform/remoting/AmfObject.h"
#include "services/records/PortRecord.h"
#include "utility/BuildConfig.h"
#include "utility/ConstVar.h"
#include "utility/DistanceConverter.h"
#include "utility/LocaleManager.h"
#include "utility/SettingObj.h"
#include "views/PortsWayPointView.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"
#include "views/itemRender/PortWayPointItemRenderer.h"

using Answer = LoopbackAmfGateway::Answer;

namespace {

// The boat's position in tests that set none of their own; expected distances are computed from
// it.
constexpr double hereLat = 42.026599;
constexpr double hereLon = 11.835787;

// Latitude and longitude are AmfValue, not double, so that a row can carry text, a blank or an
// impossible position as well as a number. The rows built here share IDPORT 1, so the tests tell
// them apart by CNOME.
AmfValue harbourRow(const char *name, const AmfValue &lat, const AmfValue &lon)
{
    return AmfValue(AmfObject::dynamic({{"IDPORT", 1},
                                        {"CNOME", name},
                                        {"NOTE", "note"},
                                        {"CREGION", "Lazio"},
                                        {"CSTATE", "Italia"},
                                        {"LATITUDE", lat},
                                        {"LONGITUDE", lon}}));
}

// The list against the scripted gateway; each call is answered as `reply` says.
class PortsWayPointViewTest : public ::testing::Test
{
public:
    // The gateway has to be started before its address is read into SERVER_BASE, and SERVER_BASE
    // has to be set before a screen sends its first call. A failed start ends the test here, as
    // GoogleTest skips the body after a fatal failure in SetUp.
    void SetUp() override
    {
        registerScreens();
        ASSERT_TRUE(gateway.start());
        BuildConfig::setValue(QStringLiteral("SERVER_BASE"), gateway.serverBase());
        fix(hereLat, hereLon);
        LocaleManager::getInstance().setInglese();
        SettingObj::getInstance().setKM(true);
        // The lambda looks up `reply` at the moment of each call, so a test can assign a new one
        // halfway and the next call already gets it.
        gateway.setScript([this](const LoopbackAmfGateway::Call &call) { return reply(call); });
    }

    // The position lives in a singleton and outlasts a test, which is why SetUp sets it again each
    // time.
    static void fix(double lat, double lon)
    {
        ConstVar::getInstance().setMyLatitudine(lat);
        ConstVar::getInstance().setMyLongitudine(lon);
    }

    // Gives null if the screen on top is not the harbour list.
    PortsWayPointView *open()
    {
        stack.push(QStringLiteral("PortsWayPointView"));
        return qobject_cast<PortsWayPointView *>(stack.current());
    }

    // Waits until every call sent so far has been answered and handled.
    static bool settled(PortsWayPointView *view)
    {
        // The 10 s are a limit, not a delay: the wait processes events and returns once nothing is
        // pending. It gives false on a timeout, so callers assert on it.
        return QTest::qWaitFor([&] { return !view->calls()->busy(); }, 10000);
    }

    static QStringList names(const PortsWayPointView &view)
    {
        QStringList out;
        for (const auto &row : view.portList())
            out << row->text(QStringLiteral("CNOME"));
        return out;
    }

    FakeServices fakes;
    LoopbackAmfGateway gateway;
    ScreenStack stack;
    // A test that sets no reply gets a valid answer without rows.
    std::function<Answer(const LoopbackAmfGateway::Call &)> reply
        = [](const LoopbackAmfGateway::Call &) { return Answer::withResult(AmfValue::list({})); };
};

} // namespace

TEST_F(PortsWayPointViewTest, ShowingAsksForTheHarboursAroundThePositionAsNumbers)
{
    // Before the first fix the position is the default one; integers go as numbers too.
    fix(43, 10);
    PortsWayPointView *view = open();
    ASSERT_NE(view, nullptr);
    // Read before the wait below, while the first call is still unanswered.
    EXPECT_TRUE(view->loading());
    ASSERT_TRUE(settled(view));
    EXPECT_FALSE(view->loading());
    ASSERT_EQ(gateway.calls().size(), 1);
    const LoopbackAmfGateway::Call &call = gateway.calls().at(0);
    EXPECT_EQ(call.destination, QStringLiteral("PortsWayPoints"));
    EXPECT_EQ(call.operation, QStringLiteral("loadDistance"));
    ASSERT_EQ(call.arguments.size(), 2);
    // The type is tested apart from the value, so that a position sent as text fails here even if
    // it would convert to the same number.
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(call.arguments[i].isNumber()) << i;
    EXPECT_EQ(call.arguments[0].toDouble(), 43);
    EXPECT_EQ(call.arguments[1].toDouble(), 10);
    EXPECT_TRUE(gateway.problems().isEmpty()) << gateway.problems().join('\n').toStdString();
}

TEST_F(PortsWayPointViewTest, RowsSortNearestFirstAndNoRowIsLost)
{
    // Two harbours at one position keep the server's order; a position that
    // is no number, blank, out of range or missing, and the boat's own
    // position, count as 0 and come first, in the order received.
    reply = [](const LoopbackAmfGateway::Call &) {
        // Six of the ten entries count as 0: NoNumber, Blank, OutOfRange, Here, NoFields and the
        // plain text. TwinB has TwinA's position as text, once with a leading space, so it must be
        // parsed to the same numbers.
        return Answer::withResult(AmfValue::list({
            harbourRow("Far", 43.5, 10.0),
            harbourRow("TwinA", 42.2, 11.9),
            harbourRow("TwinB", QStringLiteral("42.2"), QStringLiteral(" 11.9")),
            harbourRow("NoNumber", QStringLiteral("north"), 11.0),
            harbourRow("Blank", QString(), 11.0),
            harbourRow("OutOfRange", 95.0, 11.0),
            harbourRow("Here", hereLat, hereLon),
            AmfValue(AmfObject::dynamic({{"CNOME", "NoFields"}})),
            AmfValue(QStringLiteral("not a row")),
            harbourRow("Near", 42.05, 11.85),
        }));
    };
    PortsWayPointView *view = open();
    ASSERT_TRUE(settled(view));
    // The empty name is the entry that was a plain text: it stays in the list as a row without
    // fields.
    EXPECT_EQ(
        names(*view),
        (QStringList{"NoNumber", "Blank", "OutOfRange", "Here", "NoFields", "", "Near", "TwinA", "TwinB", "Far"}));
    // The view writes the distance into the record itself. After sorting, 0 to 5 are the zero
    // rows, 6 is Near, 7 and 8 are the twins and 9 is Far.
    const auto miles = [&](int i) { return view->portList().at(i)->value(QStringLiteral("distanza")); };
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(miles(i).isNumber()) << i;
        EXPECT_EQ(miles(i).toDouble(), 0) << i;
    }
    EXPECT_NEAR(miles(9).toDouble(),
                DistanceConverter::getInstance().distanceFromPointMiles(hereLat, hereLon, 43.5, 10.0), 1e-9);
    // Exact equality is meant here: a tiny difference between the number and the text form would
    // let the sort swap the twins.
    EXPECT_EQ(miles(7).toDouble(), miles(8).toDouble());
    EXPECT_GT(miles(7).toDouble(), miles(6).toDouble());
    // The rows are the same records the detail will get.
    EXPECT_NE(dynamic_cast<PortRecord *>(view->portList().at(0).get()), nullptr);
}

TEST_F(PortsWayPointViewTest, QuickSortIsAscendingAndStable)
{
    // The id is the row's place in the input, so the sorted ids show whether equal distances kept
    // their order.
    const auto row = [](double miles, int id) {
        auto r = std::make_shared<PortRecord>(AmfValue(AmfObject::dynamic({{"IDPORT", id}})));
        r->setDistanza(miles);
        return r;
    };
    // NaN (id 2) is to rank with 0 (id 4) and, being earlier in the input, comes before it. Then
    // follow the two rows at 1 in input order (ids 1, 3), the 2 (id 5) and the 3 (id 0). NaN
    // compares false with any number, so a bare less-than would give no reliable order.
    const QList<PortRecordPtr> rows{row(3, 0), row(1, 1), row(std::nan(""), 2), row(1, 3), row(0, 4), row(2, 5)};
    QList<int> order;
    for (const PortRecordPtr &r : PortsWayPointView::quickSort(rows))
        order << r->value(QStringLiteral("IDPORT")).toInteger();
    EXPECT_EQ(order, (QList<int>{2, 4, 1, 3, 5, 0}));
    EXPECT_TRUE(PortsWayPointView::quickSort({}).isEmpty());
}

TEST_F(PortsWayPointViewTest, FaultsAndOddAnswersKeepTheRowsAndShowTheConnectionPanel)
{
    // The first three fail before there is a result: a fault, an HTTP status and a body that
    // cannot be decoded. The last three decode well but are not lists; the text "[]" must not pass
    // for an empty one.
    const struct {
        const char *name;
        Answer answer;
    } cases[] = {
        {"server fault", Answer::withFault("Server.Error", "down")},
        {"HTTP error", Answer::withStatus(500)},
        {"broken reply", Answer::withBody("not amf")},
        {"an object", Answer::withResult(AmfValue(AmfObject::dynamic({{"CNOME", "x"}})))},
        {"a text", Answer::withResult(AmfValue(QStringLiteral("[]")))},
        {"null", Answer::withResult(AmfValue(nullptr))},
    };
    const LocaleManager &texts = LocaleManager::getInstance();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The call sent on opening fills the list with one row, so the failing answer below has
        // something it could wrongly wipe out.
        reply = [](const LoopbackAmfGateway::Call &) {
            return Answer::withResult(AmfValue::list({harbourRow("Kept", 42, 11)}));
        };
        PortsWayPointView *view = open();
        ASSERT_TRUE(settled(view));
        ASSERT_EQ(names(*view), QStringList{"Kept"});

        // Capturing the case by reference is fine because the call is settled before the loop
        // moves on.
        reply = [&](const LoopbackAmfGateway::Call &) { return c.answer; };
        view->setSrcTxt(QStringLiteral("Porto"));
        view->search();
        ASSERT_TRUE(settled(view));
        EXPECT_FALSE(view->loading());
        EXPECT_EQ(names(*view), QStringList{"Kept"});
        EXPECT_TRUE(view->alert()->isVisible());
        EXPECT_EQ(view->alert()->Message(), texts.getString(LocaleManager::GROUPCHATVIEW_CONNECTION));
    }

    // An empty list empties the rows, and is no fault.
    reply = [](const LoopbackAmfGateway::Call &call) {
        // The opening call gets a row and the search gets none, so the list is seen to go from one
        // row to zero.
        return Answer::withResult(AmfValue::list(
            call.operation == "loadSearch" ? QList<AmfValue>{} : QList<AmfValue>{harbourRow("Kept", 42, 11)}));
    };
    PortsWayPointView *view = open();
    ASSERT_TRUE(settled(view));
    ASSERT_EQ(names(*view), QStringList{"Kept"});
    view->setSrcTxt(QStringLiteral("Nowhere"));
    view->search();
    ASSERT_TRUE(settled(view));
    EXPECT_TRUE(names(*view).isEmpty());
    EXPECT_FALSE(view->alert()->isVisible());
}

TEST_F(PortsWayPointViewTest, SearchSendsTheTextAndTheLatestRequestWins)
{
    // The distance answer is slow: the search made meanwhile answers first and stays.
    reply = [](const LoopbackAmfGateway::Call &call) {
        // The 400 ms make the older request answer last. That is the order in which its rows would
        // replace the search result if the view took answers as they come.
        if (call.operation == QLatin1String("loadDistance"))
            return Answer::withResult(AmfValue::list({harbourRow("Around", 42, 11)})).after(400);
        return Answer::withResult(AmfValue::list({harbourRow("Found", 41, 12)}));
    };
    PortsWayPointView *view = open();
    // An empty text sends nothing and changes nothing.
    view->search();
    // Waiting until the distance call has reached the gateway fixes the order of the recorded
    // calls: index 0 is the distance, index 1 the search.
    ASSERT_TRUE(QTest::qWaitFor([&] { return gateway.calls().size() == 1; }, 10000));
    // The blank and the apostrophe have to arrive as typed, without escaping.
    view->setSrcTxt(QStringLiteral("Porto Ercole's"));
    view->search();
    EXPECT_TRUE(view->searching());
    // A second tap while the search runs sends no duplicate.
    view->search();
    ASSERT_TRUE(settled(view));
    EXPECT_FALSE(view->searching());
    // One distance call and one search: neither the empty search nor the second tap added a third.
    ASSERT_EQ(gateway.calls().size(), 2);
    const LoopbackAmfGateway::Call &call = gateway.calls().at(1);
    EXPECT_EQ(call.operation, QStringLiteral("loadSearch"));
    ASSERT_EQ(call.arguments.size(), 1);
    EXPECT_EQ(call.arguments[0].type(), AmfValue::Type::String);
    EXPECT_EQ(call.arguments[0].toString(), QStringLiteral("Porto Ercole's"));
    EXPECT_EQ(names(*view), QStringList{"Found"});
}

TEST_F(PortsWayPointViewTest, ARowOpensItsDetailWithTheSameRecordAndBackLeadsToTheMenu)
{
    reply = [](const LoopbackAmfGateway::Call &) {
        return Answer::withResult(AmfValue::list({harbourRow("Anzio", 41.444, 12.631)}));
    };
    PortsWayPointView *view = open();
    ASSERT_TRUE(settled(view));
    ASSERT_EQ(view->portList().size(), 1);
    // Kept beyond the list screen, so that the detail's data can be compared with this very record
    // rather than with equal fields.
    const ServerRecordPtr row = view->portList().at(0);

    // A record the list does not hold opens nothing.
    auto stranger = std::make_shared<PortRecord>();
    // A click hands over a bare pointer, which the view has to find among its rows before it opens
    // the detail; a foreign pointer and null are both ignored.
    view->itemClick(stranger.get());
    view->itemClick(nullptr);
    EXPECT_EQ(stack.current(), view);

    view->itemClick(row.get());
    EXPECT_EQ(stack.names().last(), QStringLiteral("PortPointView"));
    EXPECT_EQ(stack.current()->data(), row);

    view = open();
    // Back is pressed while the new list still waits for its first answer, and the menu is opened
    // without data.
    view->backButton();
    EXPECT_EQ(stack.names().last(), QStringLiteral("MenuView"));
    EXPECT_EQ(stack.current()->dataObject(), nullptr);
}

TEST_F(PortsWayPointViewTest, RowShowsNameRegionAndDistanceInTheUsersUnit)
{
    auto harbour = std::make_shared<PortRecord>(harbourRow("<b>Giglio</b>", 42.36, 10.921));
    PortWayPointItemRenderer logic;
    logic.setRecord(harbour.get());
    // The logic hands the name on with its tags; showing them as plain text is left to the QML,
    // which the rendering test checks.
    EXPECT_EQ(logic.descrizione(), QStringLiteral("<b>Giglio</b>"));
    EXPECT_EQ(logic.stato(), QStringLiteral("Lazio, Italia"));
    // The expected text comes from the same converter, so this tests the choice of unit and
    // positions, not the arithmetic.
    EXPECT_EQ(logic.distanza(),
              DistanceConverter::getInstance().distanceFromPoint(hereLat, hereLon, 42.36, 10.921, QStringLiteral("Km"))
                  + QStringLiteral(" Km"));
    auto nowhere = std::make_shared<PortRecord>(harbourRow("Nowhere", QStringLiteral("x"), 10.0));
    logic.setRecord(nowhere.get());
    // An unusable position reads like zero distance, the same rule the sorted list follows.
    EXPECT_EQ(logic.distanza(), QStringLiteral("0.000 Km"));
    auto here = std::make_shared<PortRecord>(harbourRow("Here", hereLat, hereLon));
    logic.setRecord(here.get());
    EXPECT_EQ(logic.distanza(), QStringLiteral("0.000 Km"));
}

TEST_F(PortsWayPointViewTest, RendersInBothLayoutsWithItsRows)
{
    reply = [](const LoopbackAmfGateway::Call &) {
        return Answer::withResult(
            AmfValue::list({harbourRow("<b>Anzio</b>", 41.444, 12.631), harbourRow("Ostia", 41.738, 12.248)}));
    };
    const struct {
        int width;
        int height;
        const char *layout;
    } cases[] = {{360, 640, "portrait"}, {640, 360, "landscape"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.layout);
        // Built inside the loop, so each layout has a window and a screen stack of its own; the
        // fixture's stack stays unused here.
        QmlRender r(QmlRender::AppWindow{}, c.width, c.height);
        r.stack().push(QStringLiteral("PortsWayPointView"));
        ASSERT_TRUE(r.ready()) << r.errors().join('\n').toStdString();
        EXPECT_EQ(r.root()->property("state").toString(), QString::fromLatin1(c.layout));
        EXPECT_EQ(r.find("actionBarTitle")->property("text").toString(),
                  LocaleManager::getInstance().getString(LocaleManager::MENUVIEW_HARBORS));
        for (const char *part : {"backButton", "baseMenu", "srcTxt", "searchButton"})
            EXPECT_NE(r.find(QString::fromLatin1(part)), nullptr) << part;
        QQuickItem *list = r.find("portList");
        ASSERT_NE(list, nullptr);
        // The rows come from the gateway, so the list fills some time after the screen is ready.
        EXPECT_TRUE(QTest::qWaitFor([&] { return list->property("count").toInt() == 2; }, 10000));
        QQuickItem *name = r.find("descrizione");
        ASSERT_NE(name, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !name->property("text").toString().isEmpty(); }));
        // With rich or automatic text the tags in "<b>Anzio</b>" would turn into bold type instead
        // of being shown.
        EXPECT_EQ(name->property("textFormat").toInt(), int(Qt::PlainText));
        // A rough test that the screen was painted: a blank window has far fewer colours.
        EXPECT_GT(QmlRender::colourCount(r.grab()), 50);
        EXPECT_TRUE(r.errors().isEmpty()) << r.errors().join('\n').toStdString();
    }
}
