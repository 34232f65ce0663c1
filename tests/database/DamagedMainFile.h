#pragma once

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <openssl/evp.h>
#include <sqlite3.h>

#include "database/DatabaseKey.h"
#include "database/DbConnection.h"
#include "database/FileSchema.h"
#include "database/ParamsStore.h"
#include "database/PictureTile.h"
#include "database/TileCacheStore.h"

// A main file written by the app's own stores at a path of the test's, laid
// out so each region can be cut or damaged: the four documents, a batch of
// tiles, the routes saved again larger (so their pages lie in the middle of
// the file), and more tiles. The pages each document needs are read from
// the file itself: with incremental auto-vacuum, a table made later takes
// its root at the front and moves the page that was there to the end.
class DamagedMainFile
{
public:
    struct Params : ParamsStore {
        explicit Params(const QString &path) { openAt(path, FileSchema::createMain); }
    };
    struct Tiles : TileCacheStore {
        Tiles(const char *table, const QString &path)
            : TileCacheStore(table, path, DatabaseKey::rawKeyHex())
        {
        }
    };

    static constexpr int tilesPerBatch = 600;

    // Pages of the file, 1024 bytes each, before and after the middle document.
    qint64 middleFrom = 0;
    qint64 middleTo = 0;
    QHash<QString, QString> documents;
    // Pages (numbered from 1) that reading each document's row touches: the
    // b-tree's down to the row's, then its overflow pages in their order.
    QHash<QString, QList<qint64>> pagesOf;
    bool autoVacuum = false;

    static QString text(char fill, int size)
    {
        return QStringLiteral("<root>") + QString(size, QLatin1Char(fill)) + QStringLiteral("</root>");
    }

    // Without auto-vacuum, as the files made before it: the file's first
    // page is written before any store's connection sets the mode.
    explicit DamagedMainFile(const QString &path, bool withAutoVacuum = true)
    {
        if (!withAutoVacuum)
            writeFirstPage(path);
        QByteArray payload(1500, Qt::Uninitialized);
        auto tiles = [&](const char *table) {
            Tiles store(table, path);
            for (int i = 0; i < tilesPerBatch; ++i) {
                QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(payload.data()), payload.size() / 4);
                store.addMaps(pictureTile(payload), QStringLiteral("l10r%1c7").arg(i));
            }
        };
        documents.insert("setting.xml", text('s', 300));
        // Sizes whose rows keep the least in the document table's page, so
        // that page holds every row and never moves to the end of the file.
        documents.insert("waypointsXML.xml", text('w', 40823));
        documents.insert("RouteXML.xml", text('r', 2000));
        documents.insert("ProfileXML.xml", text('p', 60));
        {
            Params params(path);
            for (const char *name : {"setting.xml", "waypointsXML.xml", "RouteXML.xml", "ProfileXML.xml"})
                params.addParams(documents[name], name);
        }
        tiles("MAPSWORLD");
        middleFrom = QFileInfo(path).size() / 1024;
        documents.insert("RouteXML.xml", text('r', 30135));
        Params(path).addParams(documents["RouteXML.xml"], "RouteXML.xml");
        middleTo = QFileInfo(path).size() / 1024;
        tiles("MAPS");
        readLayout(path);
    }

    // The documents whose pages all avoid the damaged ones.
    QStringList intactWhen(const std::function<bool(qint64)> &damaged) const
    {
        QStringList intact;
        for (auto it = pagesOf.begin(); it != pagesOf.end(); ++it) {
            if (std::none_of(it->begin(), it->end(), damaged))
                intact.append(it.key());
        }
        intact.sort();
        return intact;
    }

    static void cut(const QString &path, qint64 bytes) { QFile(path).resize(bytes); }

    static void overwritePages(const QString &path, qint64 fromPage, qint64 toPage)
    {
        QFile f(path);
        f.open(QIODevice::ReadWrite);
        f.seek(fromPage * 1024);
        f.write(QByteArray(int((toPage - fromPage) * 1024), '\x5a'));
    }

private:
    static constexpr int pageBytes = 1024;
    // The cipher's reserve at each page's end: IV, then the page's HMAC.
    static constexpr int reserve = 48;
    static constexpr int usable = pageBytes - reserve;

    static quint32 be32(const QByteArray &b, qint64 at)
    {
        return quint32(quint8(b[at])) << 24 | quint32(quint8(b[at + 1])) << 16 | quint32(quint8(b[at + 2])) << 8
            | quint8(b[at + 3]);
    }
    static quint16 be16(const QByteArray &b, qint64 at) { return quint16(quint8(b[at]) << 8 | quint8(b[at + 1])); }
    static quint64 varint(const QByteArray &b, qint64 &at)
    {
        quint64 v = 0;
        for (int i = 0; i < 8; ++i) {
            const quint8 c = quint8(b[at++]);
            v = v << 7 | (c & 0x7f);
            if (!(c & 0x80))
                return v;
        }
        return v << 8 | quint8(b[at++]);
    }

    static void writeFirstPage(const QString &path)
    {
        sqlite3 *db = nullptr;
        sqlite3_open(path.toUtf8().constData(), &db);
        const QByteArray setup = "PRAGMA key = \"x'" + DatabaseKey::rawKeyHex()
            + "'\"; PRAGMA cipher_page_size = 1024; PRAGMA user_version = 1;";
        sqlite3_exec(db, setup.constData(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }

    // Page n in the clear; page 1 keeps the salt where the engine's header was.
    static QByteArray page(const QByteArray &file, const QByteArray &key, qint64 n)
    {
        const QByteArray raw = file.mid((n - 1) * pageBytes, pageBytes);
        const int skip = n == 1 ? 16 : 0;
        QByteArray clear(pageBytes, '\0');
        EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
        EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, reinterpret_cast<const unsigned char *>(key.constData()),
                           reinterpret_cast<const unsigned char *>(raw.constData() + usable));
        EVP_CIPHER_CTX_set_padding(ctx, 0);
        int out = 0;
        EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char *>(clear.data() + skip), &out,
                          reinterpret_cast<const unsigned char *>(raw.constData() + skip), usable - skip);
        EVP_CIPHER_CTX_free(ctx);
        return clear;
    }

    // Walks the document table's b-tree from its root: each row needs the
    // pages down to its leaf and its chain of overflow pages.
    void readLayout(const QString &path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        const QByteArray file = f.readAll();
        const QByteArray key = QByteArray::fromHex(DatabaseKey::rawKeyHex());
        const QByteArray header = page(file, key, 1);
        // Another cipher layout would read as garbage; no pages then, which
        // the tests take as every document lost.
        if (be16(header, 16) != pageBytes || quint8(header[20]) != reserve)
            return;
        autoVacuum = be32(header, 52) != 0;
        DbConnection db(DatabaseKey::rawKeyHex());
        db.open(path, [] {});
        QHash<qint64, QString> names;
        for (auto it = documents.begin(); it != documents.end(); ++it)
            names.insert(db.readFirst("SELECT rowid FROM PARAMS WHERE CID = :c", {{":c", it.key()}})->toLongLong(),
                         it.key());
        const qint64 root = db.readFirst("SELECT rootpage FROM sqlite_master WHERE name = 'PARAMS'")->toLongLong();

        const std::function<void(qint64, QList<qint64>)> walk = [&](qint64 n, QList<qint64> path) {
            const QByteArray b = page(file, key, n);
            path.append(n);
            const qint64 h = n == 1 ? 100 : 0;
            const bool interior = b[h] == 5;
            const int cells = be16(b, h + 3);
            for (int i = 0; i < cells; ++i) {
                qint64 at = be16(b, h + (interior ? 12 : 8) + 2 * i);
                if (interior) {
                    walk(be32(b, at), path);
                    continue;
                }
                const qint64 size = qint64(varint(b, at));
                const qint64 rowid = qint64(varint(b, at));
                QList<qint64> pages = path;
                const qint64 most = usable - 35, least = (usable - 12) * 32 / 255 - 23;
                if (size > most) {
                    const qint64 k = least + (size - least) % (usable - 4);
                    for (qint64 next = be32(b, at + (k <= most ? k : least)); next;
                         next = be32(page(file, key, next), 0))
                        pages.append(next);
                }
                if (names.contains(rowid))
                    pagesOf.insert(names[rowid], pages);
            }
            if (interior)
                walk(be32(b, h + 8), path);
        };
        walk(root, {1});
    }

public:
    static qint64 rows(const QString &path, const char *table)
    {
        DbConnection probe(DatabaseKey::rawKeyHex());
        probe.open(path, [] {});
        return probe.readFirst((QByteArray("SELECT count(*) FROM ") + table).constData())->toLongLong();
    }
};
