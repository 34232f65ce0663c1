/*
 * Runs a place lookup against a local HTTP server and checks both the request sent and the city
 * and state reported. The site address and the position sit in shared settings, which the fixture
 * writes before each test and the lookup reads. An unusable reply shows only as a found signal
 * that never comes, so those tests wait for a limited time and then expect an empty list.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <cmath>

#include "components/PlaceLookup.h"
#include "fixtures/FakeServices.h"
#include "fixtures/LoopbackHttpServer.h"
#include "utility/BuildConfig.h"
#include "utility/ConstVar.h"

using Response = LoopbackHttpServer::Response;

namespace {

class PlaceLookupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(site.start());
        // Written after start(), so the address belongs to a server that is already listening.
        BuildConfig::setValue("SECOND_SITE", site.baseUrl());
        ConstVar::getInstance().setMyLatitudine(ConstVar::myLatitudineConst);
        ConstVar::getInstance().setMyLongitudine(ConstVar::myLongitudineConst);
    }
    static Response xml(const QByteArray &body)
    {
        Response r;
        r.contentType = "text/xml; charset=utf-8";
        r.body = body;
        return r;
    }
    // Looks the place up and waits for the request to end; the answers.
    QList<QList<QVariant>> lookUp(const Response &response)
    {
        // The handler keeps its own copy of the reply, so it does not depend on the caller's
        // object.
        site.setHandler([response](const LoopbackHttpServer::Request &) { return response; });
        // Requests of an earlier call would satisfy the wait below at once.
        site.clearRequests();
        PlaceLookup lookup;
        // The spy has to be connected before the lookup starts, or it could miss the answer.
        QSignalSpy found(&lookup, &PlaceLookup::found);
        lookup.getLocalita();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !site.requests().isEmpty(); }, 5000));
        (void)QTest::qWaitFor([&] { return !found.isEmpty(); }, 500);
        // The wait above drops its result on purpose, since no answer is a valid outcome that the
        // caller judges. The spy is itself a list of argument lists, so a plain copy outlives the
        // lookup.
        return found;
    }

    FakeServices fakes;
    LoopbackHttpServer site;
};

} // namespace

TEST_F(PlaceLookupTest, AsksForTheCurrentPositionAndReadsCityAndState)
{
    const auto found = lookUp(xml("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                                  "<root><maps><citta>Montalto di Castro</citta><stato>Italia</stato></maps></root>"));
    ASSERT_EQ(site.requests().size(), 1);
    EXPECT_EQ(site.requests()[0].method, "GET");
    EXPECT_EQ(site.requests()[0].target, "/manifesto/ReverseGPS.php?&lat=42.026599&lon=11.835787");
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0][0].toString(), QStringLiteral("Montalto di Castro"));
    EXPECT_EQ(found[0][1].toString(), QStringLiteral("Italia"));
}

TEST_F(PlaceLookupTest, TheQueryCarriesThePositionAsShortestTextsAndNoLatitudeSendsNothing)
{
    site.setHandler([](const LoopbackHttpServer::Request &) { return xml("<root/>"); });
    // Each text is the shortest that reads back as the same double: 0.1 + 0.2 needs 17 digits,
    // while 0 needs one. Zero is a real position and is sent; a null target marks the case where
    // no request may go out.
    const struct {
        double lat, lon;
        const char *target;
    } cases[] = {
        {0, 0, "/manifesto/ReverseGPS.php?&lat=0&lon=0"},
        {-33.8568, 151.2153, "/manifesto/ReverseGPS.php?&lat=-33.8568&lon=151.2153"},
        {0.1 + 0.2, -0.5, "/manifesto/ReverseGPS.php?&lat=0.30000000000000004&lon=-0.5"},
        {std::nan(""), 11.5, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lat);
        site.clearRequests();
        ConstVar::getInstance().setMyLatitudine(c.lat);
        ConstVar::getInstance().setMyLongitudine(c.lon);
        PlaceLookup lookup;
        lookup.getLocalita();
        if (!c.target) {
            // Absence cannot be awaited, so the test gives a request 200 ms to turn up.
            QTest::qWait(200);
            EXPECT_TRUE(site.requests().isEmpty());
            continue;
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return !site.requests().isEmpty(); }, 5000));
        EXPECT_EQ(site.requests()[0].target, QByteArray(c.target));
    }
}

TEST_F(PlaceLookupTest, AMissingElementGivesAnEmptyField)
{
    const auto found = lookUp(xml("<root><maps><stato>Türkiye</stato></maps></root>"));
    ASSERT_EQ(found.size(), 1);
    // Comparing with QString() accepts a null and an empty text alike. The missing city still
    // keeps its place, so the state stays second.
    EXPECT_EQ(found[0][0].toString(), QString());
    EXPECT_EQ(found[0][1].toString(), QStringLiteral("Türkiye"));
}

TEST_F(PlaceLookupTest, ForeignRepliesAndFailuresAnswerNothing)
{
    // This body and that of the cut reply would be readable on their own, so just the status or
    // the early close can be the reason for silence.
    Response serverError = xml("<root><maps><citta>A</citta><stato>B</stato></maps></root>");
    serverError.status = 500;
    Response cut = xml("<root><maps><citta>A</citta><stato>B</stato></maps></root>");
    cut.closeEarly = true;
    const Response replies[] = {
        xml("<root><citta>A</citta></root>"),
        xml("<other><maps><citta>A</citta><stato>B</stato></maps></other>"),
        xml("<html><body>Not found</body></html"),
        xml(""),
        serverError,
        cut,
    };
    for (const Response &reply : replies) {
        SCOPED_TRACE(reply.body.toStdString());
        // With no answer, lookUp() uses up its full 500 ms for each reply.
        EXPECT_TRUE(lookUp(reply).isEmpty());
    }
}

TEST_F(PlaceLookupTest, AnUnreachableSiteAnswersNothing)
{
    // Replaces the address set by the fixture; the next SetUp() writes a fresh one.
    BuildConfig::setValue("SECOND_SITE", "http://127.0.0.1:1");
    PlaceLookup lookup;
    QSignalSpy found(&lookup, &PlaceLookup::found);
    lookup.getLocalita();
    QTest::qWait(300);
    EXPECT_TRUE(found.isEmpty());
}
