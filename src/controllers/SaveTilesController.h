#pragma once

#include <QObject>
#include <QSet>
#include <QString>

#include "platform/device/NetworkClient.h"

class CacheItem;
class QNetworkReply;

// One write-behind caching run: fetches every tile queued in Model's
// cacheItemDict again and stores each that arrives as a picture in its map
// type's cache; restores the local map-service description when it is
// missing. Made for one run; its fetches are its children and end with it.
class SaveTilesController : public QObject
{
    Q_OBJECT
public:
    explicit SaveTilesController(NetworkClient &network, QObject *parent = nullptr);
    // A run dropped with fetches open ends them, and counts as finished.
    ~SaveTilesController() override;

    void saveTiles();

    // The bounds of each tile fetch and of the description fetch.
    NetworkLimits tileLimits;
    NetworkLimits descriptionLimits;

    // This run's tile fetches still open.
    int openFetches() const { return m_open; }
    // Whether any run is fetching the tile at that address now.
    static bool isFetching(const QString &address) { return fetching().contains(address); }
    // The file the tiled layer reads its tiling from while offline.
    static QString descriptionFile();

signals:
    // Every fetch of the run, tiles and description, has ended; a run with
    // nothing to fetch says so within saveTiles(), so connect first.
    void finished();

private:
    void fetchTile(const QString &address, const CacheItem &item);
    void tileArrived(QNetworkReply *reply, const CacheItem &item);
    void store(const CacheItem &item, const QByteArray &bytes);
    void fetchEnded(const QString &address);
    void restoreDescription();
    void descriptionArrived(QNetworkReply *reply);
    void checkFinished();

    // Addresses fetched by any run, so a tile queued again while its fetch
    // runs is not fetched twice.
    static QSet<QString> &fetching();
    static bool s_descriptionFetching;

    NetworkClient &m_network;
    int m_open = 0;
    QSet<QString> m_mine;
    bool m_describing = false;
};
