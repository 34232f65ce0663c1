/*
 * Runs the position form: how it fills itself from the current position in the chosen notation,
 * which typed texts it stores, which it refuses and marks red, and how it behaves in a rendered
 * window. Tests open a form on the fixture's stack, fill it through save() and tell storing from
 * refusal by whether the form is still the top screen; the store's list and a reload confirm it.
 * Position, notation and store are process-wide, so SetUp sets them again, and a changed position
 * or notation shows only in a form opened or refreshed afterwards.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "AddPointBackCases.h"
#include "fixtures/FakeServices.h"
#include "fixtures/QmlRender.h"
#include "fixtures/StoreReload.h"
#include "utility/ConstVar.h"
#include "utility/LocaleManager.h"
#include "utility/SettingObj.h"
#include "utility/WayPointsOBJ.h"
#include "views/AddPointView.h"
#include "views/ScreenRegistry.h"

namespace {

// The waypoint store loaded from the test's own encrypted file, a position
// with parts in every notation, decimal degrees chosen.
class AddPointViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerScreens();
        LocaleManager::getInstance().setInglese();
        at(12.51, -42.026599);
        SettingObj::getInstance().setCoordinatePrefrence(ConstVar::Deg);
        reloadStores();
    }

    static void at(double lat, double lon)
    {
        ConstVar::getInstance().setMyLatitudine(lat);
        ConstVar::getInstance().setMyLongitudine(lon);
    }
    static WayPointsOBJ &points() { return WayPointsOBJ::getInstance(); }

    AddPointView *open(ScreenData data = nullptr)
    {
        stack.push(QStringLiteral("AddPointView"), std::move(data));
        return qobject_cast<AddPointView *>(stack.current());
    }
    // Fills the form and saves; true when it stored and left for the list.
    bool save(AddPointView *form, const QString &name, const QString &lat, const QString &lon)
    {
        // The note is not touched, so a caller can set it on the form beforehand.
        form->setNome(name);
        form->setLatitude(lat);
        form->setLongitude(lon);
        form->save();
        return stack.current() != form;
    }

    FakeServices fakes;
    ScreenStack stack;
};

} // namespace

TEST_F(AddPointViewTest, TitleAndTheBackSwitchByTag)
{
    EXPECT_EQ(open()->title(), QStringLiteral("AddPoint"));
    // checkBackTable builds its own stacks, so the form opened above does not count in its names.
    AddPointBackCases::checkBackTable<AddPointView>(QStringLiteral("AddPointView"));
}

// Degrees-minutes-seconds is code 2, degrees-minutes code 1; a code the
// form does not know writes "0" in both fields.
TEST_F(AddPointViewTest, FillsThePositionInTheUsersNotation)
{
    // 12.51 has 0.51 x 60 = 30.6 minutes, written 30.600, and 0.6 x 60 = 36 seconds. For
    // -42.026599 every part carries its own sign: 0.026599 x 60 = 1.59594, written as -1 and -596
    // thousandths, and 0.59594 x 60 = 35.7564 seconds.
    const struct {
        int code;
        const char *lat;
        const char *lon;
    } cases[] = {
        {ConstVar::Deg, "12.51", "-42.026599"},
        {ConstVar::DegMin, "12,30.600", "-42,-1.-596"},
        {ConstVar::DMS, "12,30,36", "-42,-1,-35.7564"},
        {3, "0", "0"},
        {-1, "0", "0"},
        {99, "0", "0"},
    };
    for (const auto &c : cases) {
        SettingObj::getInstance().setCoordinatePrefrence(c.code);
        // The notation is read as the form opens, so the code must be set before this line.
        AddPointView *form = open();
        EXPECT_EQ(form->latitude().toStdString(), c.lat) << c.code;
        EXPECT_EQ(form->longitude().toStdString(), c.lon) << c.code;
        EXPECT_EQ(form->nome(), QString()) << c.code;
        EXPECT_EQ(form->note(), QString()) << c.code;
    }

    // The refresh button overwrites typed texts and leaves name and note.
    SettingObj::getInstance().setCoordinatePrefrence(ConstVar::Deg);
    AddPointView *form = open();
    form->setNome(QStringLiteral("Cala"));
    form->setNote(QStringLiteral("sand"));
    form->setLatitude(QStringLiteral("1"));
    // The position moves only after the form has opened, so the new texts can come from nothing
    // but updateBtn().
    at(ConstVar::myLatitudineConst, ConstVar::myLongitudineConst);
    form->updateBtn();
    EXPECT_EQ(form->latitude(), QStringLiteral("42.026599"));
    EXPECT_EQ(form->longitude(), QStringLiteral("11.835787"));
    EXPECT_EQ(form->nome(), QStringLiteral("Cala"));
    EXPECT_EQ(form->note(), QStringLiteral("sand"));
}

TEST_F(AddPointViewTest, SavesAPositionTypedInEachNotation)
{
    // Reading back: 12 + 30.6/60 = 12.51, and 42 + 1.596/60 = 42.0266, because the minutes text
    // had been rounded to thousandths; with seconds, 1/60 + 35.7564/3600 = 0.026599 returns in
    // full. The limits 90 and -180 themselves are accepted, and blanks around a number are
    // dropped.
    const struct {
        const char *name;
        const char *lat;
        const char *lon;
        const char *storedLat;
        const char *storedLon;
    } cases[] = {
        {"decimal", "12.51", "-42.026599", "12.51", "-42.026599"},
        {"degrees and minutes", "12,30.600", "-42,-1.-596", "12.51", "-42.0266"},
        {"degrees, minutes, seconds", "12,30,36", "-42,-1,-35.7564", "12.51", "-42.026599"},
        {"edges and blanks", " 90 ", "-180", "90", "-180"},
        {"empty reads as 0", "", "", "0", "0"},
    };
    for (const auto &c : cases) {
        // Counted anew for each row, since every accepted row adds a record; the names in the
        // table must differ for the same reason.
        const int before = points().waypoints.size();
        AddPointView *form = open();
        form->setNote(QStringLiteral("note of ") + QString::fromLatin1(c.name));
        ASSERT_TRUE(save(form, QString::fromLatin1(c.name), QString::fromLatin1(c.lat), QString::fromLatin1(c.lon)))
            << c.name;
        EXPECT_EQ(stack.current()->screenName(), QStringLiteral("WayPointsView")) << c.name;
        EXPECT_EQ(stack.current()->dataObject(), nullptr) << c.name;
        ASSERT_EQ(points().waypoints.size(), before + 1) << c.name;
        const WayPointPtr wp = points().waypoints.at(before);
        EXPECT_EQ(wp->name().toStdString(), c.name);
        EXPECT_EQ(wp->latitude().toStdString(), c.storedLat) << c.name;
        EXPECT_EQ(wp->longitude().toStdString(), c.storedLon) << c.name;
        EXPECT_EQ(wp->note(), QStringLiteral("note of ") + QString::fromLatin1(c.name));
        EXPECT_EQ(wp->sync(), QStringLiteral("false"));
    }
    reloadStores();
    EXPECT_EQ(points().waypoints.at(points().waypoints.size() - 1)->name(), QStringLiteral("empty reads as 0"))
        << "saved at once";
}

// A taken name, the placeholder's name, and a position that is no number or
// out of range are refused: the field turns red and nothing is stored.
TEST_F(AddPointViewTest, RefusesTakenNamesAndBadPositions)
{
    points().addWayPoint(
        std::make_shared<WayPoint>(QStringLiteral("Harbour"), QStringLiteral("1"), QStringLiteral("2")));
    // The rows step over each limit (90.0001, -91, 180.5, -181) in more than one notation, and the
    // last one is wrong in all three fields, which shows that checking does not stop at the first
    // failure.
    const struct {
        const char *name;
        const char *lat;
        const char *lon;
        bool nomeRed;
        bool latRed;
        bool lonRed;
    } cases[] = {
        {"Harbour", "1", "2", true, false, false},  {"ADDPOINT", "1", "2", true, false, false},
        {"a", "abc", "2", false, true, false},      {"b", "NaN", "2", false, true, false},
        {"c", "90.0001", "2", false, true, false},  {"d", "-91,0.000", "2", false, true, false},
        {"e", "1", "180.5", false, false, true},    {"f", "1", "12,x", false, false, true},
        {"g", "1", "-181,0,0", false, false, true}, {"Harbour", "x", "Infinity", true, true, true},
    };
    const int before = points().waypoints.size();
    for (const auto &c : cases) {
        // A new form for each row, because a red name stays red for the form's life and would
        // spoil the rows after the first.
        AddPointView *form = open();
        EXPECT_FALSE(save(form, QString::fromLatin1(c.name), QString::fromLatin1(c.lat), QString::fromLatin1(c.lon)))
            << c.name << " " << c.lat << " " << c.lon;
        EXPECT_EQ(form->nomeRed(), c.nomeRed) << c.name;
        EXPECT_EQ(form->latitudeRed(), c.latRed) << c.lat;
        EXPECT_EQ(form->longitudeRed(), c.lonRed) << c.lon;
    }
    EXPECT_EQ(points().waypoints.size(), before);
    reloadStores();
    EXPECT_EQ(points().waypoints.size(), before);

    // The ADDPOINT name is refused even with the placeholder gone from the list.
    points().removeWayPointAll();
    // The list is empty now, so the refusal cannot come from finding the name in it.
    EXPECT_FALSE(save(open(), QStringLiteral("ADDPOINT"), QStringLiteral("1"), QStringLiteral("2")));
    reloadStores();
}

TEST_F(AddPointViewTest, RedPositionTurnsNormalOnChangeAndRedNameStays)
{
    points().addWayPoint(std::make_shared<WayPoint>(QStringLiteral("Taken")));
    AddPointView *form = open();
    // One refusal sets all three marks: the name is taken, "x" is no number and 200 is beyond 180.
    EXPECT_FALSE(save(form, QStringLiteral("Taken"), QStringLiteral("x"), QStringLiteral("200")));
    ASSERT_TRUE(form->nomeRed() && form->latitudeRed() && form->longitudeRed());

    form->setLatitude(QStringLiteral("x"));
    EXPECT_TRUE(form->latitudeRed()) << "the same text is no change";
    form->setLatitude(QStringLiteral("4"));
    EXPECT_FALSE(form->latitudeRed());
    EXPECT_TRUE(form->longitudeRed());
    // Replaces the refused 200 with the current longitude, -42.026599, which is a change of text
    // like typing.
    form->updateBtn();
    EXPECT_FALSE(form->longitudeRed()) << "a fill changes the text too";
    form->setNome(QStringLiteral("Free"));
    EXPECT_TRUE(form->nomeRed()) << "the name stays red for the form's life";
    // The red name does not block saving: save() checks the current values again, and "Free" with
    // the refilled position passes.
    form->save();
    EXPECT_EQ(stack.current()->screenName(), QStringLiteral("WayPointsView"));
}

// Names are compared exactly; an empty name is accepted once.
TEST_F(AddPointViewTest, NamesAreComparedExactly)
{
    points().addWayPoint(std::make_shared<WayPoint>(QStringLiteral("Point A")));
    EXPECT_TRUE(save(open(), QStringLiteral("point a"), QStringLiteral("1"), QStringLiteral("2")));
    // A trailing blank makes another name: names are not trimmed, though blanks around a
    // coordinate are.
    EXPECT_TRUE(save(open(), QStringLiteral("Point A "), QStringLiteral("1"), QStringLiteral("2")));
    EXPECT_TRUE(save(open(), QString(), QStringLiteral("1"), QStringLiteral("2")));
    // The record stored just before now holds the empty name, so it is refused like other taken
    // names.
    EXPECT_FALSE(save(open(), QString(), QStringLiteral("1"), QStringLiteral("2")));
}

// The app's window in both layouts: the form filled, captions shown, Enter
// moving from input to input and from the note to the refresh button.
TEST_F(AddPointViewTest, RendersInBothLayoutsAndEnterMovesTheFocus)
{
    const struct {
        int width;
        int height;
        const char *layout;
    } cases[] = {
        {360, 640, "portrait"},
        {640, 360, "landscape"},
    };
    for (const auto &c : cases) {
        QmlRender r(QmlRender::AppWindow{}, c.width, c.height);
        // This tag is the one back() rewrites, so the end of the round can check both the target
        // screen and the new tag GROUP.
        r.stack().push(QStringLiteral("AddPointView"),
                       AddPointBackCases::tagged<GroupContext>(QStringLiteral("GroupNavigateView")));
        ASSERT_TRUE(r.ready()) << r.errors().join('\n').toStdString();
        EXPECT_EQ(r.root()->property("state").toString(), QString::fromLatin1(c.layout));
        EXPECT_EQ(r.find(QStringLiteral("actionBarTitle"))->property("text").toString(), QStringLiteral("AddPoint"));
        EXPECT_EQ(r.find(QStringLiteral("latitude"))->property("text").toString(), QStringLiteral("12.51"));
        for (const char *name : {"nome", "latitude", "longitude", "note", "updateBtn", "saveButton", "backButton"}) {
            QQuickItem *item = r.find(QString::fromLatin1(name));
            ASSERT_NE(item, nullptr) << name;
            EXPECT_TRUE(item->isVisible()) << name << " " << c.layout;
        }
        EXPECT_GT(QmlRender::colourCount(r.grab()), 50);

        // Only the first input is focused by hand; each Return must then carry the focus one step,
        // so a missed step fails at the name expected there.
        r.find(QStringLiteral("nome"))->forceActiveFocus();
        for (const char *next : {"latitude", "longitude", "note", "updateBtn"}) {
            QTest::keyClick(r.window(), Qt::Key_Return);
            ASSERT_NE(r.window()->activeFocusItem(), nullptr) << next;
            EXPECT_EQ(r.window()->activeFocusItem()->objectName().toStdString(), next);
        }

        // Typing reaches the screen, and a refused latitude shows red.
        QQuickItem *lat = r.find(QStringLiteral("latitude"));
        lat->forceActiveFocus();
        // The field held 12.51 and the cursor stands at its end, hence 12.51x; reading it from the
        // view shows that the input's text reached the screen object.
        QTest::keyClick(r.window(), Qt::Key_X);
        auto *form = qobject_cast<AddPointView *>(r.stack().current());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->latitude(), QStringLiteral("12.51x"));
        // 12.51x is no number, so nothing is stored and the form stays open for the back button
        // below; the second layout starts from the same store.
        form->save();
        EXPECT_EQ(lat->property("color").value<QColor>(), QColor(Qt::red));

        QQuickItem *back = r.find(QStringLiteral("backButton"));
        QTest::mouseClick(r.window(), Qt::LeftButton, Qt::NoModifier,
                          back->mapToScene(QPointF(back->width() / 2, back->height() / 2)).toPoint());
        EXPECT_EQ(r.stack().current()->screenName(), QStringLiteral("NavigateView"));
        EXPECT_EQ(Screen::returnTag(r.stack().current()->dataObject()), QStringLiteral("GROUP"));
        EXPECT_TRUE(r.errors().isEmpty()) << r.errors().join('\n').toStdString();
    }
}
