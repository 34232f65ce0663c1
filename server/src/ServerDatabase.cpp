/*
 * Runs SQL on one SQLite connection and returns rows as Qt values. open sets the connection up,
 * creates the tables, seeds the harbours and then starts the checkpointer. query and run take a
 * compiled statement from the cache, wrap it in a Statement that binds the parameters, step it,
 * and reset it on leaving, even by an exception. The connection is opened without SQLite's own
 * lock, so calls must not overlap between threads.
 */
#include "ServerDatabase.h"

#include <list>
#include <sqlcipher/sqlite3.h>
#include <stdexcept>

namespace {
// Runs at every open. IF NOT EXISTS skips a table that is already there, so editing a column here
// does not change existing files.
const char *const kSchema = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
  id INTEGER PRIMARY KEY, email TEXT NOT NULL UNIQUE, password_hash TEXT NOT NULL,
  social INTEGER NOT NULL DEFAULT 0, created INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS sync_sets (
  id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  label TEXT NOT NULL, document TEXT NOT NULL, entries TEXT NOT NULL, created INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS groups (
  id INTEGER PRIMARY KEY, owner_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  name TEXT NOT NULL, description TEXT NOT NULL, password TEXT NOT NULL, city TEXT NOT NULL,
  state TEXT NOT NULL, avatar TEXT NOT NULL, type INTEGER NOT NULL, created INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS pictures (
  id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  group_id INTEGER REFERENCES groups(id) ON DELETE CASCADE,
  thumbnail TEXT NOT NULL, picture TEXT NOT NULL, state TEXT NOT NULL, city TEXT NOT NULL,
  nick TEXT NOT NULL, description TEXT NOT NULL, height TEXT NOT NULL, width TEXT NOT NULL,
  created INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS pictures_group ON pictures(group_id);
CREATE TABLE IF NOT EXISTS harbours (
  id INTEGER PRIMARY KEY, name TEXT NOT NULL, note TEXT NOT NULL, region TEXT NOT NULL,
  state TEXT NOT NULL, latitude REAL NOT NULL, longitude REAL NOT NULL);
CREATE TABLE IF NOT EXISTS members (
  group_id INTEGER NOT NULL REFERENCES groups(id) ON DELETE CASCADE,
  user_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  role TEXT NOT NULL, PRIMARY KEY (group_id, user_id));
CREATE TABLE IF NOT EXISTS invitations (
  id INTEGER PRIMARY KEY, group_id INTEGER NOT NULL REFERENCES groups(id) ON DELETE CASCADE,
  user_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  accepted INTEGER NOT NULL DEFAULT 0, blocked INTEGER NOT NULL DEFAULT 0,
  requested INTEGER NOT NULL, UNIQUE (group_id, user_id));
CREATE TABLE IF NOT EXISTS favourites (
  user_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  group_id INTEGER NOT NULL REFERENCES groups(id) ON DELETE CASCADE,
  PRIMARY KEY (user_id, group_id));
CREATE TABLE IF NOT EXISTS profiles (
  user_id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
  nick TEXT NOT NULL, city TEXT NOT NULL, state TEXT NOT NULL, avatar TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS chat_lines (
  id INTEGER PRIMARY KEY, group_id INTEGER NOT NULL REFERENCES groups(id) ON DELETE CASCADE,
  user_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  nick TEXT NOT NULL, avatar TEXT NOT NULL, text TEXT NOT NULL, dlocal INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS chat_lines_group ON chat_lines(group_id, id);
CREATE TABLE IF NOT EXISTS chat_presence (
  group_id INTEGER NOT NULL REFERENCES groups(id) ON DELETE CASCADE,
  user_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  nick TEXT NOT NULL, avatar TEXT NOT NULL, seen INTEGER NOT NULL,
  PRIMARY KEY (group_id, user_id));
CREATE TABLE IF NOT EXISTS categories (
  id INTEGER PRIMARY KEY, group_id INTEGER NOT NULL REFERENCES groups(id) ON DELETE CASCADE,
  name TEXT NOT NULL, icon TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS shared_points (
  id INTEGER PRIMARY KEY, category_id INTEGER NOT NULL REFERENCES categories(id) ON DELETE CASCADE,
  group_id INTEGER NOT NULL REFERENCES groups(id) ON DELETE CASCADE,
  user_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  name TEXT NOT NULL, lat TEXT NOT NULL, lon TEXT NOT NULL, note TEXT NOT NULL,
  created INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS shared_points_category ON shared_points(category_id);
)sql";

// A row of the seed table below; the strings are UTF-8 literals, and the coordinates are in
// decimal degrees.
struct Harbour {
    const char *name, *note, *region, *state;
    double latitude, longitude;
};
// Around the app's default position, so the harbour list has rows at once.
const Harbour kHarbours[] = {
    {"Civitavecchia", "Commercial and ferry port; yacht berths in the old harbour", "Lazio", "Italia", 42.0930,
     11.7900},
    {"Riva di Traiano", "Marina, about 1,100 berths", "Lazio", "Italia", 42.0660, 11.8130},
    {"Santa Marinella", "Small harbour below the castle", "Lazio", "Italia", 42.0335, 11.8610},
    {"Porto di Roma", "Marina at Ostia", "Lazio", "Italia", 41.7380, 12.2480},
    {"Fiumicino", "River harbour at the Tiber's mouth", "Lazio", "Italia", 41.7700, 12.2220},
    {"Anzio", "Fishing and ferry port", "Lazio", "Italia", 41.4440, 12.6310},
    {"Porto Ercole", "Harbour and marina of Monte Argentario", "Toscana", "Italia", 42.3940, 11.2080},
    {"Porto Santo Stefano", "Harbour of Monte Argentario", "Toscana", "Italia", 42.4380, 11.1170},
    {"Talamone", "Small harbour on the Maremma coast", "Toscana", "Italia", 42.5550, 11.1350},
    {"Giglio Porto", "Island harbour, ferries from Porto Santo Stefano", "Toscana", "Italia", 42.3600, 10.9210},
};

// A prepared statement from the connection's cache, bound for one use and
// reset when the use ends, however it ends.
class Statement
{
public:
    // Borrows the statement; the cache in ServerDatabase owns and finalizes it.
    explicit Statement(sqlite3_stmt *stmt)
        : m_stmt(stmt)
    {
    }
    ~Statement()
    {
        // Reset comes first, then the bindings go, and m_texts is destroyed after this body, so
        // SQLite never holds a pointer to freed text.
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
    // A copy would reset the same statement a second time, perhaps in the middle of its use.
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // SQLite numbers parameters from 1, so params[0] binds to parameter 1. A value too many fails
    // with a range error and throws; a parameter left without a value stays NULL.
    void bind(const QVariantList &params)
    {
        for (int i = 0; i < params.size(); ++i) {
            const QVariant &p = params[i];
            int rc = SQLITE_OK;
            switch (p.typeId()) {
            // A default-made QVariant is how callers pass SQL NULL.
            case QMetaType::UnknownType:
                rc = sqlite3_bind_null(m_stmt, i + 1);
                break;
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::Bool:
                rc = sqlite3_bind_int64(m_stmt, i + 1, p.toLongLong());
                break;
            case QMetaType::Double:
                rc = sqlite3_bind_double(m_stmt, i + 1, p.toDouble());
                break;
            default: {
                // Held until the reset, so SQLite reads the text in place
                // instead of copying it (a picture is megabytes).
                const QByteArray &utf8 = m_texts.emplace_back(p.toString().toUtf8());
                rc = sqlite3_bind_text(m_stmt, i + 1, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
            }
            }
            if (rc != SQLITE_OK)
                throw std::runtime_error("cannot bind a parameter");
        }
    }
    sqlite3_stmt *get() const { return m_stmt; }

private:
    sqlite3_stmt *m_stmt;
    std::list<QByteArray> m_texts;
};
}

ServerDatabase::~ServerDatabase()
{
    // The order matters: the checkpointer's thread ends before the writer closes, and
    // sqlite3_close refuses to close a connection that still has unfinalized statements.
    m_checkpointer.stop();
    for (sqlite3_stmt *stmt : std::as_const(m_statements))
        sqlite3_finalize(stmt);
    sqlite3_close(m_db);
}

// Returns the cached statement for this exact text, compiling it on first use. Texts that differ
// by a single space are two entries.
sqlite3_stmt *ServerDatabase::prepared(const char *sql)
{
    // The statements are a fixed set of texts: each is compiled once.
    const QByteArray key(sql);
    if (sqlite3_stmt *known = m_statements.value(key))
        return known;
    // A full cache is emptied at once: the 257th distinct text finalizes the 256 before it. This
    // relies on no Statement being alive here; query and run call this before making theirs and
    // start no other statement while it lives.
    if (m_statements.size() >= kMaxStatements) {
        for (sqlite3_stmt *stmt : std::as_const(m_statements))
            sqlite3_finalize(stmt);
        m_statements.clear();
    }
    sqlite3_stmt *stmt = nullptr;
    // Only the first statement of a text is compiled, so texts with several go through exec. A
    // failure throws before the insert, so it is not cached.
    if (sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("cannot prepare: ") + sqlite3_errmsg(m_db));
    m_statements.insert(key, stmt);
    return stmt;
}

void ServerDatabase::open(const QString &path)
{
    if (sqlite3_open_v2(path.toUtf8().constData(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK) {
        // A failed open usually still leaves a handle, which holds the message and must be closed;
        // the message is copied before that.
        const std::string why = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        m_db = nullptr;
        throw std::runtime_error("cannot open " + path.toStdString() + ": " + why);
    }
    // A statement that meets another connection's lock, such as the checkpointer's, retries for up
    // to 5 seconds before it fails.
    sqlite3_busy_timeout(m_db, 5000);
    // Pictures are large rows: big pages write them in few pieces. Takes
    // effect on a new file only.
    exec("PRAGMA page_size = 65536");
    // SQLite keeps this setting per connection, not in the file; without it the schema's ON DELETE
    // CASCADE clauses do nothing.
    exec("PRAGMA foreign_keys = ON");
    // Must follow page_size, which can no longer change once a file is in WAL mode. The
    // checkpointer depends on this mode.
    exec("PRAGMA journal_mode = WAL");
    // In WAL mode this leaves the sync to checkpoints instead of each commit: a power cut may lose
    // the latest commits but does not corrupt the file.
    exec("PRAGMA synchronous = NORMAL");
    // 64 MiB: a log file that grew beyond this is cut back to it when the log restarts.
    exec("PRAGMA journal_size_limit = 67108864");
    createSchema();
    seedHarbours();
    // Comes last, when the file exists and is in WAL mode. If it returns false, SQLite's automatic
    // checkpoint stays in force.
    m_checkpointer.start(m_db, path);
}

void ServerDatabase::exec(const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // The message is allocated by SQLite, so it is copied before being freed with SQLite's own
        // function.
        const std::string why = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error(why);
    }
}

void ServerDatabase::createSchema()
{
    exec(kSchema);
}

void ServerDatabase::seedHarbours()
{
    // Any existing row stops the seeding, so a reopened file does not get the harbours twice.
    if (scalar("SELECT COUNT(*) FROM harbours").toLongLong() > 0)
        return;
    // One transaction makes the seeding all or nothing: after a crash halfway the table is still
    // empty, and the next open seeds it again.
    exec("BEGIN");
    for (const Harbour &h : kHarbours)
        run("INSERT INTO harbours(name, note, region, state, latitude, longitude) VALUES (?, ?, ?, ?, ?, ?)",
            {QString::fromUtf8(h.name), QString::fromUtf8(h.note), QString::fromUtf8(h.region),
             QString::fromUtf8(h.state), h.latitude, h.longitude});
    exec("COMMIT");
}

// Reads the whole result into memory, so large selections need a LIMIT in their SQL. Column names
// are taken before the first step and are present even when no row matches.
ServerDatabase::Result ServerDatabase::query(const char *sql, const QVariantList &params)
{
    Statement st(prepared(sql));
    st.bind(params);
    Result result;
    const int columns = sqlite3_column_count(st.get());
    for (int c = 0; c < columns; ++c)
        result.columns.append(QString::fromUtf8(sqlite3_column_name(st.get(), c)));
    for (;;) {
        const int rc = sqlite3_step(st.get());
        if (rc == SQLITE_DONE)
            break;
        // Anything but a row or the end is a failure, a lock outlasting the busy timeout included;
        // the rows read so far are discarded.
        if (rc != SQLITE_ROW)
            throw std::runtime_error(std::string("query failed: ") + sqlite3_errmsg(m_db));
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            // The type is that of the stored value, not of the declared column, so one column can
            // yield different QVariant types from row to row.
            switch (sqlite3_column_type(st.get(), c)) {
            case SQLITE_INTEGER:
                row.append(qint64(sqlite3_column_int64(st.get(), c)));
                break;
            case SQLITE_FLOAT:
                row.append(sqlite3_column_double(st.get(), c));
                break;
            case SQLITE_NULL:
                row.append(QVariant());
                break;
            default:
                // fromUtf8 copies the text, which SQLite keeps valid only until the next step or
                // reset.
                row.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), c)),
                                             sqlite3_column_bytes(st.get(), c)));
            }
        }
        result.rows.append(row);
    }
    return result;
}

QVariant ServerDatabase::scalar(const char *sql, const QVariantList &params)
{
    const Result r = query(sql, params);
    // A NULL value and a missing row look the same to the caller.
    return r.rows.isEmpty() || r.rows[0].isEmpty() ? QVariant() : r.rows[0][0];
}

int ServerDatabase::run(const char *sql, const QVariantList &params)
{
    Statement st(prepared(sql));
    st.bind(params);
    const int rc = sqlite3_step(st.get());
    // One step completes a statement that returns no rows. A returned row is accepted but dropped.
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string("statement failed: ") + sqlite3_errmsg(m_db));
    // Counts the rows the statement changed directly, not those deleted by cascades. After a
    // statement other than INSERT, UPDATE or DELETE it still gives the earlier count.
    return sqlite3_changes(m_db);
}

// Belongs to the connection's latest successful INSERT, so read it before inserting into another
// table; it is 0 when there was none.
qint64 ServerDatabase::lastInsertId() const
{
    return sqlite3_last_insert_rowid(m_db);
}
