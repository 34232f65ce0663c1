#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "database/DatabaseError.h"
#include "database/OfflineDatabasePath.h"
#include "database/SQLMapsOffLine.h"
#include "database/SQLParamsMapOffline.h"
#include "platform/device/StoragePaths.h"
#include "utility/SettingObj.h"

// A card that is not mounted: its folder is not made, so the offline store
// fails instead of showing an empty store on the mount point.
TEST(OfflineFolder, AMissingAbsoluteFolderIsAnErrorAndARelativeOneIsMade)
{
    QTemporaryDir card;
    const QString unmounted = card.filePath("sdcard/charts");
    SettingObj &s = SettingObj::getInstance();
    s.setPathOfflineMap(unmounted);
    EXPECT_EQ(OfflineDatabasePath::current(), unmounted + "/repos2.txt");
    EXPECT_THROW(SQLMapsOffLine::getInstance(), DatabaseError);
    EXPECT_THROW(SQLParamsMapOffline::getInstance(), DatabaseError);
    EXPECT_FALSE(QDir(card.filePath("sdcard")).exists());

    // Mounted again: the same setting works.
    ASSERT_TRUE(QDir().mkpath(unmounted));
    EXPECT_FALSE(SQLMapsOffLine::getInstance().mapExist());
    EXPECT_TRUE(QFile::exists(unmounted + "/repos2.txt"));

    s.setPathOfflineMap("charts/below");
    SQLMapsOffLine::getInstance().reset();
    EXPECT_TRUE(QFile::exists(QDir(StoragePaths::documentsDir()).filePath("charts/below/repos2.txt")));
    s.setPathOfflineMap({});
}
