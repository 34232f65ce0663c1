#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "database/DatabaseError.h"
#include "database/DbConnection.h"
#include "database/SQLMapsOffLine.h"
#include "database/SQLMapsWorld.h"
#include "database/SQLParams.h"
#include "platform/device/StoragePaths.h"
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
TEST(DatabaseOpenFailure, WrongKeyFailsEachUseUntilTheFileOpens)
{
    const QString path = StoragePaths::appStorageFile("repos.txt");
    {
        DbConnection other(QByteArray(64, 'a'));
        other.open(path, [&other] { other.write("CREATE TABLE T (X)"); });
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            SQLParams::getInstance();
            FAIL() << "opened with the wrong key";
        } catch (const DatabaseError &e) {
            EXPECT_NE(std::string(e.what()).find("not a database"), std::string::npos) << e.what();
        }
        EXPECT_FALSE(SQLParams::hasInstance());
    }
    EXPECT_THROW(SQLMapsWorld::getInstance(), DatabaseError);

    // A failed save is logged, by name and without the document's text.
    SettingObj &s = SettingObj::getInstance();
    s.setLingua("secret-text");
    auto previous = qInstallMessageHandler(collect);
    s.saveSetting();
    qInstallMessageHandler(previous);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains("setting.xml"));
    EXPECT_FALSE(warnings[0].contains("secret-text"));

    ASSERT_TRUE(QFile::remove(path));
    SQLParams::getInstance().addParams("<root/>", "x.xml");
    EXPECT_EQ(SQLParams::getInstance().loadParams("x.xml"), QString("<root/>"));
    EXPECT_FALSE(SQLMapsWorld::getInstance().loadMaps("l0r0c0").has_value());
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
    for (const QString &folder : {plain.path(), damaged.path()}) {
        s.setPathOfflineMap(folder);
        EXPECT_THROW(SQLMapsOffLine::getInstance(), DatabaseError) << folder.toStdString();
    }
    s.setPathOfflineMap({});
    SQLMapsOffLine &off = SQLMapsOffLine::getInstance();
    EXPECT_FALSE(off.mapExist());

    s.setPathOfflineMap(damaged.path());
    EXPECT_THROW(off.reset(), DatabaseError);
    EXPECT_THROW(off.mapExist(), DatabaseError);
    s.setPathOfflineMap({});
    off.reset();
    EXPECT_FALSE(off.mapExist());
}
