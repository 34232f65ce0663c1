#include "database/SQLMapsOffLine.h"

#include "database/DatabaseKey.h"
#include "database/FileSchema.h"
#include "database/OfflineDatabasePath.h"
#include "database/TilePicture.h"

SQLMapsOffLine::SQLMapsOffLine()
    : dbConn(DatabaseKey::rawKeyHex())
{
    reset();
}

void SQLMapsOffLine::reset()
{
    dbConn.open(OfflineDatabasePath::current(), [this] { createDataBase(); });
}

void SQLMapsOffLine::createDataBase()
{
    FileSchema::createOffline(dbConn);
    // An area download commits a batch every few milliseconds: emptying the
    // journal instead of deleting it spares a file made and removed, with
    // the folder's sync, on each; the file's format stays the same.
    dbConn.write("PRAGMA journal_mode = TRUNCATE;");
}

void SQLMapsOffLine::addMaps(const QByteArray &bytes, const QString &key)
{
    dbConn.write("INSERT OR REPLACE INTO MAPS VALUES(:BLOB,  :CID)", {{":BLOB", bytes}, {":CID", key}});
}

void SQLMapsOffLine::addMapsBatch(const TileWrites &tiles)
{
    QVariantList rows;
    rows.reserve(tiles.size() * 2);
    for (const TileWrite &tile : tiles)
        rows << tile.bytes << tile.key;
    dbConn.transaction([&] { dbConn.insertRows("INSERT OR REPLACE INTO MAPS", 2, rows); });
}

std::optional<QByteArray> SQLMapsOffLine::loadMaps(const QString &key)
{
    const auto value = dbConn.readFirst("SELECT FILE FROM MAPS WHERE CID = :CID", {{":CID", key}});
    if (!value)
        return std::nullopt;
    if (!TilePicture::decodes(value->toByteArray())) {
        dbConn.write("DELETE FROM MAPS WHERE CID = :CID", {{":CID", key}});
        return std::nullopt;
    }
    return value->toByteArray();
}

bool SQLMapsOffLine::mapExist()
{
    return dbConn.readFirst("SELECT FILE FROM MAPS LIMIT 1").has_value();
}

void SQLMapsOffLine::deleteAll()
{
    dbConn.write("DELETE FROM MAPS");
    dbConn.compact();
}
