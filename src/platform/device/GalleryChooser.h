#pragma once

#include <QObject>
#include <memory>

#include "platform/device/PictureFile.h"

// The device's photo gallery: the user picks one still picture, or cancels.
class GalleryChooser : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // False when the platform offers no chooser for pictures.
    virtual bool isSupported() const = 0;
    // Opens the chooser; it answers with one of the two signals.
    virtual void browseForImage() = 0;

signals:
    void selected(std::shared_ptr<PictureFile> file);
    void canceled();
};
