#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QTransform>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>

class CameraCapture;
class GalleryChooser;
class PictureFile;
class PictureLoader;
class Screen;

// The picture block a host screen owns: the picture control's bitmap, the
// gallery chooser made with the screen, a camera capture and a loader made
// anew for each picture, the quarter turn and the encoding of the shown
// bitmap into a square canvas. Nothing of it is stored.
class PictureBlock : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A screen owns its picture block")
    // The shown bitmap, for the layout's PictureView.
    Q_PROPERTY(QVariant picture READ picture NOTIFY imageChanged)
    Q_PROPERTY(bool isImageLoad READ isImageLoad NOTIFY isImageLoadChanged)
    Q_PROPERTY(bool gallerySupported READ gallerySupported CONSTANT)
    Q_PROPERTY(bool cameraSupported READ cameraSupported CONSTANT)

public:
    explicit PictureBlock(Screen *host);
    ~PictureBlock() override;

    QImage image() const { return m_image; }
    QVariant picture() const { return QVariant::fromValue(m_image); }
    bool isImageLoad() const { return m_isImageLoad; }
    bool gallerySupported() const;
    bool cameraSupported() const { return m_cameraSupported; }

    Q_INVOKABLE void btnBrowse_clickHandler();
    Q_INVOKABLE void btnCamera_clickHandler();
    Q_INVOKABLE void rotateImageRight();

    // What the chooser and the camera hand over.
    void imageSelected(std::shared_ptr<PictureFile> file);
    void imageSelectedCameraUI(std::shared_ptr<PictureFile> file);
    void browseCanceled() {}

    // The app's generic-picture icon; it does not count as chosen.
    void setPlaceholder();
    // A picture the host shows without the user choosing it (a stored avatar).
    void showImage(const QImage &image);
    void clearImageLoad() { setImageLoad(false); }

    // The shown bitmap scaled into a side x side canvas, and its picture text.
    QImage canvas(int side) const;
    static QString imageString(const QImage &canvas);

    static QImage placeholder();
    static QImage rotateRight(const QImage &bitmap);
    // Turns a w x h bitmap a quarter turn clockwise into an h x w one.
    static QTransform getBitmapDataMatrix(int width, int height);

signals:
    void imageChanged();
    void isImageLoadChanged();
    // A picture that could not be loaded; the message says so.
    void loadFailed(const QString &message);

private:
    void startLoad(std::shared_ptr<PictureFile> file);
    void imageLoaded(const QImage &image);
    void setImage(const QImage &image);
    void setImageLoad(bool loaded);

    Screen *m_host;
    std::unique_ptr<GalleryChooser> m_mediaSource;
    std::unique_ptr<CameraCapture> m_myCam;
    QImage m_image;
    bool m_isImageLoad = false;
    bool m_cameraSupported = false;
};
