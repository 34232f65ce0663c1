/*
 * Fetches one map tile, checks it and hands its bytes to the shared offline batch. loadAndSave
 * takes the slot and starts the request; its finished signal leads to replied, which has tileOf
 * judge the reply and then frees the slot. A refused reply is reported at once, while a good one
 * is reported from the batch's callback when the write has ended.
 */
#include "utility/SaveTilesUtils.h"

#include <QNetworkReply>
#include <QPointer>

#include "database/TilePicture.h"
#include "model/Model.h"
#include "platform/webmap/TiledMapServiceLayer.h"
#include "utility/OfflineTileBatch.h"

SaveTilesUtils::SaveTilesUtils(QObject *parent)
    : SaveTilesUtils(NetworkClient::shared(), parent)
{
}

SaveTilesUtils::SaveTilesUtils(NetworkClient &network, QObject *parent)
    : QObject(parent)
    , m_network(network)
{
    limits.timeoutMs = FetchTimeoutMs;
    limits.maxReplyBytes = TiledMapServiceLayer::MaxTileBytes;
}

SaveTilesUtils::~SaveTilesUtils()
{
    // The reply, a child, is aborted after this; nothing of it reaches the slot.
    for (QNetworkReply *reply : findChildren<QNetworkReply *>(Qt::FindDirectChildrenOnly))
        reply->disconnect(this);
}

bool SaveTilesUtils::loadAndSave(const CacheItem &item)
{
    if (!isFree || Model::instance().isOffline())
        return false;
    QNetworkReply *reply = m_network.get(item.urlRequest, this, limits);
    isFree = false;
    connect(reply, &QNetworkReply::finished, this, [this, reply, item] { replied(reply, item); });
    return true;
}

void SaveTilesUtils::replied(QNetworkReply *reply, const CacheItem &item)
{
    reply->deleteLater();
    const std::optional<QByteArray> bytes = tileOf(reply);
    // Set before a signal goes out, so a listener of failed or freed can call loadAndSave straight
    // away.
    isFree = true;
    if (!bytes) {
        emit failed(item);
        emit freed();
        return;
    }
    // The callback may run after this object is gone; the guarded pointer is null by then, and the
    // result goes unreported.
    QPointer<SaveTilesUtils> self(this);
    OfflineTileBatch::shared().add(item.path(), *bytes, [self, item](bool stored) {
        if (!self)
            return;
        if (stored)
            emit self->stored(item);
        else
            emit self->failed(item);
    });
    emit freed();
}

std::optional<QByteArray> SaveTilesUtils::tileOf(QNetworkReply *reply)
{
    if (reply->error() != QNetworkReply::NoError || NetworkClient::tooLarge(reply) || NetworkClient::timedOut(reply))
        return std::nullopt;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A reply that carries no HTTP status passes this check; with one, 204 passes and 304 or 404
    // gives no tile.
    if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299))
        return std::nullopt;
    // The reply is whole: one read of its size spares readAll's growing copies.
    QByteArray bytes = reply->read(reply->bytesAvailable());
    // An error page or a cut-off body would show as a broken chart offline.
    if (!TilePicture::decodes(bytes))
        return std::nullopt;
    return bytes;
}
