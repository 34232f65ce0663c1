/*
 * Puts files that the stores cannot open where they look for them and checks how the failure
 * shows. The first test works on the main file, which is set aside and replaced; the second works
 * on the offline file, where opening throws until the setting names a usable folder. The stores
 * are singletons over one shared storage folder, so the order of calls matters.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "database/DatabaseError.h"
#include "database/DbConnection.h"
#include "database/SQLMapsOffLine.h"
#include "database/SQLMapsWorld.h"
#include "database/SQLParams.h"
#include "database/StorageProblems.h"
#include "platform/device/StoragePaths.h"
#include "utility/FileSizeLimit.h"
#include "utility/SettingObj.h"

namespace {
QStringList warnings;
void collect(QtMsgType type, const QMessageLogContext &, const QString &msg)
{
    if (type == QtWarningMsg)
        warnings.append(msg);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}
}

// Must run before anything opens "repos.txt" in this process.
TEST(DatabaseOpenFailure, WrongKeyFileIsKeptAsideAndAFreshOneOpens)
{
    const QString path = StoragePaths::appStorageFile("repos.txt");
    {
        // A valid database under a key of 64 letters a, which the stores' own key cannot decrypt.
        // The block closes it before its bytes are read.
        DbConnection other(QByteArray(64, 'a'));
        other.open(path, [&other] { other.write("CREATE TABLE T (X)"); });
    }
    QFile original(path);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    original.close();

    // This first use of a store opens the file, so the swap happens here. SQLMapsWorld then reads
    // the same repos.txt, and a single file set aside shows that it did not repeat the swap.
    SQLParams::getInstance().addParams("<root/>", "x.xml");
    EXPECT_EQ(SQLParams::getInstance().loadParams("x.xml"), QString("<root/>"));
    EXPECT_FALSE(SQLMapsWorld::getInstance().loadMaps("l0r0c0").has_value());
    const QStringList aside = QDir(StoragePaths::appStorageDir()).entryList({"repos.txt.damaged-*"});
    ASSERT_EQ(aside.size(), 1);
    QFile kept(QDir(StoragePaths::appStorageDir()).filePath(aside[0]));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), before);
    EXPECT_EQ(StorageProblems::getInstance().reported(), QStringList{"STORAGE_UNREADABLE"});

    // A failed save is logged, by name and without the document's text.
    SettingObj &s = SettingObj::getInstance();
    s.setLingua("secret-text");
    auto previous = qInstallMessageHandler(collect);
    {
        FileSizeLimit full(0);
        s.saveSetting();
    }
    qInstallMessageHandler(previous);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains("setting.xml"));
    EXPECT_FALSE(warnings[0].contains("secret-text"));
}

TEST(DatabaseOpenFailure, PlainOrDamagedOfflineFileFailsThenResetRecovers)
{
    QTemporaryDir plain, damaged;
    {
        DbConnection unencrypted{QByteArray()};
        unencrypted.open(plain.filePath("repos2.txt"), [&] { unencrypted.write("CREATE TABLE T (X)"); });
    }
    writeFile(damaged.filePath("repos2.txt"), QByteArray(4096, '\x5a'));

    SettingObj &s = SettingObj::getInstance();
    // The empty path later succeeds, so a getInstance() that throws must leave no half-made
    // instance behind.
    for (const QString &folder : {plain.path(), damaged.path()}) {
        s.setPathOfflineMap(folder);
        EXPECT_THROW(SQLMapsOffLine::getInstance(), DatabaseError) << folder.toStdString();
    }
    s.setPathOfflineMap({});
    SQLMapsOffLine &off = SQLMapsOffLine::getInstance();
    EXPECT_FALSE(off.mapExist());

    s.setPathOfflineMap(damaged.path());
    // A failed reset() leaves the store failing too: mapExist() throws until a reset() with a
    // usable path.
    EXPECT_THROW(off.reset(), DatabaseError);
    EXPECT_THROW(off.mapExist(), DatabaseError);
    s.setPathOfflineMap({});
    off.reset();
    EXPECT_FALSE(off.mapExist());
}
