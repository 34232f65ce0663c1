/*
 * Checks the single waypoint store together with the XML text it keeps through SQLParams under
 * documentName. Each test starts with no stored text and an empty list, then fills the list by
 * load() or by handing over a downloaded document, because the store object outlives the tests.
 * The list, read in order by names(), is compared separately from the text read back by stored(),
 * since a correct list alone does not show that anything was saved.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "database/SQLParams.h"
#include "utility/WayPointsOBJ.h"

namespace {
std::optional<QString> stored()
{
    return SQLParams::getInstance().loadParams(WayPointsOBJ::documentName);
}

WayPointPtr point(const QString &name, const QString &note = {}, const QString &sync = "false")
{
    return std::make_shared<WayPoint>(name, "42.5", "-11.25", note, sync);
}

QStringList names()
{
    QStringList out;
    for (const WayPointPtr &wp : WayPointsOBJ::getInstance().waypoints)
        out << wp->name();
    return out;
}

// Plays a finished download. setXml comes before saveSync because saveSync takes no argument and
// works on what the store was handed.
void takeDownloaded(const QString &text)
{
    pugi::xml_document doc;
    XMLSaveAbstract::parseDocument(text, doc);
    WayPointsOBJ::getInstance().setXml(doc);
    WayPointsOBJ::getInstance().saveSync();
}
}

class WayPointsStore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both steps are needed: removeWayPointAll empties the list but leaves the stored text,
        // which a later load() would bring back, as the test that reloads Elba shows.
        SQLParams::getInstance().dropTable();
        store.removeWayPointAll();
    }
    WayPointsOBJ &store = WayPointsOBJ::getInstance();
};

TEST_F(WayPointsStore, FreshLoadHoldsOnlyThePlaceholder)
{
    store.load();
    ASSERT_EQ(store.waypoints.size(), 1);
    const WayPoint &p = *store.waypoints.at(0);
    EXPECT_EQ(p.name(), "ADDPOINT");
    EXPECT_EQ(p.latitude(), "-1");
    EXPECT_EQ(p.sync(), "true");
    EXPECT_FALSE(store.needSync());

    store.load(); // appends, as callers load only an empty list
    EXPECT_EQ(names(), (QStringList{"ADDPOINT", "ADDPOINT"}));
}

TEST_F(WayPointsStore, AddSavesAndRefusesTakenNames)
{
    store.load();
    QSignalSpy inserted(&store.waypoints, &QAbstractItemModel::rowsInserted);
    // XML parsing turns a raw carriage return into a line feed, so the note holds a CR LF pair and
    // a lone CR beside the markup characters; the reload below expects it back unchanged.
    store.addWayPoint(point("Elba", "a & <b>\r\nc\r"));
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_TRUE(store.needSync());
    const QString afterFirst = *stored();

    store.addWayPoint(point("Elba"));
    store.addWayPoint(point("ADDPOINT"));
    EXPECT_EQ(store.waypoints.size(), 2);
    EXPECT_EQ(*stored(), afterFirst);
    // The placeholder lives only in the list and load() puts it first, which is why Elba sits at
    // index 1 before and after the reload.
    EXPECT_FALSE(afterFirst.contains("ADDPOINT"));
    EXPECT_EQ(store.findItem(WayPoint("Elba")), 1);
    EXPECT_EQ(store.findItem(WayPoint("nowhere")), -1);

    store.removeWayPointAll();
    store.load();
    ASSERT_EQ(store.waypoints.size(), 2);
    EXPECT_EQ(store.waypoints.at(1)->note(), "a & <b>\r\nc\r");
    EXPECT_EQ(store.waypoints.at(1)->longitude(), "-11.25");
}

TEST_F(WayPointsStore, UpdateAndRemoveActOnTheHeldRecord)
{
    // A downloaded set may hold two points of one name.
    takeDownloaded("<root><waypoint><name>A</name><note>first</note></waypoint>"
                   "<waypoint><name>A</name><note>second</note></waypoint>"
                   "<waypoint><name>B</name></waypoint></root>");
    ASSERT_EQ(names(), (QStringList{"ADDPOINT", "A", "A", "B"}));
    WayPointPtr second = store.waypoints.at(2);

    second->setNote("edited");
    // Matched by object, not by name: of A (first), A (second), B, the held second entry is taken
    // out and put at the end, giving A (first), B, A (second).
    store.updateWayPoint(second, "A");
    EXPECT_EQ(names(), (QStringList{"ADDPOINT", "A", "B", "A"}));
    EXPECT_EQ(store.waypoints.at(1)->note(), "first");
    EXPECT_EQ(store.waypoints.at(3).get(), second.get());
    EXPECT_TRUE(stored()->endsWith("<name>A</name>\n    <latitude></latitude>\n    <longitude></longitude>\n"
                                   "    <note>edited</note>\n    <sync></sync>\n  </waypoint>\n</root>\n"))
        << stored()->toStdString();

    // The same object now stands at index 3; a search by name would remove index 1 and lose the
    // first note.
    store.removeWayPointObject(*second);
    EXPECT_EQ(names(), (QStringList{"ADDPOINT", "A", "B"}));
    EXPECT_EQ(store.waypoints.at(1)->note(), "first");

    // Callers with only a name or a copy act on the first entry of that name.
    store.updateWayPoint(point("C"), "B");
    EXPECT_EQ(names(), (QStringList{"ADDPOINT", "A", "C"}));
    store.removeWayPointObject(WayPoint("A"));
    store.removeWayPointObject(WayPoint("missing"));
    store.updateWayPoint(point("D"), "missing");
    EXPECT_EQ(names(), (QStringList{"ADDPOINT", "C"}));
}

TEST_F(WayPointsStore, SyncTextMarksOnlyTheStoredDocument)
{
    store.load();
    store.addWayPoint(point("P1"));
    store.addWayPoint(point("P2", "", "true"));
    const QString upload = store.getXMLSYNC();
    EXPECT_TRUE(upload.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n"));
    // After the declaration line the upload is the stored text itself, with P1 now marked "true"
    // there. The list keeps P1 at "false", so needSync() still reports work.
    EXPECT_EQ(upload.mid(upload.indexOf('\n') + 1), *stored());
    EXPECT_EQ(stored()->count("<sync>true</sync>"), 2);
    EXPECT_EQ(store.waypoints.at(1)->sync(), "false");
    EXPECT_TRUE(store.needSync());
}

TEST_F(WayPointsStore, DownloadedDocumentReplacesTheSet)
{
    store.load();
    store.addWayPoint(point("Old"));
    QSignalSpy reset(&store.waypoints, &QAbstractItemModel::modelReset);
    const QString text = "<root>\n  <waypoint>\n    <name>X</name>\n    <sync>true</sync>\n  </waypoint>\n"
                         "  <waypoint>\n    <name>Y</name>\n    <sync>false</sync>\n  </waypoint>\n</root>\n";
    takeDownloaded(text);
    EXPECT_GE(reset.count(), 1);
    EXPECT_EQ(names(), (QStringList{"ADDPOINT", "X", "Y"}));
    EXPECT_EQ(store.waypoints.at(2)->sync(), "false");
    EXPECT_EQ(*stored(), text);
}

TEST_F(WayPointsStore, DamagedDocumentIsKeptAsideAndLoadGoesOn)
{
    SQLParams::getInstance().addParams("<root><waypoint>", WayPointsOBJ::documentName);
    store.load();
    EXPECT_EQ(names(), (QStringList{"ADDPOINT"}));
    EXPECT_EQ(SQLParams::getInstance().loadParams("waypointsXML.xml.unreadable"), QString("<root><waypoint>"));
}

TEST_F(WayPointsStore, HandingTheStoreItsOwnDocumentKeepsIt)
{
    store.load();
    store.addWayPoint(std::make_shared<WayPoint>("Kept", "42.1", "11.9", "", "false"));
    const QString before = XMLSaveAbstract::documentText(store.myXML);
    ASSERT_TRUE(before.contains("Kept"));
    // Source and target are one document here, so clearing the target before copying would leave
    // nothing to copy.
    store.setXml(store.myXML);
    EXPECT_EQ(XMLSaveAbstract::documentText(store.myXML), before);
}
