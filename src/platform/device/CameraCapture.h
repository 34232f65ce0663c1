#pragma once

#include <QObject>
#include <memory>

#include "platform/device/PictureFile.h"

// One still picture taken with the device's camera; made anew for each.
class CameraCapture : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // False when the device has no camera to take a picture with.
    virtual bool isSupported() const = 0;
    // Takes the picture; it answers with one of the two signals.
    virtual void launch() = 0;

signals:
    void complete(std::shared_ptr<PictureFile> file);
    void canceled();
};
