#pragma once

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QString>

#include "database/DatabaseKey.h"
#include "database/DbConnection.h"
#include "database/ParamsStore.h"
#include "database/PictureTile.h"
#include "database/TileCacheStore.h"

// A main file written by the app's own stores at a path of the test's, laid
// out so each region can be cut or damaged: the four documents, a batch of
// tiles, the routes saved again larger (so their pages lie in the middle of
// the file), and more tiles.
class DamagedMainFile
{
public:
    struct Params : ParamsStore
    {
        explicit Params(const QString &path) { openAt(path); }
    };
    struct Tiles : TileCacheStore
    {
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

    static QString text(char fill, int size)
    {
        return QStringLiteral("<root>") + QString(size, QLatin1Char(fill)) + QStringLiteral("</root>");
    }

    explicit DamagedMainFile(const QString &path)
    {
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
    }

    static void cut(const QString &path, qint64 bytes) { QFile(path).resize(bytes); }

    static void overwritePages(const QString &path, qint64 fromPage, qint64 toPage)
    {
        QFile f(path);
        f.open(QIODevice::ReadWrite);
        f.seek(fromPage * 1024);
        f.write(QByteArray(int((toPage - fromPage) * 1024), '\x5a'));
    }

    static qint64 rows(const QString &path, const char *table)
    {
        DbConnection probe(DatabaseKey::rawKeyHex());
        probe.open(path, [] {});
        return probe.readFirst((QByteArray("SELECT count(*) FROM ") + table).constData())->toLongLong();
    }
};
