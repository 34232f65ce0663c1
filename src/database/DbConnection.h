#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

// The two connections every store keeps to its file: a writer (create mode)
// for changes and a reader (read-only) for queries. Statements take named
// parameters and are prepared once per connection. Every failure throws
// DatabaseError with the engine's message.
class DbConnection
{
public:
    struct Param {
        const char *name; // with its colon, e.g. ":CID"
        QVariant value; // QByteArray binds as a blob, QString as text
    };
    using Params = std::initializer_list<Param>;

    // An empty key opens the file unencrypted.
    explicit DbConnection(QByteArray rawKeyHex);
    ~DbConnection();
    DbConnection(const DbConnection &) = delete;
    DbConnection &operator=(const DbConnection &) = delete;

    // Closes what is open, opens the writer, runs createTables on it and only
    // then opens the reader, so the reader never meets a file without tables.
    // Engine errors while opening are swallowed: the connection stays closed
    // and the next statement reports it. Errors of createTables propagate.
    void open(const QString &path, const std::function<void()> &createTables);
    void close();
    QString path() const { return m_path; }

    // The number of rows the statement changed.
    int write(const char *sql, Params params = {});
    // Inserts rows of `columns` values each, `values` row after row: `head`
    // is the statement up to its VALUES, the rows go in as few statements
    // as bounded texts allow. Call it inside a transaction to make the rows
    // all or none.
    void insertRows(const QByteArray &head, int columns, const QVariantList &values);
    // Runs fn inside one transaction on the writer: committed when fn
    // returns, rolled back when fn or the commit throws, and the error
    // rethrown. A call inside fn nests as a savepoint.
    void transaction(const std::function<void()> &fn);
    // The first column of the first row; no value when there is no row.
    std::optional<QVariant> readFirst(const char *sql, Params params = {});
    // Gives the space of deleted rows back to the file system, in one go.
    void compact();
    // Gives back at most `pages` free pages; true while free pages remain.
    // A file made without incremental vacuum is compacted whole instead.
    bool compactStep(int pages);
    // Pages of deleted rows not yet given back.
    qint64 freePages();
    // Compactions run in this process, whole or stepped to their end.
    static int compactions();

private:
    struct Handle {
        sqlite3 *db = nullptr;
        QHash<QByteArray, sqlite3_stmt *> statements;
    };

    void openHandle(Handle &h, int flags);
    static void closeHandle(Handle &h);
    static sqlite3_stmt *statement(Handle &h, const char *sql);
    static sqlite3_stmt *prepare(Handle &h, const char *sql, Params params);
    static void bind(Handle &h, sqlite3_stmt *stmt, int index, const QVariant &value);
    void step(sqlite3_stmt *stmt);
    void exec(const char *sql);
    bool incrementalVacuum();

    QByteArray m_key;
    QString m_path;
    Handle m_writer;
    Handle m_reader;
    int m_transactionDepth = 0;
};
