// A new user's whole flow through the app's stores and proxies against the stand-in.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "StandInServerTest.h"
#include "platform/remoting/AsyncToken.h"
#include "services/AnswerReader.h"
#include "services/UserService/UserService.h"
#include "services/WayPointSync/WayPointSync.h"
#include "utility/ProfileOBJ.h"
#include "utility/WayPointsOBJ.h"

// The document must survive the whole round trip: store to XML, upload, list, download and back
// into the store. The first waypoint's accents, dash, angle brackets and ampersand try both the
// XML escaping and the encoding on the wire.
TEST(FlowsTest, ANewAccountUploadsItsWaypointsAndLoadsThemBack)
{
    StandInServer server;
    ASSERT_TRUE(server.start());
    QObject owner;

    // The account screen stores the typed account, then creates it and logs in.
    ProfileOBJ &profile = ProfileOBJ::getInstance();
    profile.setAccount(QStringLiteral("new.sailor@example.org"), QStringLiteral("Ç-pass wörd"));
    // Both lambdas read the profile at each use, so the calls send what the store holds and not
    // the typed literals.
    const auto E = [&] { return AmfValue(profile.profile().email()); };
    const auto P = [&] { return AmfValue(profile.profile().password()); };
    UserService users(&owner);
    CALL(users, createAccount, E(), P());
    ASSERT_TRUE(AnswerReader::flag(CALL(users, login, E(), P())));

    WayPointsOBJ &store = WayPointsOBJ::getInstance();
    store.load();
    store.addWayPoint(
        std::make_shared<WayPoint>("Çeşme – ancoraggio", "38.3235", "26.3040", "fondale <5 m> & sabbia", "false"));
    store.addWayPoint(std::make_shared<WayPoint>("Giglio", "42.36", "10.921", "", "false"));
    store.addWayPoint(std::make_shared<WayPoint>("Talamone", "42.555", "11.135", "north", "false"));
    const int entries = store.waypoints.size();
    // Three were added to the one entry that load leaves in the list.
    ASSERT_EQ(entries, 4);
    const QString document = store.getXMLSYNC();

    WayPointSync sync(&owner);
    // After the account come the document, its label and the number of entries.
    ASSERT_TRUE(AnswerReader::flag(CALL(sync, save, E(), P(), document, "SYNC 12.34", entries)));
    const QList<AmfValue> sets = AnswerReader::rows(CALL(sync, loadALL, E(), P()));
    ASSERT_EQ(sets.size(), 1);
    // The id from the list is the only link to the document, as the listed rows don't carry it.
    const QString loaded = AnswerReader::text(CALL(sync, FileSync, E(), P(), sets[0][QStringLiteral("IDSYNC")]));
    EXPECT_EQ(loaded, document);

    // The set replaces the local list, as the sync screen's load does.
    store.removeWayPointAll();
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_string(loaded.toStdString().c_str()));
    store.setXml(xml);
    store.saveSync();
    // Still four: clearing and reloading neither lose the placeholder nor double it. It holds
    // index 0, so the three added waypoints sit at 1 to 3 in the order they were added.
    ASSERT_EQ(store.waypoints.size(), 4);
    EXPECT_EQ(store.waypoints.at(0)->name(), WayPointsOBJ::placeholderName);
    EXPECT_EQ(store.waypoints.at(1)->name(), QStringLiteral("Çeşme – ancoraggio"));
    EXPECT_EQ(store.waypoints.at(1)->note(), QStringLiteral("fondale <5 m> & sabbia"));
    EXPECT_EQ(store.waypoints.at(3)->name(), QStringLiteral("Talamone"));
}
