#include "controllers/SaveTilesController.h"

#include <QFile>
#include <QNetworkReply>
#include <QSaveFile>
#include <exception>

#include "database/TileCacheStore.h"
#include "database/TilePicture.h"
#include "model/Model.h"
#include "platform/device/StoragePaths.h"
#include "platform/webmap/MapServiceDescription.h"
#include "platform/webmap/TiledMapServiceLayer.h"
#include "utility/MapUtils.h"

namespace {
const QString Busy = QStringLiteral("busy");
const QString Normal = QStringLiteral("normal");

// A reply that ended whole with a success status; anything else is a failed fetch.
bool succeeded(QNetworkReply *reply)
{
    if (reply->error() != QNetworkReply::NoError || NetworkClient::tooLarge(reply) || NetworkClient::timedOut(reply))
        return false;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return !status.isValid() || (status.toInt() >= 200 && status.toInt() <= 299);
}
}

bool SaveTilesController::s_descriptionFetching = false;

QSet<QString> &SaveTilesController::fetching()
{
    static QSet<QString> addresses;
    return addresses;
}

QString SaveTilesController::descriptionFile()
{
    return StoragePaths::appStorageFile(MapUtils::offlineLayerURL().section(QLatin1Char('/'), -1));
}

SaveTilesController::SaveTilesController(NetworkClient &network, QObject *parent)
    : QObject(parent)
    , m_network(network)
{
    tileLimits.timeoutMs = TiledMapServiceLayer::TileTimeoutMs;
    tileLimits.maxReplyBytes = TiledMapServiceLayer::MaxTileBytes;
    descriptionLimits.timeoutMs = TiledMapServiceLayer::DescriptionTimeoutMs;
    descriptionLimits.maxReplyBytes = TiledMapServiceLayer::MaxDescriptionBytes;
}

SaveTilesController::~SaveTilesController()
{
    // The replies, children of this run, are aborted with it; nothing of
    // theirs reaches this object any more.
    for (QNetworkReply *reply : findChildren<QNetworkReply *>(Qt::FindDirectChildrenOnly))
        reply->disconnect(this);
    for (const QString &address : std::as_const(m_mine))
        fetching().remove(address);
    if (m_describing)
        s_descriptionFetching = false;
    if (m_open > 0)
        Model::instance().setSettingsState(Normal);
}

void SaveTilesController::saveTiles()
{
    Model &model = Model::instance();
    m_open = 0;
    for (auto it = model.cacheItemDict.cbegin(); it != model.cacheItemDict.cend(); ++it) {
        if (model.isOffline())
            continue;
        // Its fetch is running already and stores it.
        if (isFetching(it.key()))
            continue;
        fetchTile(it.key(), it.value());
    }
    restoreDescription();
    model.cacheItemDict = {};
    if (m_open > 0)
        model.setSettingsState(Busy);
    checkFinished();
}

void SaveTilesController::fetchTile(const QString &address, const CacheItem &item)
{
    QNetworkReply *reply = m_network.get(item.urlRequest, this, tileLimits);
    fetching().insert(address);
    m_mine.insert(address);
    ++m_open;
    connect(reply, &QNetworkReply::finished, this, [this, reply, item, address] {
        reply->deleteLater();
        if (succeeded(reply))
            tileArrived(reply, item);
        fetchEnded(address);
    });
}

void SaveTilesController::tileArrived(QNetworkReply *reply, const CacheItem &item)
{
    const QByteArray bytes = reply->readAll();
    // An error page, an empty or a cut-off body is no tile: it is asked for
    // again the next time the layer needs it.
    if (!TilePicture::decodes(bytes))
        return;
    store(item, bytes);
}

void SaveTilesController::store(const CacheItem &item, const QByteArray &bytes)
{
    TileCacheStore *cache = TileCacheStore::forMapType(item.typeMap);
    if (!cache)
        return;
    try {
        // The item's path is its cache's key: type 8 items carry the column as row.
        cache->addMaps(bytes, item.path());
    } catch (const std::exception &e) {
        qWarning("Caching a tile failed: %s", e.what());
    } catch (...) {
        qWarning("Caching a tile failed");
    }
}

void SaveTilesController::fetchEnded(const QString &address)
{
    fetching().remove(address);
    m_mine.remove(address);
    if (--m_open == 0)
        Model::instance().setSettingsState(Normal);
    checkFinished();
}

void SaveTilesController::restoreDescription()
{
    if (s_descriptionFetching || QFile::exists(descriptionFile()))
        return;
    QNetworkRequest request(QUrl(Model::URL() + QStringLiteral("?f=json")));
    QNetworkReply *reply = m_network.get(request, this, descriptionLimits);
    s_descriptionFetching = true;
    m_describing = true;
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        s_descriptionFetching = false;
        m_describing = false;
        if (succeeded(reply))
            descriptionArrived(reply);
        checkFinished();
    });
}

void SaveTilesController::descriptionArrived(QNetworkReply *reply)
{
    const QByteArray json = reply->readAll();
    QString error;
    // Only a description the layer can be built from replaces the file;
    // anything else leaves it as it was, for a later run to repair.
    const auto description = MapServiceDescription::parse(json, &error);
    if (!description) {
        qWarning("The map-service description was not stored: %s", qPrintable(error));
        return;
    }
    // Written whole or not at all: a temporary file renamed into place.
    QSaveFile file(descriptionFile());
    if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size() || !file.commit())
        qWarning("The map-service description was not stored: %s", qPrintable(file.errorString()));
}

void SaveTilesController::checkFinished()
{
    if (m_open == 0 && !m_describing)
        emit finished();
}
