#include "platform/webmap/PictureMarkerSymbol.h"

#include <QImageReader>
#include <QPainter>
#include <QUrl>
#include <cmath>

#include "platform/webmap/TileDecoder.h"

namespace {
QString localPath(const QString &source)
{
    if (source.startsWith(QLatin1String("qrc:/")))
        return source.mid(3);
    if (source.startsWith(QLatin1String("file:")))
        return QUrl(source).toLocalFile();
    return source;
}
}

PictureMarkerSymbol::PictureMarkerSymbol(QObject *parent) : MarkerSymbol(parent) {}

PictureMarkerSymbol::PictureMarkerSymbol(const QString &source, double width, double height,
                                         double angle, QObject *parent)
    : MarkerSymbol(parent), m_width(width), m_height(height), m_angle(angle)
{
    setSource(source);
}

void PictureMarkerSymbol::setSource(const QString &source)
{
    if (m_source == source && !m_original.isNull())
        return;
    m_source = source;
    QImageReader reader(localPath(source));
    const QSize size = reader.size();
    m_original = size.isValid() && size.width() <= TileDecoder::MaxSide && size.height() <= TileDecoder::MaxSide
                     ? reader.read()
                     : QImage();
    rescale();
}

void PictureMarkerSymbol::setImage(const QImage &image)
{
    m_original = image;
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
    turn();
    emit changed();
}

void PictureMarkerSymbol::rescale()
{
    const int w = m_width > 0 ? int(std::lround(m_width)) : m_original.width();
    const int h = m_height > 0 ? int(std::lround(m_height)) : m_original.height();
    m_scaled = m_original.isNull() || w <= 0 || h <= 0
                   ? QImage()
                   : m_original.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    turn();
    emit changed();
}

void PictureMarkerSymbol::turn()
{
    // Screen y points down, so a positive rotation turns clockwise.
    m_turned = std::fmod(m_angle, 360.0) == 0 || m_scaled.isNull()
                   ? m_scaled
                   : m_scaled.transformed(QTransform().rotate(m_angle), Qt::SmoothTransformation);
}

void PictureMarkerSymbol::drawAt(QPainter *painter, const QPointF &screenPoint) const
{
    if (m_turned.isNull())
        return;
    // Whole pixels keep the blit free of resampling.
    painter->drawImage(QPoint(int(std::lround(screenPoint.x() - m_turned.width() / 2.0)),
                              int(std::lround(screenPoint.y() - m_turned.height() / 2.0))),
                       m_turned);
}

QRectF PictureMarkerSymbol::markerBounds() const
{
    const double w = m_scaled.isNull() ? m_width : m_scaled.width();
    const double h = m_scaled.isNull() ? m_height : m_scaled.height();
    return {-w / 2, -h / 2, w, h};
}
