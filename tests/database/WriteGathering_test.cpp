#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

#include "database/DatabaseKey.h"
#include "database/DbConnection.h"

namespace {
void createTable(DbConnection &db)
{
    db.write("CREATE TABLE IF NOT EXISTS T (X TEXT NOT NULL)");
}

// Far more pages than the cache holds, so the engine writes changed pages
// to the file before the commit, and some wait in the gathering buffer.
void writeMany(DbConnection &db)
{
    db.write("PRAGMA cache_size = 20");
    for (int i = 0; i < 300; ++i)
        db.write("INSERT INTO T VALUES (:X)", {{":X", QString(2000, QChar('a' + i % 26))}});
    db.write("UPDATE T SET X = 'changed'");
}
}

// A transaction cut off after its pages began to reach the file, by a crash
// of the process or by an error, leaves the file as its last commit left it.
TEST(WriteGathering, AnInterruptedTransactionLeavesTheLastCommit)
{
    for (const bool crash : {true, false}) {
        QTemporaryDir dir;
        const QString path = dir.filePath("t.db");
        {
            DbConnection db(DatabaseKey::rawKeyHex());
            db.open(path, [&db] { createTable(db); });
            db.transaction([&db] {
                for (int i = 0; i < 50; ++i)
                    db.write("INSERT INTO T VALUES (:X)", {{":X", QString(1500, 'k')}});
            });
        }
        if (crash) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                DbConnection db(DatabaseKey::rawKeyHex());
                db.open(path, [&db] { createTable(db); });
                db.transaction([&db] {
                    writeMany(db);
                    _exit(0); // no commit, no unlock, no flush
                });
                _exit(1);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        } else {
            DbConnection db(DatabaseKey::rawKeyHex());
            db.open(path, [&db] { createTable(db); });
            EXPECT_THROW(db.transaction([&db] {
                writeMany(db);
                throw std::runtime_error("interrupted");
            }),
                         std::runtime_error);
        }
        DbConnection db(DatabaseKey::rawKeyHex());
        db.open(path, [&db] { createTable(db); }); // rolls a crashed transaction back
        EXPECT_EQ(db.readFirst("PRAGMA integrity_check")->toString(), "ok") << crash;
        EXPECT_EQ(db.readFirst("SELECT COUNT(*) FROM T")->toInt(), 50) << crash;
        EXPECT_EQ(db.readFirst("SELECT COUNT(*) FROM T WHERE X = :X", {{":X", QString(1500, 'k')}})->toInt(), 50)
            << crash;
    }
}
