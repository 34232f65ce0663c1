#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "WalCheckpointer.h"

struct sqlite3;
struct sqlite3_stmt;

// The stand-in's own data: one SQLite file, its schema made at open. Every
// statement is prepared with bound parameters; no value ever becomes SQL.
class ServerDatabase
{
public:
    struct Result {
        QStringList columns;
        QList<QVariantList> rows;
    };

    ServerDatabase() = default;
    ~ServerDatabase();
    ServerDatabase(const ServerDatabase &) = delete;
    ServerDatabase &operator=(const ServerDatabase &) = delete;

    // Opens (or creates) the file; raises std::runtime_error when it cannot.
    void open(const QString &path);

    Result query(const char *sql, const QVariantList &params = {});
    // The first column of the first row, or a null QVariant.
    QVariant scalar(const char *sql, const QVariantList &params = {});
    // Runs a statement; returns the rows it changed.
    int run(const char *sql, const QVariantList &params = {});
    qint64 lastInsertId() const;

private:
    void exec(const char *sql);
    void createSchema();
    void seedHarbours();
    sqlite3_stmt *prepared(const char *sql);

    static constexpr qsizetype kMaxStatements = 256;
    sqlite3 *m_db = nullptr;
    QHash<QByteArray, sqlite3_stmt *> m_statements;
    WalCheckpointer m_checkpointer;
};
