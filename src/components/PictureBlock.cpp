/*
 * Brings a picture from the gallery or the camera to the shown bitmap. Both sources meet in
 * startLoad, and the loader's answer returns through imageLoaded, the one place that sets
 * isImageLoad to true. The placeholder, a stored picture and a quarter turn replace the bitmap
 * through setImage as well, but leave that flag alone. The canvas is drawn from whatever is shown
 * at that moment, turns included.
 */
#include "components/PictureBlock.h"

#include <QPainter>
#include <QSvgRenderer>

#include "components/PictureLoader.h"
#include "platform/device/CameraCapture.h"
#include "platform/device/GalleryChooser.h"
#include "utility/ImageUtility.h"
#include "utility/LocaleManager.h"
#include "views/AppServices.h"
#include "views/Screen.h"

namespace {
constexpr int kPlaceholderSide = 128;
}

// The host is also the QObject parent, so the block is destroyed with it. The handlers use the
// host unchecked, so it must not be null.
PictureBlock::PictureBlock(Screen *host)
    : QObject(host)
    , m_host(host)
    , m_mediaSource(AppServices::instance().makeGallery())
    // Asked once of a capture that takes nothing, for the control's look; a
    // tap asks its own capture again.
    , m_cameraSupported(AppServices::instance().makeCamera()->isSupported())
{
    connect(m_mediaSource.get(), &GalleryChooser::selected, this,
            [this](std::shared_ptr<PictureFile> file) { imageSelected(std::move(file)); });
    connect(m_mediaSource.get(), &GalleryChooser::canceled, this, [this] { browseCanceled(); });
}

// Defined here because the header only declares the chooser and the camera, and unique_ptr needs
// their full types to delete them.
PictureBlock::~PictureBlock() = default;

bool PictureBlock::gallerySupported() const
{
    return m_mediaSource->isSupported();
}

void PictureBlock::btnBrowse_clickHandler()
{
    m_host->guard("btnBrowse_clickHandler", [this] {
        if (m_mediaSource->isSupported())
            m_mediaSource->browseForImage();
    });
}

void PictureBlock::btnCamera_clickHandler()
{
    m_host->guard("btnCamera_clickHandler", [this] {
        std::unique_ptr<CameraCapture> camera = AppServices::instance().makeCamera();
        if (!camera->isSupported())
            return;
        // Held in a member so the capture outlives this handler and can still answer. The
        // assignment destroys the capture of an earlier tap, and its connections with it.
        m_myCam = std::move(camera);
        // Connected before launch, so that even an immediate answer is heard.
        connect(m_myCam.get(), &CameraCapture::complete, this,
                [this](std::shared_ptr<PictureFile> file) { imageSelectedCameraUI(std::move(file)); });
        connect(m_myCam.get(), &CameraCapture::canceled, this, [this] { browseCanceled(); });
        m_myCam->launch();
    });
}

void PictureBlock::imageSelected(std::shared_ptr<PictureFile> file)
{
    startLoad(std::move(file));
}

void PictureBlock::imageSelectedCameraUI(std::shared_ptr<PictureFile> file)
{
    startLoad(std::move(file));
}

void PictureBlock::startLoad(std::shared_ptr<PictureFile> file)
{
    // One loader per picture; each goes when it has answered, and a later
    // answer replaces the picture an earlier one showed.
    auto *loader = new PictureLoader(this);
    // The loader is still inside its own signal here, so it is deleted later rather than at once.
    connect(loader, &PictureLoader::imageLoaded, this, [this, loader](const QImage &image) {
        loader->deleteLater();
        // The tap's own guard has long returned by now, so the answer enters one of its own.
        m_host->guard("imageLoaded", [&] { imageLoaded(image); });
    });
    // A failed load leaves the shown picture and isImageLoad as they were.
    connect(loader, &PictureLoader::imageLoadFailed, this, [this, loader] {
        loader->deleteLater();
        emit loadFailed(LocaleManager::getInstance().getString(LocaleManager::PICTURE_UNREADABLE));
    });
    loader->load(std::move(file));
}

void PictureBlock::imageLoaded(const QImage &image)
{
    // The picture goes first, so whoever reacts to the flag already finds the new one. When the
    // flag was true before, imageChanged is the only signal.
    setImage(image);
    setImageLoad(true);
}

void PictureBlock::rotateImageRight()
{
    m_host->guard("rotateImageRight", [this] {
        // An empty picture would make a target of 0 x 0, on which a painter cannot start.
        if (!m_image.isNull())
            setImage(rotateRight(m_image));
    });
}

void PictureBlock::setPlaceholder()
{
    // The flag is not reset here: after a chosen picture it stays true until clearImageLoad is
    // called.
    setImage(placeholder());
}

void PictureBlock::showImage(const QImage &image)
{
    // A null picture empties the view. Others are brought to the 32-bit format that the loader and
    // the quarter turn also produce, so the shown bitmap keeps one format.
    setImage(image.isNull() ? QImage() : image.convertToFormat(QImage::Format_ARGB32));
}

QImage PictureBlock::canvas(int side) const
{
    return ImageUtility::getInstance().generateAvatar(m_image, side);
}

QString PictureBlock::imageString(const QImage &canvas)
{
    return ImageUtility::getInstance().convertImageToString(canvas);
}

QImage PictureBlock::placeholder()
{
    QImage icon(kPlaceholderSide, kPlaceholderSide, QImage::Format_ARGB32);
    // A new QImage starts with undefined pixels, which would show wherever the icon does not
    // paint.
    icon.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/Corvale/resources/images/image_x_generic.svg"));
    QPainter painter(&icon);
    renderer.render(&painter);
    return icon;
}

QTransform PictureBlock::getBitmapDataMatrix(int /*width*/, int height)
{
    // Turned by +90 degrees (y points down) and moved right by the old height:
    // column x, row y lands in column h - 1 - y, row x.
    QTransform matrix;
    // Qt applies the last call to a point first, so the turn comes before the move. With height 3
    // the corner (0, 0) goes to (3, 0), and pixel (0, 0) fills column 2, row 0. In the other order
    // the picture would land outside the target.
    matrix.translate(height, 0);
    matrix.rotate(90);
    return matrix;
}

QImage PictureBlock::rotateRight(const QImage &bitmap)
{
    const int w = bitmap.width();
    const int h = bitmap.height();
    // Width and height change places: a 4 x 3 picture becomes 3 x 4.
    QImage turned(h, w, QImage::Format_ARGB32);
    turned.fill(0);
    QPainter painter(&turned);
    // Copied, not blended, and unsmoothed: a quarter turn maps pixels exactly.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setTransform(getBitmapDataMatrix(w, h));
    painter.drawImage(0, 0, bitmap);
    // The painter must let go of the picture before it is handed back.
    painter.end();
    return turned;
}

void PictureBlock::setImage(const QImage &image)
{
    m_image = image;
    emit imageChanged();
}

void PictureBlock::setImageLoad(bool loaded)
{
    if (m_isImageLoad == loaded)
        return;
    m_isImageLoad = loaded;
    emit isImageLoadChanged();
}
