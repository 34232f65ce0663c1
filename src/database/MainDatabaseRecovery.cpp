#include "database/MainDatabaseRecovery.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QVariant>
#include <QtDebug>
#include <algorithm>
#include <functional>
#include <limits>
#include <sqlite3.h>

#include "database/DatabaseFiles.h"
#include "database/DatabaseKey.h"
#include "database/DbConnection.h"
#include "database/FileSchema.h"
#include "database/LayeredVfs.h"
#include "database/StorageProblems.h"
#include "platform/device/StoragePaths.h"

namespace {
constexpr qint64 pageSize = 1024;

// The files the engine keeps beside a database, moved along with it.
const char *const companions[] = {"-journal", "-wal", "-shm"};

// A file cut short is read at the page count its header names, and the
// engine hands out the pages past the end as zeros, which the cipher lets
// through: a row whose last page is cut would come back with a tail of
// zeros. Through this file system layer the file claims those pages, and
// reading one fails, so the row counts as damaged.
namespace strict {
const char *const name = "corvale-recovery";
sqlite3_vfs vfs;
sqlite3_io_methods methods;
const sqlite3_io_methods *original = nullptr;
qint64 claimedBytes = 0;

int readPage(sqlite3_file *f, void *to, int bytes, sqlite3_int64 at)
{
    const int rc = original->xRead(f, to, bytes, at);
    return rc == SQLITE_IOERR_SHORT_READ ? SQLITE_IOERR_READ : rc;
}

int fileSize(sqlite3_file *f, sqlite3_int64 *size)
{
    const int rc = original->xFileSize(f, size);
    if (rc == SQLITE_OK)
        *size = std::max<sqlite3_int64>(*size, claimedBytes);
    return rc;
}

int openFile(sqlite3_vfs *self, const char *path, sqlite3_file *f, int flags, int *outFlags)
{
    auto *real = static_cast<sqlite3_vfs *>(self->pAppData);
    const int rc = real->xOpen(real, path, f, flags, outFlags);
    if (rc != SQLITE_OK || !f->pMethods || !(flags & SQLITE_OPEN_MAIN_DB))
        return rc;
    if (!original) {
        original = f->pMethods;
        methods = *original;
        methods.xRead = readPage;
        methods.xFileSize = fileSize;
        // No memory-mapped reads, which would pass by readPage.
        methods.iVersion = std::min(methods.iVersion, 2);
    }
    // Another kind of file is left as it is; its reads only fail on damage.
    if (f->pMethods == original)
        f->pMethods = &methods;
    return rc;
}

// The layer's name, registered once; the files it opens next claim `bytes`
// (one recovery at a time: it runs once, at start-up).
const char *claiming(qint64 bytes)
{
    claimedBytes = bytes;
    if (!vfs.zName)
        LayeredVfs::registerOver(vfs, name, 0, openFile);
    return name;
}
}

// A read connection of our own: the copy needs every column of a row, which
// DbConnection does not hand out.
class Source
{
public:
    // `claimedPages` above the file's own: the pages past its end read as
    // damaged instead of as zeros.
    Source(const QString &path, const QByteArray &rawKeyHex, int flags, qint64 claimedPages = 0)
    {
        const char *vfs = claimedPages > 0 ? strict::claiming(claimedPages * pageSize) : nullptr;
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, flags, vfs) != SQLITE_OK)
            return;
        if (!rawKeyHex.isEmpty()) {
            const QByteArray pragma = "PRAGMA key = \"x'" + rawKeyHex + "'\";";
            sqlite3_exec(m_db, pragma.constData(), nullptr, nullptr, nullptr);
            sqlite3_exec(m_db, "PRAGMA cipher_page_size = 1024;", nullptr, nullptr, nullptr);
        }
    }
    ~Source()
    {
        for (sqlite3_stmt *s : m_statements)
            sqlite3_finalize(s);
        sqlite3_close(m_db);
    }
    Source(const Source &) = delete;
    Source &operator=(const Source &) = delete;

    sqlite3 *db() const { return m_db; }

    // Null when the statement does not compile (or nothing is open).
    sqlite3_stmt *prepare(const QByteArray &sql)
    {
        sqlite3_stmt *s = nullptr;
        if (!m_db || sqlite3_prepare_v2(m_db, sql.constData(), -1, &s, nullptr) != SQLITE_OK)
            return nullptr;
        m_statements.push_back(s);
        return s;
    }

private:
    sqlite3 *m_db = nullptr;
    std::vector<sqlite3_stmt *> m_statements;
};

bool isDamage(int rc)
{
    switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_IOERR:
        return true;
    default:
        return false;
    }
}

// The result code of reading the schema and every stored document whole.
int readEverything(Source &db)
{
    sqlite3_stmt *schema = db.prepare("SELECT count(*) FROM sqlite_master WHERE name = 'PARAMS'");
    if (!schema)
        return sqlite3_errcode(db.db()) == SQLITE_OK ? SQLITE_CANTOPEN : sqlite3_extended_errcode(db.db());
    int rc = sqlite3_step(schema);
    if (rc != SQLITE_ROW)
        return rc;
    if (sqlite3_column_int(schema, 0) == 0)
        return SQLITE_OK;
    sqlite3_stmt *documents = db.prepare("SELECT CID, FILE FROM PARAMS");
    if (!documents)
        return sqlite3_extended_errcode(db.db());
    while ((rc = sqlite3_step(documents)) == SQLITE_ROW)
        sqlite3_column_bytes(documents, 1);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

QVariant valueOf(sqlite3_stmt *row, int column)
{
    switch (sqlite3_column_type(row, column)) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(row, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(row, column));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(row, column)),
                                          sqlite3_column_bytes(row, column)));
    default:
        return QVariant(
            QByteArray(static_cast<const char *>(sqlite3_column_blob(row, column)), sqlite3_column_bytes(row, column)));
    }
}

// DbConnection takes its parameters as a list written out at the call.
bool insertRow(DbConnection &to, const QByteArray &sql, const QVariantList &v)
{
    switch (v.size()) {
    case 1:
        to.write(sql.constData(), {{":c0", v[0]}});
        return true;
    case 2:
        to.write(sql.constData(), {{":c0", v[0]}, {":c1", v[1]}});
        return true;
    case 3:
        to.write(sql.constData(), {{":c0", v[0]}, {":c1", v[1]}, {":c2", v[2]}});
        return true;
    case 4:
        to.write(sql.constData(), {{":c0", v[0]}, {":c1", v[1]}, {":c2", v[2]}, {":c3", v[3]}});
        return true;
    default:
        return false;
    }
}

QByteArray quoted(const QByteArray &name)
{
    return '"' + QByteArray(name).replace('"', "\"\"") + '"';
}

// Visits the rows that still read, in rowid order. A seek that meets a
// damaged page fails; the next seeks jump ever further until one lands
// past the damage, and the rows jumped over are then read walking back.
void forEachReadableRow(Source &db, const QByteArray &table, const std::function<void(sqlite3_stmt *)> &visit)
{
    sqlite3_stmt *forward = db.prepare("SELECT rowid, * FROM " + table + " WHERE rowid >= ?1 ORDER BY rowid LIMIT 1");
    sqlite3_stmt *back
        = db.prepare("SELECT rowid, * FROM " + table + " WHERE rowid < ?1 AND rowid > ?2 ORDER BY rowid DESC LIMIT 1");
    if (!forward || !back)
        return;
    constexpr qint64 top = std::numeric_limits<qint64>::max();
    qint64 next = std::numeric_limits<qint64>::min();
    qint64 skip = 1;
    bool failed = false;
    qint64 lastFailure = 0;
    // The rows between the last failing seek and `end`, read downwards.
    const auto walkBack = [&](qint64 end) {
        for (qint64 below = end;;) {
            sqlite3_reset(back);
            sqlite3_bind_int64(back, 1, below);
            sqlite3_bind_int64(back, 2, lastFailure);
            if (sqlite3_step(back) != SQLITE_ROW)
                break;
            below = sqlite3_column_int64(back, 0);
            visit(back);
        }
        failed = false;
    };
    while (true) {
        sqlite3_reset(forward);
        sqlite3_bind_int64(forward, 1, next);
        const int rc = sqlite3_step(forward);
        if (rc == SQLITE_DONE) {
            if (failed)
                walkBack(next);
            return;
        }
        if (rc != SQLITE_ROW) {
            failed = true;
            lastFailure = next;
            if (next == top)
                return;
            next = next > top - skip ? top : next + skip;
            skip = skip > top / 2 ? skip : skip * 2;
            continue;
        }
        const qint64 rowid = sqlite3_column_int64(forward, 0);
        if (failed)
            walkBack(rowid);
        visit(forward);
        skip = 1;
        if (rowid == top)
            return;
        next = rowid + 1;
    }
}

struct Table {
    QByteArray name;
    QByteArray create;
};

QString freeAsideName(const QString &path)
{
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = path + MainDatabaseRecovery::asideSuffix + stamp;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = path + MainDatabaseRecovery::asideSuffix + stamp + QLatin1Char('-') + QString::number(n);
    return aside;
}

bool moveWithCompanions(const QString &from, const QString &to)
{
    if (!QFile::rename(from, to))
        return false;
    for (const char *suffix : companions) {
        if (QFileInfo::exists(from + QLatin1String(suffix)))
            QFile::rename(from + QLatin1String(suffix), to + QLatin1String(suffix));
    }
    return true;
}

void removeWithCompanions(const QString &path)
{
    QFile::remove(path);
    for (const char *suffix : companions)
        QFile::remove(path + QLatin1String(suffix));
}
}

QString MainDatabaseRecovery::checkedPath()
{
    const QString path = StoragePaths::appStorageFile(DatabaseFiles::main);
    static bool checked = false;
    if (!checked) {
        checked = true;
        check(path, DatabaseKey::rawKeyHex());
    }
    return path;
}

bool MainDatabaseRecovery::copyReadable(const QString &from, const QString &to, const QByteArray &rawKeyHex)
{
    qint64 headerPages = 0;
    {
        // Lets a file cut short open, at the page count of its header.
        Source header(from, rawKeyHex, SQLITE_OPEN_READONLY);
        sqlite3_exec(header.db(), "PRAGMA writable_schema = ON;", nullptr, nullptr, nullptr);
        if (sqlite3_stmt *count = header.prepare("PRAGMA page_count"); count && sqlite3_step(count) == SQLITE_ROW)
            headerPages = sqlite3_column_int64(count, 0);
    }
    Source source(from, rawKeyHex, SQLITE_OPEN_READONLY, headerPages);
    sqlite3_exec(source.db(), "PRAGMA writable_schema = ON;", nullptr, nullptr, nullptr);
    sqlite3_stmt *list = source.prepare("SELECT name, sql FROM sqlite_master WHERE type = 'table' "
                                        "AND name NOT LIKE 'sqlite_%' ORDER BY name <> 'PARAMS', rowid");
    if (!list)
        return false;
    std::vector<Table> tables;
    int rc;
    while ((rc = sqlite3_step(list)) == SQLITE_ROW) {
        const QByteArray create(reinterpret_cast<const char *>(sqlite3_column_text(list, 1)),
                                sqlite3_column_bytes(list, 1));
        // Only a table's own definition is run on the new file.
        if (create.startsWith("CREATE TABLE "))
            tables.push_back({QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(list, 0))), create});
    }
    if (rc != SQLITE_DONE && tables.empty())
        return false;

    removeWithCompanions(to);
    DbConnection target(rawKeyHex);
    // The app's tables first, all before any row, as for a new file; then
    // what else the damaged file held.
    target.open(to, [&] {
        FileSchema::createMain(target);
        for (const Table &t : tables) {
            const QByteArray create = "CREATE TABLE IF NOT EXISTS " + t.create.mid(int(qstrlen("CREATE TABLE ")));
            target.write(create.constData());
        }
    });
    for (const Table &t : tables) {
        const QByteArray name = quoted(t.name);
        sqlite3_stmt *shape = source.prepare("SELECT * FROM " + name + " LIMIT 0");
        if (!shape)
            continue;
        QByteArray insert = "INSERT OR REPLACE INTO " + name + " VALUES(";
        const int columns = sqlite3_column_count(shape);
        for (int c = 0; c < columns; ++c)
            insert += (c ? ", :c" : ":c") + QByteArray::number(c);
        insert += ")";
        int copied = 0;
        // The documents are committed before the first tile is read.
        target.write("BEGIN");
        forEachReadableRow(source, name, [&](sqlite3_stmt *row) {
            QVariantList values;
            for (int c = 1; c <= columns; ++c)
                values.append(valueOf(row, c));
            if (insertRow(target, insert, values))
                ++copied;
        });
        target.write("COMMIT");
        qInfo("Recovered %d rows of %s", copied, t.name.constData());
    }
    return true;
}

MainDatabaseRecovery::Outcome MainDatabaseRecovery::check(const QString &path, const QByteArray &rawKeyHex)
{
    const QString recovered = path + QStringLiteral(".recovered");
    if (!QFileInfo::exists(path)) {
        // A recovery that stopped between its last two renames.
        if (QFileInfo::exists(recovered) && moveWithCompanions(recovered, path))
            return Outcome::Recovered;
        return Outcome::Missing;
    }
    if (QFileInfo(path).size() == 0)
        return Outcome::Missing;
    int rc;
    {
        // Opened as the stores open it, so a pending rollback is applied first.
        Source probe(path, rawKeyHex, SQLITE_OPEN_READWRITE);
        rc = readEverything(probe);
    }
    // Whole pages only: a file cut inside its last page still counts it,
    // but that page no longer reads.
    if (rc == SQLITE_OK && QFileInfo(path).size() % pageSize != 0)
        rc = SQLITE_CORRUPT;
    if (!isDamage(rc))
        return Outcome::Sound;

    qWarning("The main database cannot be read (code %d); recovering it", rc);
    const QString part = path + QStringLiteral(".recovering");
    bool copied = false;
    try {
        copied = copyReadable(path, part, rawKeyHex);
    } catch (const std::exception &e) {
        // No room for the new file: the damaged one stays in place.
        qWarning("The main database could not be recovered: %s", e.what());
        removeWithCompanions(part);
        return Outcome::Failed;
    }
    if (copied && !moveWithCompanions(part, recovered)) {
        removeWithCompanions(part);
        return Outcome::Failed;
    }
    const QString aside = freeAsideName(path);
    if (!moveWithCompanions(path, aside)) {
        qWarning("The damaged main database could not be moved aside");
        removeWithCompanions(recovered);
        return Outcome::Failed;
    }
    qWarning("The damaged main database is kept as %s", qPrintable(QFileInfo(aside).fileName()));
    if (copied && moveWithCompanions(recovered, path)) {
        StorageProblems::getInstance().report(StorageProblems::Kind::MainFileRecovered);
        return Outcome::Recovered;
    }
    StorageProblems::getInstance().report(StorageProblems::Kind::MainFileUnreadable);
    return Outcome::KeptAside;
}
