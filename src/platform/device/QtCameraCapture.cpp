/*
 * Takes one picture with the default camera and reports it through a single complete or canceled
 * signal. Launching builds the session and starts the camera; readiness triggers the capture, and
 * saving or an error leads to the common end.
 */
#include "platform/device/QtCameraCapture.h"

#include <QCamera>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>

QtCameraCapture::QtCameraCapture(QObject *parent)
    : CameraCapture(parent)
{
}

QtCameraCapture::~QtCameraCapture() = default;

bool QtCameraCapture::isSupported() const
{
    return !QMediaDevices::videoInputs().isEmpty();
}

void QtCameraCapture::launch()
{
    // The camera is never reset, so a second launch does nothing. Without a camera no signal
    // follows, so callers ask isSupported first.
    if (m_camera || !isSupported())
        return;
    m_dir = std::make_unique<QTemporaryDir>();
    if (!m_dir->isValid()) {
        end(false, {});
        return;
    }
    m_session = new QMediaCaptureSession(this);
    m_camera = new QCamera(QMediaDevices::defaultVideoInput(), this);
    m_capture = new QImageCapture(this);
    m_session->setCamera(m_camera);
    m_session->setImageCapture(m_capture);
    connect(m_capture, &QImageCapture::readyForCaptureChanged, this, [this](bool ready) {
        // Readiness can return after the shot; the flag keeps it to one capture.
        if (!ready || m_requested)
            return;
        m_requested = true;
        if (m_capture->captureToFile(m_dir->filePath(QStringLiteral("camera.jpg"))) < 0)
            end(false, {});
    });
    connect(m_capture, &QImageCapture::imageSaved, this, [this](int, const QString &path) { end(true, path); });
    connect(m_capture, &QImageCapture::errorOccurred, this, [this] { end(false, {}); });
    connect(m_camera, &QCamera::errorOccurred, this, [this] { end(false, {}); });
    m_camera->start();
}

void QtCameraCapture::end(bool taken, const QString &path)
{
    // Several errors may arrive for one capture; only the first outcome is reported.
    if (m_ended)
        return;
    m_ended = true;
    if (m_camera)
        m_camera->stop();
    // The PictureFile carries just the path: the file goes with m_dir when this object is
    // destroyed.
    if (taken)
        emit complete(std::make_shared<PictureFile>(path));
    else
        emit canceled();
}
