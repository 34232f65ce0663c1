#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

#include "database/DbConnection.h"
#include "database/TileWrite.h"

// One tile-cache table of "repos.txt": tile bytes by key, with the time of
// their latest write so cache upkeep can trim the oldest.
class TileCacheStore
{
public:
    virtual ~TileCacheStore() = default;

    void addMaps(const QByteArray &bytes, const QString &key);
    // Stores every tile of the batch in one transaction: all or none.
    void addMapsBatch(const TileWrites &tiles);
    // No value when the key was never stored, or when its bytes make no
    // picture: such a row is deleted.
    std::optional<QByteArray> loadMaps(const QString &key);
    // Deletes every tile, then compacts the file.
    void deleteAll();
    // Deletes every tile and leaves the compaction to the caller.
    void clear();
    // Gives the space of deleted tiles back to the file system.
    void compact();

    // The key under which this table keeps the tile.
    virtual QString keyFor(double level, double row, double col) const;
    QString tableName() const { return m_table; }

    // The cache store of a map type code, or none for types never cached.
    static TileCacheStore *forMapType(double typeMap);

    // Milliseconds since the epoch for TIME; replaceable by tests.
    static std::function<qint64()> clock;

protected:
    // A table of "repos.txt" in app storage, encrypted with the app's key.
    explicit TileCacheStore(const char *table);
    // The same table in another file with another key (empty: unencrypted).
    TileCacheStore(const char *table, const QString &path, QByteArray rawKeyHex);

    DbConnection dbConn;

private:
    // The statements of the table, no file opened yet.
    TileCacheStore(const char *table, QByteArray rawKeyHex);

    QString m_table;
    QByteArray m_insertRows;
    QByteArray m_insert;
    QByteArray m_select;
    QByteArray m_deleteKey;
    QByteArray m_delete;
};
