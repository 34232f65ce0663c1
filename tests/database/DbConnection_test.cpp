/*
 * Checks transactions, compaction and key derivation of the encrypted connection, and the batch
 * writes of the tile stores. The fixture gives its tests a new file, with a callback that makes
 * the table on opening. The tile tests use the process-wide stores instead and open a second
 * connection to the same files, either to plant a failure or to look at the raw rows. The key test
 * opens no database and compares two derivations.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QFileInfo>
#include <QPasswordDigestor>
#include <QTemporaryDir>
#include <sqlcipher/sqlite3.h>
#include <stdexcept>

#include "database/DatabaseError.h"
#include "database/DatabaseKey.h"
#include "database/DbConnection.h"
#include "database/PictureTile.h"
#include "database/SQLMapsOffLine.h"
#include "database/SQLMapsWorld.h"
#include "platform/device/StoragePaths.h"
#include "utility/BuildConfig.h"

namespace {
class DbConnectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db.open(dir.filePath("t.db"), [this] { db.write("CREATE TABLE T (X TEXT NOT NULL)"); });
    }
    int rows() { return db.readFirst("SELECT COUNT(*) FROM T")->toInt(); }

    // Declared before db, so it is destroyed after it: the connection closes before the folder is
    // removed.
    QTemporaryDir dir;
    DbConnection db{DatabaseKey::rawKeyHex()};
};
}

TEST_F(DbConnectionTest, ATransactionCommitsWhatItsWorkWrote)
{
    db.transaction([this] {
        db.write("INSERT INTO T VALUES (:X)", {{":X", "a"}});
        db.write("INSERT INTO T VALUES (:X)", {{":X", "b"}});
        EXPECT_EQ(rows(), 0); // the reader sees only what is committed
    });
    EXPECT_EQ(rows(), 2);
}

TEST_F(DbConnectionTest, AFailingTransactionRollsBackAndRethrows)
{
    db.write("INSERT INTO T VALUES ('kept')");
    EXPECT_THROW(db.transaction([this] {
        db.write("INSERT INTO T VALUES ('gone')");
        throw std::runtime_error("interrupted");
    }),
                 std::runtime_error);
    // The DELETE succeeds before the NULL fails, so the rollback has to bring 'kept' back, not
    // merely drop new rows.
    EXPECT_THROW(db.transaction([this] {
        db.write("DELETE FROM T");
        db.write("INSERT INTO T VALUES (NULL)"); // breaks NOT NULL
    }),
                 DatabaseError);
    // A nested failure undoes only its own part once caught.
    db.transaction([this] {
        db.write("INSERT INTO T VALUES ('outer')");
        EXPECT_THROW(db.transaction([this] {
            db.write("INSERT INTO T VALUES ('inner')");
            throw std::runtime_error("inner");
        }),
                     std::runtime_error);
    });
    // 'kept' and 'outer' make 2; 'gone', the DELETE and 'inner' left nothing.
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(db.readFirst("SELECT X FROM T WHERE X = 'inner'"), std::nullopt);
    db.write("INSERT INTO T VALUES ('after')"); // the connection works on
    EXPECT_EQ(rows(), 3);
}

TEST_F(DbConnectionTest, NewFilesCompactInStepsAndOldFilesStillOpenAndShrink)
{
    const QString legacy = dir.filePath("legacy.db");
    {
        // A file as earlier builds made it: encrypted, no incremental vacuum.
        sqlite3 *raw = nullptr;
        ASSERT_EQ(sqlite3_open(legacy.toUtf8().constData(), &raw), SQLITE_OK);
        // The key has to be given before anything else reads or writes the file. Page size and
        // auto_vacuum come next because they are settled before the first table is made.
        const QByteArray key = "PRAGMA key = \"x'" + DatabaseKey::rawKeyHex() + "'\";";
        sqlite3_exec(raw, key.constData(), nullptr, nullptr, nullptr);
        sqlite3_exec(raw,
                     "PRAGMA cipher_page_size = 1024; PRAGMA auto_vacuum = NONE;"
                     "CREATE TABLE T (X TEXT NOT NULL);",
                     nullptr, nullptr, nullptr);
        sqlite3_close(raw);
    }
    struct Case {
        QString path;
        int autoVacuum;
        bool stepped;
    } cases[] = {
        {dir.filePath("t.db"), 2, true},
        {legacy, 0, false},
    };
    for (const Case &c : cases) {
        DbConnection conn(DatabaseKey::rawKeyHex());
        conn.open(c.path, [] {});
        EXPECT_EQ(conn.readFirst("PRAGMA auto_vacuum")->toInt(), c.autoVacuum);
        conn.transaction([&conn] {
            // 400 rows of 2000 letters are 800000 bytes, over 780 pages of 1024 bytes, so the
            // DELETE frees far more than the 100 pages asserted below.
            for (int i = 0; i < 400; ++i)
                conn.write("INSERT INTO T VALUES (:X)", {{":X", QString(2000, QChar('a' + i % 26))}});
        });
        const qint64 full = QFileInfo(c.path).size();
        conn.write("DELETE FROM T");
        ASSERT_GT(conn.freePages(), 100);
        // Starts at 1 to count the call that returns false. Answers of true, true, false give 3.
        // The old file answers false at once and gives 1, yet has no free page left either, so
        // that one call did the whole job.
        int steps = 1;
        while (conn.compactStep(50))
            ++steps;
        EXPECT_EQ(conn.freePages(), 0);
        EXPECT_EQ(steps > 1, c.stepped) << steps;
        EXPECT_LT(QFileInfo(c.path).size(), full / 10);
    }
}

TEST(TileBatches, ABatchIsWrittenWholeOrNotAtAll)
{
    SQLMapsWorld &world = SQLMapsWorld::getInstance();
    SQLMapsOffLine &offline = SQLMapsOffLine::getInstance();
    world.addMapsBatch({{"l1r0c0", pictureTile("a")}, {"l1r0c1", pictureTile("b")}});
    offline.addMapsBatch({{"l1r0c0", pictureTile("a")}, {"l1r0c1", pictureTile("b")}});
    EXPECT_EQ(world.loadMaps("l1r0c1"), pictureTile("b"));
    EXPECT_EQ(offline.loadMaps("l1r0c1"), pictureTile("b"));

    // The third tile of the batch fails as a full disk would.
    for (const char *table : {"MAPSWORLD", "MAPS"}) {
        DbConnection probe(DatabaseKey::rawKeyHex());
        probe.open(StoragePaths::appStorageFile(QString(table) == "MAPS" ? "repos2.txt" : "repos.txt"), [] {});
        // ABORT undoes just the failing statement, so rows written by earlier statements disappear
        // only if the batch's transaction rolls back. The trigger stays in the file, but its WHEN
        // matches a key that no other test here writes. A table name cannot be bound, hence the
        // concatenation.
        const QByteArray trigger = QByteArray("CREATE TRIGGER refuse BEFORE INSERT ON ") + table
            + " WHEN NEW.CID = 'l1r1c1' BEGIN SELECT RAISE(ABORT, 'disk full'); END";
        probe.write(trigger.constData());
    }
    // One tile replaces a stored row, one is new, one is refused: after the failure the first must
    // read "a" again and the second must be absent.
    const TileWrites failing{
        {"l1r0c0", pictureTile("replaced")}, {"l1r1c0", pictureTile("new")}, {"l1r1c1", pictureTile("refused")}};
    EXPECT_THROW(world.addMapsBatch(failing), DatabaseError);
    EXPECT_THROW(offline.addMapsBatch(failing), DatabaseError);
    EXPECT_EQ(world.loadMaps("l1r0c0"), pictureTile("a"));
    EXPECT_EQ(offline.loadMaps("l1r0c0"), pictureTile("a"));
    EXPECT_FALSE(world.loadMaps("l1r1c0").has_value());
    EXPECT_FALSE(offline.loadMaps("l1r1c0").has_value());
}

TEST(TileBatches, EveryTileOfABatchIsStoredInOrderWithItsOwnTime)
{
    SQLMapsWorld &world = SQLMapsWorld::getInstance();
    SQLMapsOffLine &offline = SQLMapsOffLine::getInstance();
    qint64 now = 1700000000000;
    // The clock moves on by 1 at each reading, so equal times would show a reading shared by rows.
    // The lambda refers to the local now and must be replaced before the test returns.
    TileCacheStore::clock = [&now] { return now++; };
    // Sizes around the groups in which rows go to the engine.
    for (int size : {1, 63, 64, 65, 127, 200}) {
        TileWrites tiles;
        // The prefix 1000 + size keeps the rounds apart: size 64 writes l1064r0c0 to l1064r63c0.
        // With the repeated key appended, 65 tiles go in but 64 rows remain.
        for (int i = 0; i < size; ++i)
            tiles.append({QStringLiteral("l%1r%2c0").arg(1000 + size).arg(i), pictureTile(QByteArray::number(i))});
        // The same key later in the batch replaces the earlier tile.
        tiles.append({QStringLiteral("l%1r0c0").arg(1000 + size), pictureTile("last")});
        const qint64 first = now;
        world.addMapsBatch(tiles);
        offline.addMapsBatch(tiles);
        const auto check = [&](auto &store) {
            EXPECT_EQ(store.loadMaps(tiles.first().key), pictureTile("last")) << size;
            // For size 1 the middle index is 0, the tile replaced at the end; for size 64 it is
            // 32, which nothing replaces.
            EXPECT_EQ(store.loadMaps(tiles.at(size / 2).key), size > 1 ? tiles.at(size / 2).bytes : pictureTile("last"))
                << size;
        };
        check(world);
        check(offline);
        // Every row its own TIME, the replaced tile the time of its rewrite.
        DbConnection probe(DatabaseKey::rawKeyHex());
        probe.open(StoragePaths::appStorageFile("repos.txt"), [] {});
        const QString like = QStringLiteral("l%1r%").arg(1000 + size);
        EXPECT_EQ(probe.readFirst("SELECT COUNT(*) FROM MAPSWORLD WHERE CID LIKE :L", {{":L", like}})->toInt(), size);
        EXPECT_EQ(
            probe.readFirst("SELECT COUNT(DISTINCT TIME) FROM MAPSWORLD WHERE CID LIKE :L", {{":L", like}})->toInt(),
            size);
        // Tile 0 got the time first, then its rewrite took first + size, so the smallest time left
        // is tile 1's, first + 1. With size 1 the rewrite itself has first + 1.
        EXPECT_EQ(probe.readFirst("SELECT MIN(TIME) FROM MAPSWORLD WHERE CID LIKE :L", {{":L", like}})->toString(),
                  QString::number(first + 1));
    }
    TileCacheStore::clock = [] { return QDateTime::currentMSecsSinceEpoch(); };
}

TEST(DatabaseKey, LibcryptoDerivesTheKeyThatQtDerived)
{
    const QByteArray password = BuildConfig::value("DB_PASSWORD").toUtf8();
    const QByteArray salt = BuildConfig::value("DB_SALT").toUtf8();
    ASSERT_FALSE(password.isEmpty());
    const QByteArray qt = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password, salt,
                                                             DatabaseKey::iterations(), DatabaseKey::keyLength);
    EXPECT_EQ(DatabaseKey::rawKeyHex(), qt.toHex());

    // Edges of the derivation: empty input with one round, UTF-8 bytes beyond ASCII, and a
    // password of 200 bytes, longer than SHA-256's 64-byte block, which HMAC hashes down before
    // use.
    struct Case {
        QByteArray password, salt;
        int iterations;
    } cases[] = {
        {"", "", 1},
        {"p\xc3\xa4ss", "salt", 2},
        {QByteArray(200, 'x'), QByteArray(70, 's'), 1000},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DatabaseKey::derive(c.password, c.salt, c.iterations),
                  QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, c.password, c.salt, c.iterations,
                                                     DatabaseKey::keyLength))
            << c.iterations;
}
