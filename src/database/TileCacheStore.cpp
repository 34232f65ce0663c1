/*
 * Keeps tile pictures in one database table, with the SQL text built once per store and run with
 * bound values. The constructors that open a file first delegate to the one that sets the key, the
 * table name and the statements, so the schema callbacks find these filled. A lookup also checks
 * the stored bytes and deletes a row that fails, so reading can write. forMapType leads from a map
 * type code to the shared store of that type.
 */
#include "database/TileCacheStore.h"

#include <QDateTime>

#include "database/DatabaseKey.h"
#include "database/FileSchema.h"
#include "database/MainDatabaseRecovery.h"
#include "database/SQLMaps.h"
#include "database/SQLMapsEuro.h"
#include "database/SQLMapsMediterraneo.h"
#include "database/SQLMapsNOAA.h"
#include "database/SQLMapsNewZealand.h"
#include "database/SQLMapsOcean.h"
#include "database/SQLMapsOpenSea.h"
#include "database/SQLMapsWorld.h"
#include "database/TilePicture.h"
#include "model/TileKey.h"
#include "utility/NumberText.h"

std::function<qint64()> TileCacheStore::clock = [] { return QDateTime::currentMSecsSinceEpoch(); };

TileCacheStore::TileCacheStore(const char *table)
    : TileCacheStore(table, DatabaseKey::rawKeyHex())
{
    dbConn.open(MainDatabaseRecovery::checkedPath(), [this] { FileSchema::createMain(dbConn); });
}

TileCacheStore::TileCacheStore(const char *table, const QString &path, QByteArray rawKeyHex)
    : TileCacheStore(table, std::move(rawKeyHex))
{
    dbConn.open(path, [this] { FileSchema::createTileCache(dbConn, m_table.toLatin1()); });
}

TileCacheStore::TileCacheStore(const char *table, QByteArray rawKeyHex)
    : dbConn(std::move(rawKeyHex))
    , m_table(QString::fromLatin1(table))
{
    const QByteArray t(table);
    m_insertRows = "INSERT OR REPLACE INTO " + t;
    // No column names are given, so the values must keep the table's column order: time, bytes,
    // key.
    m_insert = m_insertRows + " VALUES(:TIME , :BLOB,  :CID)";
    m_select = "SELECT FILE FROM " + t + " WHERE CID = :CID";
    m_deleteKey = "DELETE FROM " + t + " WHERE CID = :CID";
    m_delete = "DELETE FROM " + t;
}

void TileCacheStore::addMaps(const QByteArray &bytes, const QString &key)
{
    dbConn.write(m_insert.constData(),
                 {{":TIME", NumberText::toText(double(clock()))}, {":BLOB", bytes}, {":CID", key}});
}

void TileCacheStore::addMapsBatch(const TileWrites &tiles)
{
    QVariantList rows;
    // Three values per tile, in the order m_insert uses and matching the 3 passed to insertRows;
    // two tiles give six entries.
    rows.reserve(tiles.size() * 3);
    for (const TileWrite &tile : tiles)
        rows << NumberText::toText(double(clock())) << tile.bytes << tile.key;
    dbConn.transaction([&] { dbConn.insertRows(m_insertRows, 3, rows); });
}

std::optional<QByteArray> TileCacheStore::loadMaps(const QString &key)
{
    const auto value = dbConn.readFirst(m_select.constData(), {{":CID", key}});
    if (!value)
        return std::nullopt;
    if (!TilePicture::decodes(value->toByteArray())) {
        // A miss, so the tile is fetched and stored anew.
        dbConn.write(m_deleteKey.constData(), {{":CID", key}});
        return std::nullopt;
    }
    return value->toByteArray();
}

void TileCacheStore::deleteAll()
{
    // The rows go first, since compacting can give back only space that is already free.
    clear();
    compact();
}

void TileCacheStore::clear()
{
    dbConn.write(m_delete.constData());
}

void TileCacheStore::compact()
{
    dbConn.compact();
}

QString TileCacheStore::keyFor(double level, double row, double col) const
{
    return TileKey::make(level, row, col);
}

TileCacheStore *TileCacheStore::forMapType(double typeMap)
{
    // No int equals 2.5 or NaN, so both become -1 and get no store, while 2.0 passes as 2. Callers
    // must expect a null pointer for such codes and for whole numbers without a case here.
    switch (NumberText::toInt(typeMap) == typeMap ? NumberText::toInt(typeMap) : -1) {
    case 0:
        return &SQLMapsOcean::getInstance();
    case 1:
        return &SQLMaps::getInstance();
    case 2:
        return &SQLMapsNOAA::getInstance();
    case 5:
        return &SQLMapsWorld::getInstance();
    case 8:
        return &SQLMapsOpenSea::getInstance();
    case 20:
        return &SQLMapsEuro::getInstance();
    case 22:
        return &SQLMapsNewZealand::getInstance();
    case 24:
        return &SQLMapsMediterraneo::getInstance();
    default:
        return nullptr;
    }
}
