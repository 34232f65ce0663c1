#pragma once

#include <QObject>
#include <optional>

#include "model/CacheItem.h"
#include "platform/device/NetworkClient.h"

class QNetworkReply;

// One download slot of an area download: fetches one tile at a time and
// stores it in the offline store under the item's path, the tile's normal
// key. Only a whole reply with a success status whose bytes make a picture
// is stored. A fetch has a time-out, so a hung one frees its slot; it ends
// with the slot. The slot is free as soon as its reply is in; the tile is
// written with others (OfflineTileBatch), also when the slot has gone in
// between, and reported stored once written.
class SaveTilesUtils : public QObject
{
    Q_OBJECT
public:
    static constexpr int FetchTimeoutMs = 15000;

    // Fetches through the app's network client.
    explicit SaveTilesUtils(QObject *parent = nullptr);
    explicit SaveTilesUtils(NetworkClient &network, QObject *parent = nullptr);
    // An open fetch ends with the slot, unreported.
    ~SaveTilesUtils() override;

    // False while a fetch runs; true again when its reply is in, before the
    // tile is reported.
    bool isFree = true;

    // Starts the fetch of the item and reports its end with stored() or
    // failed(). Returns false, fetching and reporting nothing, while the app
    // is offline or the slot is busy: the slot stays as it was.
    bool loadAndSave(const CacheItem &item);

    // The bounds of each fetch.
    NetworkLimits limits;

signals:
    // The tile is in the offline store.
    void stored(const CacheItem &item);
    // Nothing was stored: transport error, time-out, error status, cut-off
    // or oversized reply, bytes that make no picture, or a failed write.
    void failed(const CacheItem &item);
    // The fetch has ended and the slot takes the next tile; its report
    // (failed, or stored once written) comes before or after this.
    void freed();

private:
    void replied(QNetworkReply *reply, const CacheItem &item);
    // The reply's bytes when they make a tile to store.
    static std::optional<QByteArray> tileOf(QNetworkReply *reply);

    NetworkClient &m_network;
};
