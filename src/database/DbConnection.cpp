#include "database/DbConnection.h"

#include <sqlite3.h>

#include "database/DatabaseError.h"
#include "database/WriteGathering.h"

namespace {
// Leaves a cached statement ready for its next use, also when a step throws,
// so no connection keeps a read lock that would block another's write.
struct StatementReset {
    sqlite3_stmt *stmt;
    ~StatementReset()
    {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

int compactionCount = 0;

[[noreturn]] void fail(sqlite3 *db)
{
    throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)));
}
}

DbConnection::DbConnection(QByteArray rawKeyHex)
    : m_key(std::move(rawKeyHex))
{
}

DbConnection::~DbConnection()
{
    close();
}

void DbConnection::open(const QString &path, const std::function<void()> &createTables)
{
    close();
    m_path = path;
    openHandle(m_writer, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (m_writer.db) {
        // The files are encrypted, so freed pages hold nothing readable, and
        // overwriting them would make deletes several times slower.
        sqlite3_exec(m_writer.db, "PRAGMA secure_delete = OFF;", nullptr, nullptr, nullptr);
        // Compaction in small steps instead of a VACUUM that rewrites the
        // whole file. Takes effect only before the first table; a file made
        // without it keeps its whole-file compaction.
        sqlite3_exec(m_writer.db, "PRAGMA auto_vacuum = INCREMENTAL;", nullptr, nullptr, nullptr);
    }
    createTables();
    openHandle(m_reader, SQLITE_OPEN_READONLY);
}

void DbConnection::openHandle(Handle &h, int flags)
{
    sqlite3 *db = nullptr;
    const char *vfs = (flags & SQLITE_OPEN_READWRITE) ? WriteGathering::vfsName() : nullptr;
    if (sqlite3_open_v2(m_path.toUtf8().constData(), &db, flags, vfs) != SQLITE_OK) {
        sqlite3_close(db);
        return;
    }
    if (!m_key.isEmpty()) {
        const QByteArray pragma = "PRAGMA key = \"x'" + m_key + "'\";";
        sqlite3_exec(db, pragma.constData(), nullptr, nullptr, nullptr);
        sqlite3_exec(db, "PRAGMA cipher_page_size = 1024;", nullptr, nullptr, nullptr);
    } else {
        sqlite3_exec(db, "PRAGMA page_size = 1024;", nullptr, nullptr, nullptr);
    }
    h.db = db;
}

void DbConnection::closeHandle(Handle &h)
{
    for (sqlite3_stmt *stmt : std::as_const(h.statements))
        sqlite3_finalize(stmt);
    h.statements.clear();
    if (h.db)
        sqlite3_close(h.db);
    h.db = nullptr;
}

void DbConnection::close()
{
    m_transactionDepth = 0;
    closeHandle(m_reader);
    closeHandle(m_writer);
}

sqlite3_stmt *DbConnection::statement(Handle &h, const char *sql)
{
    if (!h.db)
        throw DatabaseError(QStringLiteral("database is not open"));
    const QByteArray key = QByteArray::fromRawData(sql, qsizetype(qstrlen(sql)));
    sqlite3_stmt *stmt = h.statements.value(key);
    if (!stmt) {
        if (sqlite3_prepare_v2(h.db, sql, -1, &stmt, nullptr) != SQLITE_OK)
            fail(h.db);
        h.statements.insert(QByteArray(sql), stmt);
    }
    return stmt;
}

sqlite3_stmt *DbConnection::prepare(Handle &h, const char *sql, Params params)
{
    sqlite3_stmt *stmt = statement(h, sql);
    for (const Param &p : params) {
        const int index = sqlite3_bind_parameter_index(stmt, p.name);
        if (index == 0)
            throw DatabaseError(QStringLiteral("no parameter %1").arg(QLatin1String(p.name)));
        bind(h, stmt, index, p.value);
    }
    return stmt;
}

void DbConnection::bind(Handle &h, sqlite3_stmt *stmt, int index, const QVariant &value)
{
    int rc;
    if (value.isNull()) {
        rc = sqlite3_bind_null(stmt, index);
    } else if (value.typeId() == QMetaType::QByteArray) {
        // The caller's value outlives the step and the reset that clears the
        // binding, so the engine reads the bytes in place.
        const QByteArray &bytes = *static_cast<const QByteArray *>(value.constData());
        rc = sqlite3_bind_blob64(stmt, index, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_STATIC);
    } else if (value.typeId() == QMetaType::Double) {
        rc = sqlite3_bind_double(stmt, index, value.toDouble());
    } else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong) {
        rc = sqlite3_bind_int64(stmt, index, value.toLongLong());
    } else {
        const QByteArray text = value.toString().toUtf8();
        rc = sqlite3_bind_text64(stmt, index, text.constData(), sqlite3_uint64(text.size()), SQLITE_TRANSIENT,
                                 SQLITE_UTF8);
    }
    if (rc != SQLITE_OK) {
        sqlite3_clear_bindings(stmt);
        fail(h.db);
    }
}

void DbConnection::step(sqlite3_stmt *stmt)
{
    StatementReset reset{stmt};
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        fail(m_writer.db);
}

int DbConnection::write(const char *sql, Params params)
{
    step(prepare(m_writer, sql, params));
    return sqlite3_changes(m_writer.db);
}

void DbConnection::insertRows(const QByteArray &head, int columns, const QVariantList &values)
{
    // Inside a transaction every statement keeps a journal of the pages it
    // changes, and the cipher encrypts each of them: one statement per tile
    // would cost about as much again as the tile itself. Statements of 64,
    // 32, ..., 1 rows keep the number of texts per table small.
    constexpr int maxRows = 64;
    const QByteArray tuple = "(?" + QByteArray(",?").repeated(columns - 1) + ")";
    const qsizetype rows = values.size() / columns;
    qsizetype row = 0;
    for (int chunk = maxRows; chunk > 0; chunk /= 2) {
        if (rows - row < chunk)
            continue;
        QByteArray sql = head + " VALUES" + tuple;
        for (int i = 1; i < chunk; ++i)
            sql += "," + tuple;
        sqlite3_stmt *stmt = statement(m_writer, sql.constData());
        for (; rows - row >= chunk; row += chunk) {
            for (int i = 0; i < chunk * columns; ++i)
                bind(m_writer, stmt, i + 1, values.at(row * columns + i));
            step(stmt);
        }
    }
}

std::optional<QVariant> DbConnection::readFirst(const char *sql, Params params)
{
    sqlite3_stmt *stmt = prepare(m_reader, sql, params);
    StatementReset reset{stmt};
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE)
        return std::nullopt;
    if (rc != SQLITE_ROW)
        fail(m_reader.db);
    switch (sqlite3_column_type(stmt, 0)) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt, 0)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, 0));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)),
                                          sqlite3_column_bytes(stmt, 0)));
    default: {
        const void *blob = sqlite3_column_blob(stmt, 0);
        return QVariant(QByteArray(static_cast<const char *>(blob), sqlite3_column_bytes(stmt, 0)));
    }
    }
}

void DbConnection::exec(const char *sql)
{
    if (!m_writer.db)
        throw DatabaseError(QStringLiteral("database is not open"));
    if (sqlite3_exec(m_writer.db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(m_writer.db);
}

void DbConnection::transaction(const std::function<void()> &fn)
{
    const bool outer = m_transactionDepth == 0;
    // IMMEDIATE takes the write lock now, so a batch never fails half-way
    // for want of it.
    exec(outer ? "BEGIN IMMEDIATE;" : "SAVEPOINT nested;");
    ++m_transactionDepth;
    try {
        fn();
        exec(outer ? "COMMIT;" : "RELEASE nested;");
    } catch (...) {
        --m_transactionDepth;
        // The engine may have ended the transaction itself (disk full);
        // then there is nothing left to undo.
        if (m_writer.db && !sqlite3_get_autocommit(m_writer.db)) {
            sqlite3_exec(m_writer.db, outer ? "ROLLBACK;" : "ROLLBACK TO nested; RELEASE nested;", nullptr, nullptr,
                         nullptr);
        }
        throw;
    }
    --m_transactionDepth;
}

bool DbConnection::incrementalVacuum()
{
    sqlite3_stmt *stmt = prepare(m_writer, "PRAGMA auto_vacuum;", {});
    StatementReset reset{stmt};
    if (sqlite3_step(stmt) != SQLITE_ROW)
        fail(m_writer.db);
    return sqlite3_column_int(stmt, 0) == 2;
}

qint64 DbConnection::freePages()
{
    sqlite3_stmt *stmt = prepare(m_writer, "PRAGMA freelist_count;", {});
    StatementReset reset{stmt};
    if (sqlite3_step(stmt) != SQLITE_ROW)
        fail(m_writer.db);
    return sqlite3_column_int64(stmt, 0);
}

int DbConnection::compactions()
{
    return compactionCount;
}

void DbConnection::compact()
{
    ++compactionCount;
    exec(incrementalVacuum() ? "PRAGMA incremental_vacuum;" : "VACUUM;");
}

bool DbConnection::compactStep(int pages)
{
    if (!incrementalVacuum()) {
        compact();
        return false;
    }
    const QByteArray sql = "PRAGMA incremental_vacuum(" + QByteArray::number(qMax(1, pages)) + ");";
    exec(sql.constData());
    if (freePages() > 0)
        return true;
    ++compactionCount;
    return false;
}
