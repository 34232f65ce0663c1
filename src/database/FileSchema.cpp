/*
 * Creates the tables of the main and the offline database file through the connection it is given.
 * Both kinds of file start with the document table and differ in their tile tables. Each statement
 * says IF NOT EXISTS, so running it again on a filled file keeps the tables and rows already
 * there.
 */
#include "database/FileSchema.h"

#include "database/DbConnection.h"

void FileSchema::createMain(DbConnection &conn)
{
    createParams(conn);
    for (const QByteArray &table : tileCacheTables())
        createTileCache(conn, table);
}

void FileSchema::createOffline(DbConnection &conn)
{
    createParams(conn);
    createOfflineTiles(conn);
}

void FileSchema::createParams(DbConnection &conn)
{
    conn.write("CREATE TABLE IF NOT EXISTS PARAMS (  FILE TEXT NOT NULL,  CID TEXT PRIMARY KEY  ) ");
    conn.write("CREATE INDEX IF NOT EXISTS INDEXPARAMS1 ON PARAMS (CID);");
}

void FileSchema::createTileCache(DbConnection &conn, const QByteArray &table)
{
    // A table name cannot be a bound parameter, so it is joined into the SQL and must be a plain
    // identifier.
    conn.write(QByteArray("CREATE TABLE IF NOT EXISTS " + table
                          + " ( TIME TEXT,  FILE BLOB NOT NULL,  CID TEXT PRIMARY KEY   )")
                   .constData());
    // An index name of each table's own: the trim orders by TIME.
    conn.write(QByteArray("CREATE INDEX IF NOT EXISTS INDEX" + table + "TIME ON " + table + " (TIME);").constData());
}

void FileSchema::createOfflineTiles(DbConnection &conn)
{
    // MAPS has two columns here but three in the main file, where TIME comes first, so an insert
    // without column names fits only one of them.
    conn.write("CREATE TABLE IF NOT EXISTS MAPS (FILE BLOB NOT NULL,  CID TEXT PRIMARY KEY )");
}

const QList<QByteArray> &FileSchema::tileCacheTables()
{
    static const QList<QByteArray> tables{"MAPS",        "SQLMAPSEURO",       "SQLMAPSMEDITERRANEO",
                                          "SQLMAPSNOAA", "SQLMAPSNEWZEALAND", "MAPSOCEAN",
                                          "OPENSEAMAP",  "MAPSWORLD"};
    return tables;
}
