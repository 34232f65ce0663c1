#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "database/DatabaseKey.h"
#include "database/DbConnection.h"
#include "database/SQLParams.h"
#include "database/StorageProblems.h"
#include "platform/device/StoragePaths.h"
#include "utility/WayPointsOBJ.h"

// The main file cannot be opened at all (its name is taken by a folder):
// the waypoint list still has its add row, and once the file is there again
// the first save keeps what it holds aside before writing the list.
TEST(FailedLoad, ThePlaceholderStaysAndTheUnreadDocumentIsKeptBeforeTheNextSave)
{
    const QString path = StoragePaths::appStorageFile("repos.txt");
    ASSERT_TRUE(QDir().mkpath(path));
    WayPointsOBJ &store = WayPointsOBJ::getInstance();
    EXPECT_ANY_THROW(store.load());
    ASSERT_EQ(store.waypoints.size(), 1);
    EXPECT_EQ(store.waypoints.at(0)->name(), "ADDPOINT");
    EXPECT_EQ(store.findItemUpdate("ADDPOINT"), 0);

    ASSERT_TRUE(QDir(path).removeRecursively());
    const QString unread = "<root>\n  <waypoint>\n    <name>Unread</name>\n  </waypoint>\n</root>\n";
    {
        DbConnection file(DatabaseKey::rawKeyHex());
        file.open(path, [&file] { file.write("CREATE TABLE PARAMS (FILE TEXT NOT NULL, CID TEXT PRIMARY KEY)"); });
        file.write("INSERT INTO PARAMS VALUES(:FILE, :CID)", {{":FILE", unread}, {":CID", WayPointsOBJ::documentName}});
    }
    store.addWayPoint(std::make_shared<WayPoint>("New", "1", "2", "", "false"));
    EXPECT_EQ(SQLParams::getInstance().loadParams("waypointsXML.xml.unreadable"), unread);
    EXPECT_TRUE(SQLParams::getInstance().loadParams(WayPointsOBJ::documentName)->contains("New"));
    EXPECT_EQ(StorageProblems::getInstance().reported(), QStringList{"STORAGE_DOCUMENT_ASIDE"});
}
