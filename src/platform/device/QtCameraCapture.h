#pragma once

#include <QTemporaryDir>
#include <memory>

#include "platform/device/CameraCapture.h"

class QCamera;
class QImageCapture;
class QMediaCaptureSession;

// The system's default camera takes one still as soon as it is ready and
// writes it to a file of its own, which lives as long as this capture.
// A machine without a camera has no capture.
class QtCameraCapture : public CameraCapture
{
    Q_OBJECT

public:
    explicit QtCameraCapture(QObject *parent = nullptr);
    ~QtCameraCapture() override;

    bool isSupported() const override;
    void launch() override;

private:
    void end(bool taken, const QString &path);

    std::unique_ptr<QTemporaryDir> m_dir;
    QMediaCaptureSession *m_session = nullptr;
    QCamera *m_camera = nullptr;
    QImageCapture *m_capture = nullptr;
    bool m_requested = false;
    bool m_ended = false;
};
