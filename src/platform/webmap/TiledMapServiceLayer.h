#pragma once

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "platform/webmap/MapLayer.h"
#include "platform/webmap/MapServiceDescription.h"
#include "platform/webmap/TileImageCache.h"
#include "platform/webmap/TileRequest.h"

class QNetworkReply;
class TileDecoder;

// A layer of tiles laid out by a map-service description. The description
// comes from the service ("?f=json") or from a file in app storage
// ("app-storage:/name"); each tile's request comes from getTileURL, which
// subclasses answer.
//
// Signals: load when the description is read; loadError whenever it cannot
// be had; fault, before loadError, when the request for it failed. A tile
// that cannot be had stays empty and signals nothing.
class TiledMapServiceLayer : public MapLayer
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(bool isLoaded READ isLoaded NOTIFY loadedChanged)
public:
    static constexpr int DescriptionTimeoutMs = 20000;
    static constexpr int TileTimeoutMs = 15000;
    // Far beyond any real answer; a larger one is cut off as it arrives.
    static constexpr qint64 MaxDescriptionBytes = 4 * 1024 * 1024;
    static constexpr qint64 MaxTileBytes = 16 * 1024 * 1024;
    // More tiles than this in one view is no view a screen shows; nothing is asked.
    static constexpr int MaxTilesPerView = 2048;
    // How many levels up a loading tile looks for a picture to stretch.
    static constexpr int MaxFallbackLevels = 6;
    // The address by which the offline chart asks for its tile of no chart;
    // it is answered with a picture of the component's own.
    static QString defaultTileAddress() { return QStringLiteral("../image/defaultTile.png"); }
    static QImage defaultTilePicture(int width, int height);

    struct TileId {
        int level = 0;
        int row = 0;
        int col = 0;
        bool operator==(const TileId &other) const = default;
    };

    explicit TiledMapServiceLayer(QObject *parent = nullptr);
    ~TiledMapServiceLayer() override;

    QString url() const { return m_url; }
    void setUrl(const QString &url);
    bool isLoaded() const { return m_description.has_value(); }
    const std::optional<MapServiceDescription> &description() const { return m_description; }

    // The request of one tile, rows counted from the top. This default is the
    // service's own tile address.
    Q_INVOKABLE virtual TileRequest getTileURL(int level, int row, int col);
    // Asks for every visible tile again; the pictures held so far are dropped.
    Q_INVOKABLE void refresh();

    // Takes the tiling from a description made in code instead of one read
    // from an address; the address is cleared.
    void setDescription(const MapServiceDescription &description);

    QSGNode *updateNode(QSGNode *old, const MapNodeContext &context) override;

    // Tiles asked for and not yet drawn or failed.
    int pendingTileCount() const { return int(m_pending.size()); }
    bool hasPicture(int level, int row, int col) const;

signals:
    void urlChanged();
    void loadedChanged();
    void load();
    void loadError(const QString &message);
    void fault(const QString &message);
    // The tiles of the latest pan, zoom or refresh are all drawn or failed.
    void updateEnd();

protected:
    void attached() override;
    void viewChanged() override;
    void viewSettled() override;

private:
    void loadDescription();
    void descriptionArrived(int sequence, const QByteArray &json);
    void descriptionFailed(int sequence, const QString &message, bool requestFailed);
    void dropTiles();
    void requestTile(const TileId &id);
    void tileBytesArrived(const TileId &id, int generation, const QByteArray &bytes);
    void tileDecoded(const TileId &id, int generation, const QImage &image);
    void tileFailed(const TileId &id, int generation);
    bool isInView(const TileId &id) const;
    void scheduleSettleCheck();
    void checkSettled();
    TileImageCache::Key cacheKey(const TileId &id) const;
    void useDescription(MapServiceDescription description);

    QString m_url;
    std::optional<MapServiceDescription> m_description;
    int m_descriptionSequence = 0;
    QPointer<QNetworkReply> m_descriptionReply;

    int m_generation = 0;
    TileDecoder *m_decoder;
    QHash<TileId, QPointer<QNetworkReply>> m_pending;
    QSet<TileId> m_failed;
    int m_viewLevel = -1;
    MapServiceDescription::TileRange m_viewRange;
    bool m_updateOpen = false;
    bool m_settleQueued = false;
    // Pictures arrived or went since the nodes were last laid out.
    bool m_tilesChanged = true;
};

size_t qHash(const TiledMapServiceLayer::TileId &id, size_t seed = 0) noexcept;
