#include "platform/webmap/TiledMapServiceLayer.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QUrlQuery>
#include <atomic>
#include <cmath>

#include "platform/device/StoragePaths.h"
#include "platform/device/NetworkClient.h"
#include "platform/webmap/ReplySizeLimit.h"
#include "platform/webmap/TileDecoder.h"
#include "platform/webmap/WebMap.h"
#include "utility/NumberText.h"

namespace {
const QString AppStoragePrefix = QStringLiteral("app-storage:/");

quint64 nextLayerUid()
{
    static std::atomic<quint64> counter{0};
    return ++counter;
}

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
    return address.startsWith(QLatin1String("qrc:")) ? address.mid(3) : address;
}

QString replyFailure(QNetworkReply *reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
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
    : MapLayer(parent), m_uid(nextLayerUid()), m_decoder(new TileDecoder(this))
{
}

TiledMapServiceLayer::~TiledMapServiceLayer()
{
    // The abort answers at once; a layer going away reports no failure.
    ++m_descriptionSequence;
    if (m_descriptionReply)
        m_descriptionReply->abort();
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
    return TileRequest(m_url + QStringLiteral("/tile/") + NumberText::toText(level) + QLatin1Char('/')
                       + NumberText::toText(row) + QLatin1Char('/') + NumberText::toText(col));
}

void TiledMapServiceLayer::refresh()
{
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
            QMetaObject::invokeMethod(this, [this, sequence, name]() {
                descriptionFailed(sequence, QStringLiteral("Refused description name: %1").arg(name), false);
            }, Qt::QueuedConnection);
            return;
        }
        QFile file(StoragePaths::appStorageFile(name));
        const bool opened = file.open(QIODevice::ReadOnly);
        const QByteArray json = opened ? file.readAll() : QByteArray();
        const QString error = file.errorString();
        // Answered on the next turn of the loop, as a network answer would be.
        QMetaObject::invokeMethod(this, [this, sequence, opened, json, error]() {
            if (opened)
                descriptionArrived(sequence, json);
            else
                descriptionFailed(sequence, QStringLiteral("Cannot read the map-service description: %1").arg(error), true);
        }, Qt::QueuedConnection);
        return;
    }

    QUrl address(m_url);
    if (!isHttp(address)) {
        QMetaObject::invokeMethod(this, [this, sequence]() {
            descriptionFailed(sequence, QStringLiteral("Unsupported map-service address: %1").arg(m_url), false);
        }, Qt::QueuedConnection);
        return;
    }
    QUrlQuery query(address);
    query.removeAllQueryItems(QStringLiteral("f"));
    query.addQueryItem(QStringLiteral("f"), QStringLiteral("json"));
    address.setQuery(query);
    QNetworkRequest request(address);
    request.setTransferTimeout(DescriptionTimeoutMs);
    QNetworkReply *reply = NetworkClient::shared().get(request, this);
    m_descriptionReply = reply;
    ReplySizeLimit::apply(reply, MaxDescriptionBytes);
    connect(reply, &QNetworkReply::finished, this, [this, reply, sequence]() {
        reply->deleteLater();
        if (ReplySizeLimit::exceeded(reply)) {
            descriptionFailed(sequence, QStringLiteral("The map-service description is too large"), false);
            return;
        }
        const QString failure = replyFailure(reply);
        if (failure.isEmpty())
            descriptionArrived(sequence, reply->readAll());
        else
            descriptionFailed(sequence, QStringLiteral("Cannot load the map-service description: %1").arg(failure), true);
    });
}

void TiledMapServiceLayer::descriptionArrived(int sequence, const QByteArray &json)
{
    if (sequence != m_descriptionSequence)
        return;
    QString error;
    std::optional<MapServiceDescription> description = MapServiceDescription::parse(json, &error);
    if (!description) {
        descriptionFailed(sequence, error, false);
        return;
    }
    m_description = std::move(description);
    emit loadedChanged();
    emit load();
    viewChanged();
    scheduleSettleCheck();
}

void TiledMapServiceLayer::descriptionFailed(int sequence, const QString &message, bool requestFailed)
{
    if (sequence != m_descriptionSequence)
        return;
    if (requestFailed)
        emit fault(message);
    emit loadError(message);
}

// --- tiles ---

TileImageCache::Key TiledMapServiceLayer::cacheKey(const TileId &id) const
{
    return {m_uid, id.level, id.row, id.col};
}

void TiledMapServiceLayer::dropTiles()
{
    ++m_generation;
    const auto pending = m_pending;
    m_pending.clear();
    for (const QPointer<QNetworkReply> &reply : pending)
        if (reply)
            reply->abort();
    m_failed.clear();
    m_viewLevel = -1;
    m_viewRange = {};
    TileImageCache::shared().removeLayer(m_uid);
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
    const MapServiceDescription::TileRange range =
        m_description->tileRange(viewport.extent(), viewport.level);
    if (range.count() > MaxTilesPerView)
        return;
    if (viewport.level != m_viewLevel) {
        // Tiles of a level no longer shown would only hold up the new ones.
        QList<QPointer<QNetworkReply>> stale;
        for (auto it = m_pending.begin(); it != m_pending.end();) {
            if (it.key().level != viewport.level && it.value()) {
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
    m_viewLevel = viewport.level;
    m_viewRange = range;
    for (auto it = m_failed.begin(); it != m_failed.end();)
        it = isInView(*it) ? std::next(it) : m_failed.erase(it);

    TileImageCache &cache = TileImageCache::shared();
    for (int row = range.rowMin; row <= range.rowMax; ++row)
        for (int col = range.colMin; col <= range.colMax; ++col) {
            const TileId id{viewport.level, row, col};
            if (!m_pending.contains(id) && !m_failed.contains(id) && !cache.contains(cacheKey(id)))
                requestTile(id);
        }
    m_updateOpen = true;
}

void TiledMapServiceLayer::viewSettled()
{
    scheduleSettleCheck();
}

void TiledMapServiceLayer::requestTile(const TileId &id)
{
    const int generation = m_generation;
    m_pending.insert(id, nullptr);
    const TileRequest request = getTileURL(id.level, id.row, id.col);
    if (generation != m_generation)
        return; // the subclass refreshed from inside its answer
    if (!request.data.isEmpty()) {
        tileBytesArrived(id, generation, request.data);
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
    m_pending.insert(id, reply);
    ReplySizeLimit::apply(reply, MaxTileBytes);
    connect(reply, &QNetworkReply::finished, this, [this, reply, id, generation]() {
        reply->deleteLater();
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
    const int maxSide = m_description ? 2 * std::max(m_description->tileCols, m_description->tileRows)
                                      : TileDecoder::MaxSide;
    m_decoder->decode(bytes, maxSide, [this, id, generation](const QImage &image) {
        tileDecoded(id, generation, image);
    });
}

void TiledMapServiceLayer::tileDecoded(const TileId &id, int generation, const QImage &image)
{
    if (generation != m_generation)
        return;
    if (image.isNull()) {
        tileFailed(id, generation);
        return;
    }
    m_pending.remove(id);
    TileImageCache::shared().insert(cacheKey(id), image);
    if (isInView(id))
        emit repaintNeeded();
    scheduleSettleCheck();
}

void TiledMapServiceLayer::tileFailed(const TileId &id, int generation)
{
    if (generation != m_generation)
        return;
    m_pending.remove(id);
    if (isInView(id))
        m_failed.insert(id);
    scheduleSettleCheck();
}

void TiledMapServiceLayer::scheduleSettleCheck()
{
    if (m_settleQueued)
        return;
    m_settleQueued = true;
    QMetaObject::invokeMethod(this, &TiledMapServiceLayer::checkSettled, Qt::QueuedConnection);
}

void TiledMapServiceLayer::checkSettled()
{
    m_settleQueued = false;
    if (!m_updateOpen || !map() || map()->isInteracting())
        return;
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it)
        if (isInView(it.key()))
            return;
    m_updateOpen = false;
    emit updateEnd();
}

// --- drawing ---

namespace {
// Edges rounded the same way for neighbours, so tiles meet without seams.
QRect screenRect(const MapViewport &viewport, const MapExtent &e)
{
    const QPointF topLeft = viewport.toScreen({e.xmin, e.ymax});
    const QPointF bottomRight = viewport.toScreen({e.xmax, e.ymin});
    const int x0 = int(std::lround(topLeft.x()));
    const int y0 = int(std::lround(topLeft.y()));
    return {x0, y0, int(std::lround(bottomRight.x())) - x0, int(std::lround(bottomRight.y())) - y0};
}

void drawAt(QPainter *painter, const QRect &target, const QImage &image)
{
    if (image.size() == target.size())
        painter->drawImage(target.topLeft(), image);
    else
        painter->drawImage(target, image);
}
}

void TiledMapServiceLayer::paint(QPainter *painter, const MapViewport &viewport)
{
    if (!m_description)
        return;
    const MapServiceDescription &d = *m_description;
    const MapServiceDescription::TileRange range = d.tileRange(viewport.extent(), viewport.level);
    if (range.count() > MaxTilesPerView)
        return;
    TileImageCache &cache = TileImageCache::shared();
    for (int row = range.rowMin; row <= range.rowMax; ++row)
        for (int col = range.colMin; col <= range.colMax; ++col) {
            const TileId id{viewport.level, row, col};
            if (const QImage *image = cache.find(cacheKey(id)))
                drawAt(painter, screenRect(viewport, d.tileExtent(id.level, row, col)), *image);
            else
                drawFallback(painter, viewport, id);
        }
}

bool TiledMapServiceLayer::coversViewport(const MapViewport &viewport)
{
    if (!m_description)
        return false;
    const MapServiceDescription &d = *m_description;
    const MapExtent view = viewport.extent();
    const MapServiceDescription::TileRange range = d.tileRange(view, viewport.level);
    if (range.isEmpty() || range.count() > MaxTilesPerView)
        return false;
    const MapExtent first = d.tileExtent(viewport.level, range.rowMin, range.colMin);
    const MapExtent last = d.tileExtent(viewport.level, range.rowMax, range.colMax);
    if (first.xmin > view.xmin || first.ymax < view.ymax || last.xmax < view.xmax || last.ymin > view.ymin)
        return false;
    const TileImageCache &cache = TileImageCache::shared();
    for (int row = range.rowMin; row <= range.rowMax; ++row)
        for (int col = range.colMin; col <= range.colMax; ++col)
            if (!cache.isOpaque(cacheKey({viewport.level, row, col})))
                return false;
    return true;
}

void TiledMapServiceLayer::drawFallback(QPainter *painter, const MapViewport &viewport, const TileId &id)
{
    const MapServiceDescription &d = *m_description;
    const MapExtent e = d.tileExtent(id.level, id.row, id.col);
    const QRect target = screenRect(viewport, e);
    TileImageCache &cache = TileImageCache::shared();
    // After a zoom in: the nearest coarser tile held, stretched over this one.
    const QPointF middle = e.center();
    for (int level = id.level - 1; level >= id.level - MaxFallbackLevels && level >= d.minLevel(); --level) {
        const MapServiceDescription::Lod *lod = d.lod(level);
        if (!lod)
            continue;
        const TileId parent{level, d.row(middle.y(), lod->resolution), d.column(middle.x(), lod->resolution)};
        const QImage *image = cache.find(cacheKey(parent));
        if (!image)
            continue;
        const MapExtent p = d.tileExtent(level, parent.row, parent.col);
        const double sx = image->width() / p.width();
        const double sy = image->height() / p.height();
        const QRectF source((e.xmin - p.xmin) * sx, (p.ymax - e.ymax) * sy, e.width() * sx, e.height() * sy);
        painter->drawImage(QRectF(target), *image, source);
        break;
    }
    // After a zoom out: the finer tiles held, shrunk into place over it.
    if (id.level == d.maxLevel())
        return; // nothing finer, and the next number may lie past int
    const int finer = id.level + 1;
    if (!d.lod(finer))
        return;
    const double inset = std::min(e.width(), e.height()) * 1e-3;
    const MapServiceDescription::TileRange children =
        d.tileRange(MapExtent(e.xmin + inset, e.ymin + inset, e.xmax - inset, e.ymax - inset), finer);
    if (children.count() > 16)
        return;
    for (int row = children.rowMin; row <= children.rowMax; ++row)
        for (int col = children.colMin; col <= children.colMax; ++col)
            if (const QImage *image = cache.find(cacheKey({finer, row, col})))
                drawAt(painter, screenRect(viewport, d.tileExtent(finer, row, col)), *image);
}
