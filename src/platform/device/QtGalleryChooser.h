#pragma once

#include <QPointer>

#include "platform/device/GalleryChooser.h"

class QFileDialog;

// On desktops the gallery is a file chooser for the picture formats Qt reads,
// opened in the user's pictures folder. It needs the widgets application;
// without one there is no chooser.
class QtGalleryChooser : public GalleryChooser
{
    Q_OBJECT

public:
    using GalleryChooser::GalleryChooser;
    ~QtGalleryChooser() override;

    bool isSupported() const override;
    void browseForImage() override;

private:
    QPointer<QFileDialog> m_dialog;
};
