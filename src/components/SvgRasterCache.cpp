/*
 * A request is looked up by path, size and fill; on a miss the parsed file comes from renderer(),
 * is drawn on a transparent image and a copy is kept. Rasters are evicted by cost, while renderers
 * stay until clear(), so a file changed on disk after it was parsed is not read again before that.
 */
#include "components/SvgRasterCache.h"

#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>

SvgRasterCache &SvgRasterCache::instance()
{
    static SvgRasterCache cache;
    return cache;
}

// Costs in KiB, so the bound fits QCache's int.
SvgRasterCache::SvgRasterCache()
    : m_pictures(int(MaxBytes / 1024))
{
}

SvgRasterCache::~SvgRasterCache() = default;

QSvgRenderer *SvgRasterCache::renderer(const QString &path)
{
    auto it = m_renderers.constFind(path);
    if (it != m_renderers.constEnd())
        return it->get();
    auto made = std::make_shared<QSvgRenderer>(path);
    if (!made->isValid())
        made.reset();
    // A failed load is kept as null, so a file that is no SVG is not parsed at each request.
    m_renderers.insert(path, made);
    return made.get();
}

QImage SvgRasterCache::picture(const QString &path, QSize pixels, Fill fill)
{
    pixels = pixels.boundedTo(QSize(MaxSide, MaxSide));
    if (pixels.isEmpty())
        return {};
    const QString key = path + QLatin1Char('|') + QString::number(pixels.width()) + QLatin1Char('x')
        + QString::number(pixels.height()) + (fill == Fill::Stretch ? QLatin1String("|s") : QLatin1String("|c"));
    if (const QImage *kept = m_pictures.object(key))
        return *kept;
    QSvgRenderer *svg = renderer(path);
    if (!svg)
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QRectF target(QPointF(0, 0), QSizeF(pixels));
    const QSizeF natural = svg->viewBoxF().size();
    if (fill == Fill::PreserveAspectCrop && !natural.isEmpty()) {
        // Scaled to cover the box, centred, the overflow cut off.
        const QSizeF covered = natural.scaled(target.size(), Qt::KeepAspectRatioByExpanding);
        // A 100 x 50 drawing in a 60 x 60 box covers 120 x 60 and starts at x = -30.
        target = QRectF(QPointF((pixels.width() - covered.width()) / 2, (pixels.height() - covered.height()) / 2),
                        covered);
    }
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        svg->render(&painter, target);
    }
    ++m_rasterisations;
    // QCache owns the copy and deletes it at once if it costs more than the whole bound, so the
    // local image is returned, not the kept one.
    m_pictures.insert(key, new QImage(image), int(std::max<qint64>(1, image.sizeInBytes() / 1024)));
    return image;
}

void SvgRasterCache::clear()
{
    m_pictures.clear();
    m_renderers.clear();
}
