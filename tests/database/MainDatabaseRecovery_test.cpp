/*
 * Cuts or overwrites copies of a main file and checks what MainDatabaseRecovery::check() makes of
 * them: sound, missing, recovered or kept aside. DamagedMainFile writes the file and knows which
 * pages hold a document, so the expected survivors are worked out from the layout and not listed
 * by hand. recoversWhatSurvives() runs its cases for files with and without auto-vacuum. Problem
 * reports gather across the tests, so their order counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "database/DamagedMainFile.h"
#include "database/MainDatabaseRecovery.h"
#include "database/StorageProblems.h"

namespace {
using Outcome = MainDatabaseRecovery::Outcome;

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

QStringList asideFiles(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList({"repos.txt" + MainDatabaseRecovery::asideSuffix + "*"}, QDir::Files);
}

// One file written by the stores, copied for each case.
class MainDatabaseRecoveryTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        source = new QTemporaryDir;
        layout = new DamagedMainFile(source->filePath("repos.txt"));
        original = bytesOf(source->filePath("repos.txt"));
    }
    static void TearDownTestSuite()
    {
        delete layout;
        delete source;
    }
    void SetUp() override
    {
        path = dir.filePath("repos.txt");
        // The file is closed when out goes out of scope, so the test body finds all its bytes on
        // disk.
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(original);
    }
    Outcome check() { return MainDatabaseRecovery::check(path, DatabaseKey::rawKeyHex()); }

    static inline QTemporaryDir *source = nullptr;
    static inline DamagedMainFile *layout = nullptr;
    static inline QByteArray original;
    QTemporaryDir dir;
    QString path;
};
}

TEST_F(MainDatabaseRecoveryTest, ASoundOrMissingFileIsLeftAlone)
{
    EXPECT_EQ(check(), Outcome::Sound);
    EXPECT_EQ(bytesOf(path), original);
    EXPECT_TRUE(asideFiles(dir).isEmpty());

    // Damage inside the tiles alone leaves every document readable.
    const qint64 from = layout->middleFrom - 40, to = layout->middleFrom - 30;
    ASSERT_EQ(layout->intactWhen([=](qint64 page) { return page > from && page <= to; }).size(), 4);
    DamagedMainFile::overwritePages(path, from, to);
    EXPECT_EQ(check(), Outcome::Sound);

    QFile::remove(path);
    EXPECT_EQ(check(), Outcome::Missing);
    EXPECT_FALSE(QFile::exists(path));
}

// Each cut or damage: the documents whose pages all survive must come back
// equal, the others not at all; which tiles come back.
void recoversWhatSurvives(const DamagedMainFile &layout, const QByteArray &original)
{
    // damage changes the file and damagedPage tells which pages that spoils. The two must agree,
    // since the expected survivors come from damagedPage. lost guards against a case that misses
    // its target.
    struct Case {
        const char *what;
        std::function<void(const QString &)> damage;
        std::function<bool(qint64)> damagedPage; // numbered from 1
        QStringList lost; // at least these
        bool firstTilesWhole;
    };
    const qint64 size = original.size();
    const qint64 from = layout.middleFrom, to = layout.middleTo;
    // Page n ends at byte n * 1024 and is lost if that lies past the cut. With a cut at 2500
    // bytes, page 2 ends at 2048 and survives; page 3 ends at 3072 and is lost, though part of it
    // remains.
    const auto cutAt = [](qint64 bytes) -> std::function<bool(qint64)> {
        return [bytes](qint64 page) { return page * 1024 > bytes; };
    };
    const auto overwritten = [](qint64 fromPage, qint64 toPage) -> std::function<bool(qint64)> {
        return [=](qint64 page) { return page > fromPage && page <= toPage; };
    };
    // A row whose last page alone is cut must not come back with a tail of zeros.
    const QList<qint64> route = layout.pagesOf["RouteXML.xml"];
    EXPECT_EQ(route.last(), *std::max_element(route.begin(), route.end()));
    const qint64 routeEnd = (route.last() - 1) * 1024;
    // from and to are page numbers, so a cut multiplies them by 1024 while overwritePages() takes
    // them as they are. The margin of 3 pages keeps the overwriting inside the middle range.
    std::vector<Case> cases = {
        {"cut by one byte", [size](const QString &p) { DamagedMainFile::cut(p, size - 1); }, cutAt(size - 1), {}, true},
        {"cut inside the last tiles",
         [size](const QString &p) { DamagedMainFile::cut(p, size * 9 / 10 + 517); },
         cutAt(size * 9 / 10 + 517),
         {},
         true},
        {"cut inside the middle document",
         [from, to](const QString &p) { DamagedMainFile::cut(p, (from + to) / 2 * 1024); },
         cutAt((from + to) / 2 * 1024),
         {"RouteXML.xml"},
         true},
        {"cut inside the first tiles",
         [from](const QString &p) { DamagedMainFile::cut(p, from * 1024 / 2); },
         cutAt(from * 1024 / 2),
         {"RouteXML.xml"},
         false},
        {"damaged in the middle",
         [from, to](const QString &p) { DamagedMainFile::overwritePages(p, from + 3, to - 3); },
         overwritten(from + 3, to - 3),
         {"RouteXML.xml"},
         true},
        {"cut before the middle document's last page",
         [routeEnd](const QString &p) { DamagedMainFile::cut(p, routeEnd); },
         cutAt(routeEnd),
         {"RouteXML.xml"},
         true},
    };
    // No row needs the pointer map to be read.
    if (layout.autoVacuum)
        cases.push_back({"damaged pointer map",
                         [](const QString &p) { DamagedMainFile::overwritePages(p, 1, 2); },
                         overwritten(1, 2),
                         {},
                         true});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList intact = layout.intactWhen(c.damagedPage);
        // The layout is what the case means to damage.
        EXPECT_TRUE(intact.contains("setting.xml") && intact.contains("ProfileXML.xml"))
            << intact.join(' ').toStdString();
        for (const QString &name : c.lost)
            EXPECT_FALSE(intact.contains(name)) << name.toStdString();

        // A folder for this case alone, so the file found aside cannot stem from an earlier case.
        QTemporaryDir caseDir;
        const QString p = caseDir.filePath("repos.txt");
        QFile out(p);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(original);
        out.close();
        c.damage(p);
        const QByteArray damaged = bytesOf(p);

        EXPECT_EQ(MainDatabaseRecovery::check(p, DatabaseKey::rawKeyHex()), Outcome::Recovered);
        const QStringList aside = asideFiles(caseDir);
        ASSERT_EQ(aside.size(), 1);
        EXPECT_EQ(bytesOf(caseDir.filePath(aside[0])), damaged); // kept as it was

        DamagedMainFile::Params recovered(p);
        for (auto it = layout.documents.begin(); it != layout.documents.end(); ++it) {
            if (intact.contains(it.key()))
                EXPECT_EQ(recovered.loadParams(it.key()), it.value()) << it.key().toStdString();
            else
                EXPECT_FALSE(recovered.loadParams(it.key()).has_value()) << it.key().toStdString();
        }
        EXPECT_EQ(DamagedMainFile::rows(p, "PARAMS"), intact.size()); // and no row of what was cut
        const qint64 world = DamagedMainFile::rows(p, "MAPSWORLD");
        if (c.firstTilesWhole)
            EXPECT_EQ(world, DamagedMainFile::tilesPerBatch);
        else
            EXPECT_GT(world, 0);
        // A recovered file must pass as sound, or the next check would recover it again and set
        // another file aside.
        EXPECT_EQ(MainDatabaseRecovery::check(p, DatabaseKey::rawKeyHex()), Outcome::Sound);
    }
    // The tiles behind the damage are read too.
    QTemporaryDir again;
    const QString p = again.filePath("repos.txt");
    QFile out(p);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(original);
    out.close();
    // Makes three holes: pages 101 to 104, four pages beyond the middle document, and the middle
    // itself. Keeping over nine tenths of both tables needs a reader that goes on past a hole, and
    // the upper bound shows that both tables did lose tiles.
    DamagedMainFile::overwritePages(p, 100, 104);
    DamagedMainFile::overwritePages(p, layout.middleTo + 200, layout.middleTo + 204);
    DamagedMainFile::overwritePages(p, from + 3, to - 3);
    ASSERT_EQ(MainDatabaseRecovery::check(p, DatabaseKey::rawKeyHex()), Outcome::Recovered);
    for (const char *table : {"MAPSWORLD", "MAPS"}) {
        const qint64 tiles = DamagedMainFile::rows(p, table);
        EXPECT_GT(tiles, DamagedMainFile::tilesPerBatch * 9 / 10) << table;
        EXPECT_LT(tiles, DamagedMainFile::tilesPerBatch) << table;
    }
}

TEST_F(MainDatabaseRecoveryTest, CutOrDamagedFilesAreKeptAsideAndWhatReadsIsRecovered)
{
    ASSERT_TRUE(layout->autoVacuum);
    recoversWhatSurvives(*layout, original);
}

// Files made before incremental auto-vacuum keep their roots where they were made.
TEST_F(MainDatabaseRecoveryTest, FilesWithoutAutoVacuumAreRecoveredAlike)
{
    QTemporaryDir dir;
    // false asks for a file without auto-vacuum, which the assertion below confirms. The pointer
    // map case is then left out, as such a file has no pointer map.
    const DamagedMainFile older(dir.filePath("repos.txt"), false);
    ASSERT_FALSE(older.autoVacuum);
    recoversWhatSurvives(older, bytesOf(dir.filePath("repos.txt")));
}

TEST_F(MainDatabaseRecoveryTest, AnotherKeyOrNoDatabaseIsKeptAsideUntouched)
{
    const QByteArray otherKey(64, 'b');
    // Three unreadable kinds: a sound database under another key, 8192 bytes of one value, and a
    // text of 26 bytes, shorter than a page. The last two get the right key, so there the content
    // alone is at fault.
    for (const QByteArray &bytes : {original, QByteArray(8192, '\x11'), QByteArray("plain text, not a database")}) {
        QTemporaryDir caseDir;
        const QString p = caseDir.filePath("repos.txt");
        QFile out(p);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        out.close();
        const QByteArray key = bytes == original ? otherKey : DatabaseKey::rawKeyHex();
        EXPECT_EQ(MainDatabaseRecovery::check(p, key), Outcome::KeptAside);
        EXPECT_FALSE(QFile::exists(p)); // the stores make a new one
        const QStringList aside = asideFiles(caseDir);
        ASSERT_EQ(aside.size(), 1);
        EXPECT_EQ(bytesOf(caseDir.filePath(aside[0])), bytes);
    }
    // Three files give one STORAGE_UNREADABLE, so a code is listed once. STORAGE_RECOVERED comes
    // from the recovery tests above, which have to run earlier in the same process.
    EXPECT_EQ(StorageProblems::getInstance().reported(), (QStringList{"STORAGE_RECOVERED", "STORAGE_UNREADABLE"}));
}

TEST_F(MainDatabaseRecoveryTest, ARecoveryStoppedBeforeItsLastRenameIsFinished)
{
    // The state just before the last rename: nothing under the main name, the finished copy under
    // .recovered. check() has to put that copy in place instead of answering Missing.
    ASSERT_TRUE(QFile::rename(path, path + ".recovered"));
    EXPECT_EQ(check(), Outcome::Recovered);
    EXPECT_EQ(bytesOf(path), original);
}
