/*
 * Shows a map service's picture of the current view. requestImage() asks the export address for
 * the viewport, the decoder turns the bytes into an image, and updateNode() draws it on the extent
 * it was requested for. Changed settings go through refresh(), which drops the picture at once,
 * while a settled view keeps the old one until its successor arrives. m_sequence numbers the
 * requests, and answers with an older number are ignored.
 */
#include "platform/webmap/DynamicMapServiceLayer.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>
#include <cmath>

#include "platform/device/NetworkClient.h"
#include "platform/webmap/MapNodeContext.h"
#include "platform/webmap/PictureNode.h"
#include "platform/webmap/ReplySizeLimit.h"
#include "platform/webmap/TileDecoder.h"
#include "platform/webmap/WebMap.h"
#include "utility/NumberText.h"

DynamicMapServiceLayer::DynamicMapServiceLayer(QObject *parent)
    : MapLayer(parent)
    , m_decoder(new TileDecoder(this))
{
}

DynamicMapServiceLayer::~DynamicMapServiceLayer()
{
    // Raised before abort(), which emits finished() at once; the handler then sees an old number
    // and returns without emitting a fault.
    ++m_sequence;
    if (m_reply)
        m_reply->abort();
}

void DynamicMapServiceLayer::setUrl(const QString &url)
{
    if (m_url == url)
        return;
    m_url = url;
    emit urlChanged();
    refresh();
}

void DynamicMapServiceLayer::setImageSpatialReference(int wkid)
{
    if (m_imageWkid == wkid)
        return;
    m_imageWkid = wkid;
    emit imageSpatialReferenceChanged();
    refresh();
}

void DynamicMapServiceLayer::setDpi(int dpi)
{
    if (m_dpi == dpi)
        return;
    m_dpi = dpi;
    emit dpiChanged();
    refresh();
}

void DynamicMapServiceLayer::refresh()
{
    // The old picture was made with the old settings, so it goes even if no new one can be
    // requested now. During an interaction the request is left to viewSettled().
    m_image = QImage();
    emit repaintNeeded();
    if (map() && !map()->isInteracting())
        requestImage();
}

void DynamicMapServiceLayer::attached()
{
    refresh();
}

void DynamicMapServiceLayer::viewSettled()
{
    requestImage();
}

QUrl DynamicMapServiceLayer::exportUrl(const MapViewport &viewport) const
{
    const MapExtent e = viewport.extent();
    // An image reference of 0 means the map's own: 0 on a map with wkid 3857 sends 3857. Without a
    // map the result is 0.
    const int wkid = m_imageWkid ? m_imageWkid : (map() ? map()->wkid() : 0);
    const QString sr = NumberText::toText(wkid);
    auto n = [](double v) { return NumberText::toText(v); };
    QUrl address(m_url + QStringLiteral("/export"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("bbox"), n(e.xmin) + ',' + n(e.ymin) + ',' + n(e.xmax) + ',' + n(e.ymax));
    query.addQueryItem(QStringLiteral("bboxSR"), sr);
    query.addQueryItem(QStringLiteral("imageSR"), sr);
    // The size is sent in whole pixels, so a view of 800.4 by 600 asks for 800 by 600.
    query.addQueryItem(QStringLiteral("size"),
                       n(std::round(viewport.size.width())) + ',' + n(std::round(viewport.size.height())));
    query.addQueryItem(QStringLiteral("dpi"), NumberText::toText(m_dpi));
    query.addQueryItem(QStringLiteral("format"), QStringLiteral("png"));
    query.addQueryItem(QStringLiteral("transparent"), QStringLiteral("true"));
    query.addQueryItem(QStringLiteral("f"), QStringLiteral("image"));
    address.setQuery(query);
    return address;
}

void DynamicMapServiceLayer::requestImage()
{
    WebMap *webMap = map();
    // Raised before the checks below, so that a layer that is hidden or has lost its address also
    // discards answers still under way.
    const int sequence = ++m_sequence;
    if (m_reply)
        m_reply->abort();
    if (!isVisible() || !webMap || !webMap->hasFrame() || m_url.isEmpty() || webMap->width() < 1
        || webMap->height() < 1)
        return;
    const MapViewport viewport = webMap->viewport();
    const QUrl address = exportUrl(viewport);
    // Only http and https addresses are requested; one without a scheme, such as a relative path,
    // ends in the fault.
    if (address.scheme() != QLatin1String("http") && address.scheme() != QLatin1String("https")) {
        emit fault(QStringLiteral("Unsupported map-service address: %1").arg(m_url));
        return;
    }
    QNetworkRequest request(address);
    request.setTransferTimeout(ExportTimeoutMs);
    QNetworkReply *reply = NetworkClient::shared().get(request, this);
    m_reply = reply;
    ReplySizeLimit::apply(reply, MaxImageBytes);
    // Captured now because the map may move before the answer comes, and the picture belongs to
    // the extent that was asked for.
    const MapExtent extent = viewport.extent();
    // The service answers at the asked size; room for a dense screen, nothing larger.
    const int maxSide = 2 * int(std::ceil(std::max(viewport.size.width(), viewport.size.height())));
    connect(reply, &QNetworkReply::finished, this, [this, reply, sequence, extent, maxSide]() {
        reply->deleteLater();
        // A superseded reply ends here, after its deletion is scheduled, so its abort is not
        // reported as a fault.
        if (sequence != m_sequence)
            return;
        // Tested before the general error, so that an oversized answer gets its own message even
        // if the reply also carries an error.
        if (ReplySizeLimit::exceeded(reply)) {
            emit fault(QStringLiteral("The map service sent a picture too large to draw"));
            return;
        }
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Without an HTTP answer status is 0, which also falls outside 200 to 299.
        if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
            emit fault(QStringLiteral("The map image could not be loaded: %1").arg(reply->errorString()));
            return;
        }
        // The side limit comes from the view at request time: 800.4 by 600 rounds up to 801 and
        // gives 1602.
        m_decoder->decode(reply->readAll(), maxSide, [this, sequence, extent](const QImage &image) {
            // Checked again because a newer request may have started while the picture was being
            // decoded.
            if (sequence != m_sequence)
                return;
            if (image.isNull()) {
                // A service error comes back as JSON or HTML in place of the picture.
                emit fault(QStringLiteral("The map service sent no picture"));
                return;
            }
            // Image and extent change together; updateNode() would otherwise draw the new picture
            // at the old place.
            m_image = image;
            m_imageExtent = extent;
            emit repaintNeeded();
            emit updateEnd();
        });
    });
}

QSGNode *DynamicMapServiceLayer::updateNode(QSGNode *old, const MapNodeContext &context)
{
    if (m_image.isNull()) {
        delete old;
        return nullptr;
    }
    auto *node = old ? static_cast<PictureNode *>(old) : new PictureNode(context);
    // The picture stays on the extent it shows while the map moves under it.
    const QPointF topLeft = context.viewport.toScreen({m_imageExtent.xmin, m_imageExtent.ymax});
    // Map y grows upwards and screen y downwards, so the top left corner is xmin with ymax and the
    // bottom right xmax with ymin.
    const QPointF bottomRight = context.viewport.toScreen({m_imageExtent.xmax, m_imageExtent.ymin});
    const QRectF target(topLeft, bottomRight);
    // Nearest keeps the picture sharp when its pixels fall exactly on the target: 800 by 600 drawn
    // at that size from (0, 0). A start at (0.5, 0) or a target of 1600 by 1200 needs Linear.
    node->setFiltering(target.size().toSize() == m_image.size() && topLeft == topLeft.toPoint() ? QSGTexture::Nearest
                                                                                                : QSGTexture::Linear);
    node->setRect(target);
    node->setPicture(m_image);
    return node;
}
