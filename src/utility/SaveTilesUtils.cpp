#include "utility/SaveTilesUtils.h"

#include <QNetworkReply>
#include <exception>

#include "database/SQLMapsOffLine.h"
#include "database/TilePicture.h"
#include "model/Model.h"
#include "platform/webmap/TiledMapServiceLayer.h"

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
    const bool done = store(reply, item);
    isFree = true;
    if (done)
        emit stored(item);
    else
        emit failed(item);
}

bool SaveTilesUtils::store(QNetworkReply *reply, const CacheItem &item)
{
    if (reply->error() != QNetworkReply::NoError || NetworkClient::tooLarge(reply) || NetworkClient::timedOut(reply))
        return false;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299))
        return false;
    const QByteArray bytes = reply->readAll();
    // An error page or a cut-off body would show as a broken chart offline.
    if (!TilePicture::decodes(bytes))
        return false;
    try {
        SQLMapsOffLine::getInstance().addMaps(bytes, item.path());
    } catch (const std::exception &e) {
        qWarning("Storing a downloaded tile failed: %s", e.what());
        return false;
    }
    return true;
}
