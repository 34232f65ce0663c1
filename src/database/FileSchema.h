#pragma once

#include <QByteArray>
#include <QList>

class DbConnection;

// The tables of each database file, all made as soon as the file is new.
// With incremental auto-vacuum a table made later takes its root page at
// the front of the file and moves the page that stood there to the end: the
// documents written before it would move to where a file cut short loses
// them first.
class FileSchema
{
public:
    // "repos.txt": the document table and the eight tile caches.
    static void createMain(DbConnection &conn);
    // The offline file: the document table and the downloaded tiles.
    static void createOffline(DbConnection &conn);

    static void createParams(DbConnection &conn);
    static void createTileCache(DbConnection &conn, const QByteArray &table);
    static void createOfflineTiles(DbConnection &conn);

    // The tile caches of "repos.txt", by table name.
    static const QList<QByteArray> &tileCacheTables();
};
