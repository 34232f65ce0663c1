#include <gtest/gtest.h>

#include "database/DatabaseKey.h"
#include "database/DbConnection.h"
#include "database/FileSchema.h"
#include "database/SQLMaps.h"
#include "database/SQLMapsEuro.h"
#include "database/SQLMapsMediterraneo.h"
#include "database/SQLMapsNOAA.h"
#include "database/SQLMapsNewZealand.h"
#include "database/SQLMapsOcean.h"
#include "database/SQLMapsOpenSea.h"
#include "database/SQLMapsWorld.h"
#include "database/SQLParams.h"
#include "platform/device/StoragePaths.h"

// With incremental auto-vacuum a table made after the documents would move
// their pages to the end of the file, where a file cut short loses them
// first: a new main file gets every table with its first store, and the
// caches used later make none.
TEST(FileSchema, ANewMainFileHoldsEveryTableBeforeItsFirstDocument)
{
    SQLParams::getInstance().addParams(QStringLiteral("<root/>"), QStringLiteral("setting.xml"));
    DbConnection probe(DatabaseKey::rawKeyHex());
    probe.open(StoragePaths::appStorageFile(QStringLiteral("repos.txt")), [] {});
    const auto tables = [&probe] {
        return probe.readFirst("SELECT group_concat(name || ':' || rootpage) FROM sqlite_master").value_or(QVariant());
    };
    const QVariant before = tables();
    const TileCacheStore *stores[]
        = {&SQLMaps::getInstance(),        &SQLMapsEuro::getInstance(),       &SQLMapsMediterraneo::getInstance(),
           &SQLMapsNOAA::getInstance(),    &SQLMapsNewZealand::getInstance(), &SQLMapsOcean::getInstance(),
           &SQLMapsOpenSea::getInstance(), &SQLMapsWorld::getInstance()};
    for (const TileCacheStore *store : stores) {
        EXPECT_TRUE(FileSchema::tileCacheTables().contains(store->tableName().toLatin1()))
            << store->tableName().toStdString();
        EXPECT_TRUE(before.toString().contains(store->tableName() + QLatin1Char(':')))
            << store->tableName().toStdString();
    }
    EXPECT_EQ(tables(), before) << "no table made, no root moved";
}
