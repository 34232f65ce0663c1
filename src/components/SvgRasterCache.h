#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>
#include <memory>

class QSvgRenderer;

// The app's SVG pictures rasterised once per file, size and fill: a layout
// that lays out again, or a screen made anew, reuses what was drawn. Bounded
// by the bytes of the pictures kept.
class SvgRasterCache
{
public:
    enum class Fill { Stretch, PreserveAspectCrop };

    static constexpr qint64 MaxBytes = 32 * 1024 * 1024;
    // No side is rasterised larger, whatever a layout asks.
    static constexpr int MaxSide = 8192;

    static SvgRasterCache &instance();

    // The picture in the file (a path or ":/" resource) at that many pixels;
    // null when the file is no SVG or the size is empty.
    QImage picture(const QString &path, QSize pixels, Fill fill);
    // Pictures drawn so far, cache hits not counted.
    int rasterisations() const { return m_rasterisations; }
    void clear();

private:
    SvgRasterCache();
    ~SvgRasterCache();
    QSvgRenderer *renderer(const QString &path);

    QCache<QString, QImage> m_pictures;
    QHash<QString, std::shared_ptr<QSvgRenderer>> m_renderers;
    int m_rasterisations = 0;
};
