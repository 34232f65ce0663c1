/*
 * Draws a picture, from a source or from memory, at a chosen size and angle. A new source, image,
 * width or height rebuilds the picture for ratio 1 at once and drops the dense one, which is made
 * again when a marker is drawn at another ratio. The angle only turns the node, so changing it
 * scales nothing. Scaled pictures that come from a source are shared between symbols through a
 * cache.
 */
#include "platform/webmap/PictureMarkerSymbol.h"

#include <QCache>
#include <QImageReader>
#include <QSGTransformNode>
#include <QUrl>
#include <cmath>

#include "platform/webmap/TileDecoder.h"

namespace {
QString localPath(const QString &source)
{
    // Dropping "qrc" leaves the resource path: "qrc:/a.png" becomes ":/a.png".
    if (source.startsWith(QLatin1String("qrc:/")))
        return source.mid(3);
    if (source.startsWith(QLatin1String("file:")))
        return QUrl(source).toLocalFile();
    return source;
}

// Markers made anew for every position fix share one scaled picture, and so
// one texture, per source and size.
QCache<QString, QImage> &scaledPictures()
{
    // Each entry costs 1, so the limit is 64 pictures whatever their size.
    static QCache<QString, QImage> cache(64);
    return cache;
}
}

PictureMarkerSymbol::PictureMarkerSymbol(QObject *parent)
    : MarkerSymbol(parent)
{
}

PictureMarkerSymbol::PictureMarkerSymbol(const QString &source, double width, double height, double angle,
                                         QObject *parent)
    : MarkerSymbol(parent)
    , m_width(width)
    , m_height(height)
    , m_angle(angle)
{
    setSource(source);
}

void PictureMarkerSymbol::setSource(const QString &source)
{
    // The same source is read again as long as no picture has loaded, so a failed load can be
    // retried.
    if (m_source == source && !m_original.isNull())
        return;
    m_source = source;
    QImageReader reader(localPath(source));
    // The size is asked for before decoding, so an oversized picture is refused without being
    // decoded. One whose size the reader cannot tell is refused too.
    const QSize size = reader.size();
    m_original = size.isValid() && size.width() <= TileDecoder::MaxSide && size.height() <= TileDecoder::MaxSide
        ? reader.read()
        : QImage();
    rescale();
}

void PictureMarkerSymbol::setImage(const QImage &image)
{
    m_original = image;
    // An empty source gives scaled() no cache key, which keeps pictures made in memory out of the
    // shared cache.
    m_source.clear();
    rescale();
}

void PictureMarkerSymbol::setWidth(double width)
{
    if (m_width == width)
        return;
    m_width = width;
    rescale();
}

void PictureMarkerSymbol::setHeight(double height)
{
    if (m_height == height)
        return;
    m_height = height;
    rescale();
}

void PictureMarkerSymbol::setAngle(double angle)
{
    if (m_angle == angle)
        return;
    m_angle = angle;
    emit changed();
}

QImage PictureMarkerSymbol::scaled(double devicePixelRatio) const
{
    // A width or height of 0 or less means the picture's own: 48 pixels wide at ratio 1.5 gives a
    // deviceW of 72.
    const int w = m_width > 0 ? int(std::lround(m_width)) : m_original.width();
    const int h = m_height > 0 ? int(std::lround(m_height)) : m_original.height();
    const int deviceW = int(std::lround(w * devicePixelRatio));
    const int deviceH = int(std::lround(h * devicePixelRatio));
    if (m_original.isNull() || deviceW <= 0 || deviceH <= 0 || deviceW > TileDecoder::MaxSide
        || deviceH > TileDecoder::MaxSide)
        return {};
    const QString key = m_source.isEmpty() ? QString()
                                           : m_source + QLatin1Char('|') + QString::number(deviceW) + QLatin1Char('x')
            + QString::number(deviceH) + QLatin1Char('@') + QString::number(devicePixelRatio);
    if (const QImage *shared = key.isEmpty() ? nullptr : scaledPictures().object(key))
        return *shared;
    QImage picture = m_original.scaled(deviceW, deviceH, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(devicePixelRatio);
    // The cache owns this copy, which shares its pixels and cacheKey() with the returned picture;
    // nodes can thus recognise it as the same picture.
    if (!key.isEmpty())
        scaledPictures().insert(key, new QImage(picture));
    return picture;
}

void PictureMarkerSymbol::rescale()
{
    m_scaled = scaled(1);
    m_dense = QImage();
    emit changed();
}

void PictureMarkerSymbol::appendMarker(QSGNode *parent, const QPointF &localPoint, const MapNodeContext &context) const
{
    if (m_scaled.isNull())
        return;
    const double ratio = context.devicePixelRatio;
    if (ratio != 1 && (m_dense.isNull() || m_dense.devicePixelRatio() != ratio))
        m_dense = scaled(ratio);
    // When no dense picture can be made, for instance because it would exceed MaxSide, the one for
    // ratio 1 is shown.
    const QImage &shown = ratio == 1 || m_dense.isNull() ? m_scaled : m_dense;
    if (std::fmod(m_angle, 360.0) == 0) {
        appendPicture(parent, shown, localPoint, context);
        return;
    }
    // Screen y points down, so a positive rotation turns clockwise.
    auto *turn = new QSGTransformNode;
    QMatrix4x4 matrix;
    // The rotation acts first and the move second, so the picture is centred on (0, 0) below and
    // turns about its own centre.
    matrix.translate(float(localPoint.x()), float(localPoint.y()));
    matrix.rotate(float(m_angle), 0, 0, 1);
    turn->setMatrix(matrix);
    appendPicture(turn, shown, {}, context);
    parent->appendChildNode(turn);
}

QRectF PictureMarkerSymbol::markerBounds() const
{
    const double w = m_scaled.isNull() ? m_width : m_scaled.width();
    const double h = m_scaled.isNull() ? m_height : m_scaled.height();
    return {-w / 2, -h / 2, w, h};
}
