#include <gtest/gtest.h>

#include <QList>
#include <stdexcept>

#include "fixtures/StoreReload.h"
#include "module/RoutePoint.h"
#include "module/WayPoint.h"
#include "utility/LocaleManager.h"
#include "utility/NewRecordName.h"
#include "utility/RoutePointsOBJ.h"
#include "utility/WayPointsOBJ.h"

namespace {

// The stores as after start-up, with a scripted source whose draws are
// counted; the last draw repeats.
class NewRecordNameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LocaleManager::getInstance().setInglese();
        reloadStores();
    }
    void TearDown() override
    {
        NewRecordName::setSource({});
        RoutePointsOBJ::getInstance().removeRoutePointAll();
    }

    void script(QList<double> values)
    {
        draws = 0;
        NewRecordName::setSource([this, values] { return values.at(std::min(draws++, int(values.size()) - 1)); });
    }

    int draws = 0;
};

} // namespace

TEST_F(NewRecordNameTest, NumberHasTwoDecimalsFromOneToOneHundred)
{
    const std::pair<double, const char *> cases[] = {
        {0, "1.00"},           {0.5, "50.50"}, {0.25, "25.75"}, {0.999949, "99.99"}, // 99.994951
        {0.99995, "100.00"}, // 99.99505: 99.995 or more gives 100.00
        {0.9999999, "100.00"}, {0.01, "1.99"},
    };
    for (const auto &[draw, text] : cases)
        EXPECT_EQ(NewRecordName::number(draw).toStdString(), text) << draw;
}

TEST_F(NewRecordNameTest, WayPointNameIsTheCaptionAndTheNumberDrawnAgainWhileTaken)
{
    script({0.5});
    EXPECT_EQ(NewRecordName::forWayPoint(), QStringLiteral("Point 50.50"));

    WayPointsOBJ &points = WayPointsOBJ::getInstance();
    points.addWayPoint(
        std::make_shared<WayPoint>(QStringLiteral("Point 50.50"), QStringLiteral("1"), QStringLiteral("2")));
    script({0.5, 0.5, 0});
    EXPECT_EQ(NewRecordName::forWayPoint(), QStringLiteral("Point 1.00"));
    EXPECT_EQ(draws, 3);

    // The caption follows the language; the taken check is exact.
    LocaleManager::getInstance().setLanguage(QStringLiteral("it_IT"));
    const QString caption = LocaleManager::getInstance().getString(LocaleManager::ADDPOINTVIEW_CONVERTER_POINT_ID);
    ASSERT_NE(caption, QStringLiteral("Point "));
    script({0.5});
    EXPECT_EQ(NewRecordName::forWayPoint(), caption + QStringLiteral("50.50"));
    LocaleManager::getInstance().setInglese();
}

TEST_F(NewRecordNameTest, RouteNameIsDrawnAgainWhileTaken)
{
    RoutePointsOBJ &routes = RoutePointsOBJ::getInstance();
    routes.addRoutePoint(std::make_shared<RoutePoint>(QStringLiteral("ROUTE: 25.75")));
    script({0.25, 0.5});
    EXPECT_EQ(NewRecordName::forRoute(), QStringLiteral("ROUTE: 50.50"));
    EXPECT_EQ(draws, 2);
    // A waypoint of that name does not take a route's name.
    WayPointsOBJ::getInstance().addWayPoint(std::make_shared<WayPoint>(QStringLiteral("ROUTE: 1.00")));
    script({0});
    EXPECT_EQ(NewRecordName::forRoute(), QStringLiteral("ROUTE: 1.00"));
}

// A source that keeps drawing a taken number cannot hold the search up: the
// numbers are tried in turn from it, wrapping at 100.00; with every name
// taken the draw fails rather than reuse one.
TEST_F(NewRecordNameTest, EndsWhenTheDrawsKeepHittingTakenNames)
{
    RoutePointsOBJ &routes = RoutePointsOBJ::getInstance();
    routes.addRoutePoint(std::make_shared<RoutePoint>(QStringLiteral("ROUTE: 100.00")));
    routes.addRoutePoint(std::make_shared<RoutePoint>(QStringLiteral("ROUTE: 1.00")));
    script({0.9999999});
    EXPECT_EQ(NewRecordName::forRoute(), QStringLiteral("ROUTE: 1.01"));
    EXPECT_EQ(draws, NewRecordName::maxDraws);

    for (int cents = 101; cents <= 9999; ++cents)
        routes.addRoutePoint(std::make_shared<RoutePoint>(
            QStringLiteral("ROUTE: %1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'))));
    ASSERT_EQ(routes.route.size(), 9901);
    script({0.3});
    EXPECT_THROW(NewRecordName::forRoute(), std::runtime_error);
}
