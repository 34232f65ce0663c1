/*
 * Loads a map-service description, fetches the tiles the view needs and builds the scene-graph
 * nodes that show them. A new URL or description drops the tiles and raises a sequence and a
 * generation number, by which late answers are recognised and ignored. viewChanged() picks the
 * missing tiles, requestTile() finds where each comes from, and the bytes pass through the decoder
 * into the shared image cache. updateNode() reads that cache and fills gaps with coarser or finer
 * tiles. updateEnd() follows once no tile in view is pending.
 */
#include "platform/webmap/TiledMapServiceLayer.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTransformNode>
#include <QUrlQuery>
#include <cmath>

#include "platform/device/NetworkClient.h"
#include "platform/device/StoragePaths.h"
#include "platform/webmap/MapNodeContext.h"
#include "platform/webmap/ReplySizeLimit.h"
#include "platform/webmap/TextureCache.h"
#include "platform/webmap/TileDecoder.h"
#include "platform/webmap/WebMap.h"
#include "utility/NumberText.h"

namespace {
const QString AppStoragePrefix = QStringLiteral("app-storage:/");

bool isHttp(const QUrl &url)
{
    return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

// Built-in pictures live in the app's resources.
bool isResource(const QString &address)
{
    return address.startsWith(QLatin1String("qrc:/")) || address.startsWith(QLatin1String(":/"));
}

QString resourcePath(const QString &address)
{
    // Cuts the letters qrc and keeps the colon, the form QFile reads: qrc:/a.png becomes :/a.png.
    return address.startsWith(QLatin1String("qrc:")) ? address.mid(3) : address;
}

QString replyFailure(QNetworkReply *reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Transport errors come first, with Qt's own text. A status of 0 means the reply carries none
    // and is not a failure by itself.
    if (reply->error() != QNetworkReply::NoError)
        return reply->errorString();
    if (status != 0 && (status < 200 || status > 299))
        return QStringLiteral("HTTP status %1").arg(status);
    return {};
}
}

size_t qHash(const TiledMapServiceLayer::TileId &id, size_t seed) noexcept
{
    return qHashMulti(seed, id.level, id.row, id.col);
}

TiledMapServiceLayer::TiledMapServiceLayer(QObject *parent)
    : MapLayer(parent)
    , m_decoder(new TileDecoder(this))
{
}

TiledMapServiceLayer::~TiledMapServiceLayer()
{
    // The abort answers at once; a layer going away reports no failure.
    ++m_descriptionSequence;
    if (m_descriptionReply)
        m_descriptionReply->abort();
    // The shared cache outlives the layer, so its images are taken out here.
    dropTiles();
}

void TiledMapServiceLayer::setUrl(const QString &url)
{
    if (m_url == url)
        return;
    m_url = url;
    emit urlChanged();
    loadDescription();
}

TileRequest TiledMapServiceLayer::getTileURL(int level, int row, int col)
{
    // The order is level, row, column: level 5, row 12, column 20 ends in /tile/5/12/20.
    return TileRequest(m_url + QStringLiteral("/tile/") + NumberText::toText(level) + QLatin1Char('/')
                       + NumberText::toText(row) + QLatin1Char('/') + NumberText::toText(col));
}

void TiledMapServiceLayer::refresh()
{
    // This forgets the failed tiles too, so viewChanged() asks for them again.
    dropTiles();
    viewChanged();
    scheduleSettleCheck();
    emit repaintNeeded();
}

bool TiledMapServiceLayer::hasPicture(int level, int row, int col) const
{
    return TileImageCache::shared().contains(cacheKey({level, row, col}));
}

void TiledMapServiceLayer::attached()
{
    viewChanged();
    scheduleSettleCheck();
}

// --- the description ---

void TiledMapServiceLayer::loadDescription()
{
    // Raised before the abort below, so the finished signal of the old reply carries a stale
    // number and is ignored.
    const int sequence = ++m_descriptionSequence;
    if (m_descriptionReply)
        m_descriptionReply->abort();
    dropTiles();
    const bool wasLoaded = m_description.has_value();
    m_description.reset();
    if (wasLoaded)
        emit loadedChanged();
    emit repaintNeeded();
    if (m_url.isEmpty())
        return;

    if (m_url.startsWith(AppStoragePrefix)) {
        const QString name = m_url.mid(AppStoragePrefix.size());
        // Only a plain file name of app storage: nothing that reaches another folder.
        if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
            || name.contains(QLatin1String(".."))) {
            QMetaObject::invokeMethod(
                this,
                [this, sequence, name]() {
                    descriptionFailed(sequence, QStringLiteral("Refused description name: %1").arg(name), false);
                },
                Qt::QueuedConnection);
            return;
        }
        QFile file(StoragePaths::appStorageFile(name));
        const bool opened = file.open(QIODevice::ReadOnly);
        const QByteArray json = opened ? file.readAll() : QByteArray();
        // Copied now, because the file object is gone when the queued call runs.
        const QString error = file.errorString();
        // Answered on the next turn of the loop, as a network answer would be.
        QMetaObject::invokeMethod(
            this,
            [this, sequence, opened, json, error]() {
                if (opened)
                    descriptionArrived(sequence, json);
                else
                    descriptionFailed(sequence,
                                      QStringLiteral("Cannot read the map-service description: %1").arg(error), true);
            },
            Qt::QueuedConnection);
        return;
    }

    QUrl address(m_url);
    if (!isHttp(address)) {
        // Queued, so setUrl() has returned by the time loadError is emitted.
        QMetaObject::invokeMethod(
            this,
            [this, sequence]() {
                descriptionFailed(sequence, QStringLiteral("Unsupported map-service address: %1").arg(m_url), false);
            },
            Qt::QueuedConnection);
        return;
    }
    QUrlQuery query(address);
    // An f already in the address gives way to the JSON one: ?f=html&x=1 becomes ?x=1&f=json.
    query.removeAllQueryItems(QStringLiteral("f"));
    query.addQueryItem(QStringLiteral("f"), QStringLiteral("json"));
    address.setQuery(query);
    QNetworkRequest request(address);
    request.setTransferTimeout(DescriptionTimeoutMs);
    QNetworkReply *reply = NetworkClient::shared().get(request, this);
    m_descriptionReply = reply;
    ReplySizeLimit::apply(reply, MaxDescriptionBytes);
    connect(reply, &QNetworkReply::finished, this, [this, reply, sequence]() {
        // Deleted later because the reply is still emitting this very signal.
        reply->deleteLater();
        // Tested first, so a reply over the limit gets its own message and raises no fault.
        if (ReplySizeLimit::exceeded(reply)) {
            descriptionFailed(sequence, QStringLiteral("The map-service description is too large"), false);
            return;
        }
        const QString failure = replyFailure(reply);
        if (failure.isEmpty())
            descriptionArrived(sequence, reply->readAll());
        else
            descriptionFailed(sequence, QStringLiteral("Cannot load the map-service description: %1").arg(failure),
                              true);
    });
}

void TiledMapServiceLayer::descriptionArrived(int sequence, const QByteArray &json)
{
    // Drops an answer that belongs to an earlier URL or that setDescription() has overtaken.
    if (sequence != m_descriptionSequence)
        return;
    QString error;
    std::optional<MapServiceDescription> description = MapServiceDescription::parse(json, &error);
    if (!description) {
        descriptionFailed(sequence, error, false);
        return;
    }
    useDescription(std::move(*description));
}

void TiledMapServiceLayer::setDescription(const MapServiceDescription &description)
{
    // Without this, a description still on its way for the old URL could replace the one given
    // here.
    ++m_descriptionSequence;
    if (m_descriptionReply)
        m_descriptionReply->abort();
    if (!m_url.isEmpty()) {
        m_url.clear();
        emit urlChanged();
    }
    dropTiles();
    useDescription(description);
}

void TiledMapServiceLayer::useDescription(MapServiceDescription description)
{
    // Stored before the signals, so their handlers already find the layer loaded.
    m_description = std::move(description);
    emit loadedChanged();
    emit load();
    viewChanged();
    scheduleSettleCheck();
    emit repaintNeeded();
}

void TiledMapServiceLayer::descriptionFailed(int sequence, const QString &message, bool requestFailed)
{
    if (sequence != m_descriptionSequence)
        return;
    // A failure to get the data raises fault as well as loadError; a refused name or address, an
    // oversized reply or unreadable content raises loadError alone.
    if (requestFailed)
        emit fault(message);
    emit loadError(message);
}

// --- tiles ---

TileImageCache::Key TiledMapServiceLayer::cacheKey(const TileId &id) const
{
    // uid() keeps apart the tiles of layers that share the one cache.
    return {uid(), id.level, id.row, id.col};
}

void TiledMapServiceLayer::dropTiles()
{
    // Raised before the aborts, whose finished handlers must already see an old generation and
    // leave the new state alone.
    ++m_generation;
    // The loop walks a copy and m_pending is emptied first, so nothing an abort sets off can
    // disturb the iteration.
    const auto pending = m_pending;
    m_pending.clear();
    for (const QPointer<QNetworkReply> &reply : pending)
        if (reply)
            reply->abort();
    m_failed.clear();
    // With the level at -1, the next viewChanged() for a real level opens a new update even if the
    // same tiles are in view.
    m_viewLevel = -1;
    m_viewRange = {};
    TileImageCache::shared().removeLayer(uid());
    m_tilesChanged = true;
}

bool TiledMapServiceLayer::isInView(const TileId &id) const
{
    return id.level == m_viewLevel && id.row >= m_viewRange.rowMin && id.row <= m_viewRange.rowMax
        && id.col >= m_viewRange.colMin && id.col <= m_viewRange.colMax;
}

void TiledMapServiceLayer::viewChanged()
{
    WebMap *webMap = map();
    if (!isVisible() || !m_description || !webMap || !webMap->hasFrame())
        return;
    const MapViewport viewport = webMap->viewport();
    const MapServiceDescription::TileRange range = m_description->tileRange(viewport.extent(), viewport.level);
    // updateNode() draws nothing above the same limit, so fetching these tiles would be wasted.
    if (range.count() > MaxTilesPerView)
        return;
    if (viewport.level != m_viewLevel) {
        // Tiles of a level no longer shown would only hold up the new ones.
        QList<QPointer<QNetworkReply>> stale;
        for (auto it = m_pending.begin(); it != m_pending.end();) {
            // Entries with a null reply stay: their answer is queued or being decoded, and there
            // is nothing to abort.
            if (it.key().level != viewport.level && it.value()) {
                // Collected here and aborted after the loop, because an abort runs tileFailed(),
                // which changes m_pending and would upset the iterator.
                stale.append(it.value());
                it = m_pending.erase(it);
            } else {
                ++it;
            }
        }
        for (const QPointer<QNetworkReply> &reply : stale)
            if (reply)
                reply->abort();
    }
    // Only another set of tiles is a new update; a pan inside the same tiles is none.
    if (viewport.level != m_viewLevel || !(range == m_viewRange))
        m_updateOpen = true;
    m_viewLevel = viewport.level;
    m_viewRange = range;
    // Failures outside the new view are forgotten, so those tiles are asked for again when they
    // return. Tiles aborted above go too: tileFailed() may have noted them while the old level
    // still stood.
    for (auto it = m_failed.begin(); it != m_failed.end();)
        it = isInView(*it) ? std::next(it) : m_failed.erase(it);

    TileImageCache &cache = TileImageCache::shared();
    for (int row = range.rowMin; row <= range.rowMax; ++row)
        for (int col = range.colMin; col <= range.colMax; ++col) {
            const TileId id{viewport.level, row, col};
            // A tile is not asked for again while it is pending, has failed in this view or is
            // held.
            if (!m_pending.contains(id) && !m_failed.contains(id) && !cache.contains(cacheKey(id)))
                requestTile(id);
        }
}

void TiledMapServiceLayer::viewSettled()
{
    scheduleSettleCheck();
}

void TiledMapServiceLayer::requestTile(const TileId &id)
{
    const int generation = m_generation;
    // Entered before getTileURL() runs, so that code called from there which reaches viewChanged()
    // does not request the tile twice. The null reply also makes tiles without a network request
    // count as pending.
    m_pending.insert(id, nullptr);
    const TileRequest request = getTileURL(id.level, id.row, id.col);
    if (generation != m_generation)
        return; // the subclass refreshed from inside its answer
    if (!request.data.isEmpty()) {
        tileBytesArrived(id, generation, request.data);
        return;
    }
    if (request.url == defaultTileAddress()) {
        const int cols = m_description ? m_description->tileCols : 256;
        const int rows = m_description ? m_description->tileRows : 256;
        // Answered on the next turn of the loop, as a decoded picture would be.
        QMetaObject::invokeMethod(
            this, [this, id, generation, cols, rows]() { tileDecoded(id, generation, defaultTilePicture(cols, rows)); },
            Qt::QueuedConnection);
        return;
    }
    if (isResource(request.url)) {
        QFile file(resourcePath(request.url));
        if (file.open(QIODevice::ReadOnly))
            tileBytesArrived(id, generation, file.readAll());
        else
            tileFailed(id, generation);
        return;
    }
    const QUrl address(request.url);
    if (!isHttp(address)) {
        tileFailed(id, generation);
        return;
    }
    QNetworkRequest networkRequest(address);
    networkRequest.setTransferTimeout(TileTimeoutMs);
    QNetworkReply *reply = NetworkClient::shared().get(networkRequest, this);
    // Replaces the null entry, so the request can now be aborted.
    m_pending.insert(id, reply);
    ReplySizeLimit::apply(reply, MaxTileBytes);
    connect(reply, &QNetworkReply::finished, this, [this, reply, id, generation]() {
        reply->deleteLater();
        // After dropTiles() the same tile may already be requested anew; an old reply must not
        // touch that entry.
        if (generation != m_generation)
            return;
        if (!ReplySizeLimit::exceeded(reply) && replyFailure(reply).isEmpty())
            tileBytesArrived(id, generation, reply->readAll());
        else
            tileFailed(id, generation);
    });
}

void TiledMapServiceLayer::tileBytesArrived(const TileId &id, int generation, const QByteArray &bytes)
{
    // Room for tiles made for dense screens (twice the side), nothing larger.
    const int maxSide
        = m_description ? 2 * std::max(m_description->tileCols, m_description->tileRows) : TileDecoder::MaxSide;
    // For 256-pixel tiles maxSide is 512: a picture 512 wide passes, one 513 wide comes back null
    // and ends in tileFailed().
    m_decoder->decode(bytes, maxSide,
                      [this, id, generation](const QImage &image) { tileDecoded(id, generation, image); });
}

void TiledMapServiceLayer::tileDecoded(const TileId &id, int generation, const QImage &image)
{
    // dropTiles() may have run during decoding, and storing the image now would put an outdated
    // tile back into the cache.
    if (generation != m_generation)
        return;
    if (image.isNull()) {
        tileFailed(id, generation);
        return;
    }
    m_pending.remove(id);
    TileImageCache::shared().insert(cacheKey(id), image);
    m_tilesChanged = true;
    // A tile that has left the view is still cached for a later pan, but needs no repaint.
    if (isInView(id))
        emit repaintNeeded();
    scheduleSettleCheck();
}

void TiledMapServiceLayer::tileFailed(const TileId &id, int generation)
{
    if (generation != m_generation)
        return;
    m_pending.remove(id);
    // Remembered while in view, so that small pans do not ask for it again and again. Outside the
    // view the failure is forgotten at once.
    if (isInView(id))
        m_failed.insert(id);
    // A failed tile no longer holds up updateEnd(), so this may have been the last one waited for.
    scheduleSettleCheck();
}

void TiledMapServiceLayer::scheduleSettleCheck()
{
    // Tiles that arrive in the same turn of the loop share one queued check.
    if (m_settleQueued)
        return;
    m_settleQueued = true;
    QMetaObject::invokeMethod(this, &TiledMapServiceLayer::checkSettled, Qt::QueuedConnection);
}

void TiledMapServiceLayer::checkSettled()
{
    // Cleared first, so a check asked for from inside an updateEnd() handler is queued again.
    m_settleQueued = false;
    // The update stays open while the user is moving the map; viewSettled() queues another check.
    if (!m_updateOpen || !map() || map()->isInteracting())
        return;
    // Pending tiles outside the view do not delay the end of the update.
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it)
        if (isInView(it.key()))
            return;
    // Closed before the signal, because a handler may call refresh() and open a new update that
    // must stay open.
    m_updateOpen = false;
    emit updateEnd();
}

// --- drawing ---

QImage TiledMapServiceLayer::defaultTilePicture(int width, int height)
{
    // A pale chart of nothing: the sea's grey with the tile's edge drawn, so
    // the user sees where the downloaded chart ends.
    static QImage picture;
    // The last size is kept, so calls with the same size share one set of pixels.
    if (picture.width() != width || picture.height() != height) {
        QImage made(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
        made.fill(QColor(0xe6, 0xea, 0xed));
        QPainter painter(&made);
        painter.setPen(QColor(0xc9, 0xd0, 0xd6));
        // The far lines of drawRect() fall at x + width and y + height; one less keeps them
        // inside, at 0 and 255 for a 256-pixel tile.
        painter.drawRect(0, 0, made.width() - 1, made.height() - 1);
        picture = made;
    }
    return picture;
}

namespace {
// Where a held picture goes: the slot of the view's level it stands in.
struct ItemKey {
    // One coarse picture can fill several slots, each with its own node, so the picture alone
    // would not be a unique key.
    TileImageCache::Key picture;
    int slotRow = 0;
    int slotCol = 0;
    bool operator==(const ItemKey &other) const = default;
};

size_t qHash(const ItemKey &key, size_t seed = 0) noexcept
{
    return qHashMulti(seed, key.picture, key.slotRow, key.slotCol);
}

// The tiles of one level, laid out in that level's pixels from an anchor
// tile; the transform places the anchor on the screen. Stand-ins from other
// levels lie under the level's own tiles.
struct TileLayerNode : QSGTransformNode {
    // Groups as identity transforms, as the map's groups are (WebMap.cpp).
    QSGNode *standIns = new QSGTransformNode;
    QSGNode *finer = new QSGTransformNode;
    QSGNode *tiles = new QSGTransformNode;
    QHash<ItemKey, QSGImageNode *> items;
    int level = -1;
    int anchorRow = 0;
    int anchorCol = 0;
    MapServiceDescription::TileRange range;
    // The cache revision at the last layout; another value means a picture has left and the nodes
    // must be checked.
    quint64 cacheRevision = 0;
    // The view the matrix was last set for.
    MapViewport placedFor;

    TileLayerNode()
    {
        appendChildNode(standIns);
        appendChildNode(finer);
        appendChildNode(tiles);
    }
    void clear()
    {
        for (QSGImageNode *item : std::as_const(items)) {
            item->parent()->removeChildNode(item);
            delete item;
        }
        items.clear();
    }
};

// Further than this from the anchor, float pixels lose their exactness.
constexpr int ReanchorTiles = 2048;
}

// Takes the node of the last frame and returns the one to show, or null after deleting it. Slots
// are laid out again when tiles, range or cache revision have changed; otherwise at most the
// matrix is set, which keeps a pan inside the same tiles cheap.
QSGNode *TiledMapServiceLayer::updateNode(QSGNode *old, const MapNodeContext &context)
{
    const MapViewport &view = context.viewport;
    if (!m_description || !m_description->lod(view.level)) {
        delete old;
        return nullptr;
    }
    const MapServiceDescription &d = *m_description;
    const MapServiceDescription::TileRange range = d.tileRange(view.extent(), view.level);
    if (range.count() > MaxTilesPerView) {
        delete old;
        return nullptr;
    }
    auto *node = old ? static_cast<TileLayerNode *>(old) : new TileLayerNode;
    const double levelResolution = d.lod(view.level)->resolution;
    const double tileWidth = d.tileCols;
    const double tileHeight = d.tileRows;

    // With 256-pixel tiles, 2048 tiles are 524288 pixels. Past that, or on another level, the
    // layout starts over from the view's present first tile.
    if (node->level != view.level || std::abs(range.rowMin - node->anchorRow) > ReanchorTiles
        || std::abs(range.colMin - node->anchorCol) > ReanchorTiles) {
        node->clear();
        node->level = view.level;
        node->anchorRow = range.rowMin;
        node->anchorCol = range.colMin;
        node->range = {};
        // Forces the layout below, as the items have just been cleared.
        m_tilesChanged = true;
    }
    // Rows count downward from the origin while map y grows upward, so the row part is subtracted.
    const QPointF anchor(d.origin.x() + node->anchorCol * tileWidth * levelResolution,
                         d.origin.y() - node->anchorRow * tileHeight * levelResolution);
    // Map extent to the level's pixels from the anchor.
    auto local = [&](const MapExtent &e) {
        return QRectF(QPointF((e.xmin - anchor.x()) / levelResolution, (anchor.y() - e.ymax) / levelResolution),
                      QPointF((e.xmax - anchor.x()) / levelResolution, (anchor.y() - e.ymin) / levelResolution));
    };

    TileImageCache &cache = TileImageCache::shared();
    // A picture gone from the cache (of this layer or any other) takes its
    // texture along at the frame's end; no node may still show it.
    if (m_tilesChanged || !(range == node->range) || node->cacheRevision != cache.revision()) {
        m_tilesChanged = false;
        node->range = range;
        QHash<ItemKey, QSGImageNode *> kept;
        auto place
            = [&](QSGNode *group, const ItemKey &key, const QImage &image, const QRectF &target, const QRectF &source) {
                  // Taking nodes out leaves in items just those that no slot claims, which are
                  // deleted after the loops.
                  QSGImageNode *item = node->items.take(key);
                  const bool created = !item;
                  if (created) {
                      item = context.window->createImageNode();
                      // TextureCache owns the texture, and several nodes may show the same one.
                      item->setOwnsTexture(false);
                      item->setFiltering(QSGTexture::Linear);
                  }
                  // Asked for kept nodes too, since the tile may have brought another picture
                  // under the same key.
                  QSGTexture *texture = context.textures->tile(key.picture, image);
                  if (item->texture() != texture)
                      item->setTexture(texture);
                  if (item->rect() != target)
                      item->setRect(target);
                  const QRectF from = source.isNull() ? QRectF(QPointF(0, 0), image.size()) : source;
                  if (item->sourceRect() != from)
                      item->setSourceRect(from);
                  // Linked once whole: the software renderer reads a node as it joins.
                  if (created)
                      group->appendChildNode(item);
                  kept.insert(key, item);
              };
        for (int row = range.rowMin; row <= range.rowMax; ++row)
            for (int col = range.colMin; col <= range.colMax; ++col) {
                const TileId id{view.level, row, col};
                // With the anchor at column 100 and 256-pixel tiles, column 103 starts at x = 768.
                const QRectF slot((col - node->anchorCol) * tileWidth, (row - node->anchorRow) * tileHeight, tileWidth,
                                  tileHeight);
                // find() also marks the picture as just used, so tiles on screen are the last to
                // be evicted.
                if (const QImage *image = cache.find(cacheKey(id))) {
                    place(node->tiles, {cacheKey(id), row, col}, *image, slot, {});
                    continue;
                }
                // After a zoom in: the nearest coarser tile held, stretched over this one.
                const MapExtent e = d.tileExtent(id.level, row, col);
                const QPointF middle = e.center();
                for (int level = id.level - 1; level >= id.level - MaxFallbackLevels && level >= d.minLevel();
                     --level) {
                    const MapServiceDescription::Lod *lod = d.lod(level);
                    if (!lod)
                        continue;
                    // The middle is used because a corner can lie on the border of coarser tiles,
                    // where rounding might pick the neighbour.
                    const TileId parent{level, d.row(middle.y(), lod->resolution),
                                        d.column(middle.x(), lod->resolution)};
                    const QImage *image = cache.find(cacheKey(parent));
                    if (!image)
                        continue;
                    const MapExtent p = d.tileExtent(level, parent.row, parent.col);
                    // Image pixels per map unit, from the picture's real size, so denser tiles are
                    // cut correctly too. For a 256-pixel image 1000 units wide, a slot covering
                    // its right half starts at 500 * 0.256 = 128 and is 128 wide.
                    const double sx = image->width() / p.width();
                    const double sy = image->height() / p.height();
                    const QRectF source((e.xmin - p.xmin) * sx, (p.ymax - e.ymax) * sy, e.width() * sx,
                                        e.height() * sy);
                    place(node->standIns, {cacheKey(parent), row, col}, *image, slot, source);
                    break;
                }
                // After a zoom out: the finer tiles held, shrunk into place over it.
                if (id.level == d.maxLevel() || !d.lod(id.level + 1))
                    continue; // nothing finer, and the next number may lie past int
                const int finer = id.level + 1;
                // Pulling the edges in by a thousandth leaves out neighbours that merely touch the
                // border; with half the resolution that gives 2 x 2 children.
                const double inset = std::min(e.width(), e.height()) * 1e-3;
                const MapServiceDescription::TileRange children
                    = d.tileRange(MapExtent(e.xmin + inset, e.ymin + inset, e.xmax - inset, e.ymax - inset), finer);
                // A level four times finer gives 16 children and still passes; eight times finer
                // gives 64 and is left out.
                if (children.count() > 16)
                    continue;
                for (int r = children.rowMin; r <= children.rowMax; ++r)
                    for (int c = children.colMin; c <= children.colMax; ++c)
                        if (const QImage *image = cache.find(cacheKey({finer, r, c})))
                            place(node->finer, {cacheKey({finer, r, c}), row, col}, *image,
                                  local(d.tileExtent(finer, r, c)), {});
            }
        node->clear(); // what no slot took any more
        node->items = std::move(kept);
        node->cacheRevision = cache.revision();
    }

    // An unmoved view keeps its matrix. A new node has no matrix yet, so it does not take this way
    // out.
    if (old && node->placedFor.center == view.center && node->placedFor.size == view.size
        && node->placedFor.resolution == view.resolution)
        return node;
    node->placedFor = view;
    QPointF at = view.toScreen(anchor);
    // A level of 2 map units per pixel shown at 1 unit per pixel gives scale 2, so its tiles
    // appear twice as large.
    const double scale = levelResolution / view.resolution;
    QMatrix4x4 matrix;
    if (scale == 1) {
        // Whole pixels: tiles drawn one to one stay sharp.
        at = QPointF(std::round(at.x()), std::round(at.y()));
        matrix.translate(float(at.x()), float(at.y()));
    } else {
        // QMatrix4x4 applies the later call to points first: tiles are scaled about the anchor and
        // then moved to its place on the screen.
        matrix.translate(float(at.x()), float(at.y()));
        matrix.scale(float(scale));
    }
    node->setMatrix(matrix);
    return node;
}
