#include <gtest/gtest.h>

#include <QSignalSpy>

#include "platform/device/QtCameraCapture.h"
#include "platform/device/QtGalleryChooser.h"

// Without the widgets application (as here) a file dialog cannot exist: the
// chooser says so and opening it answers nothing rather than aborting. This
// machine has no camera: the capture says so and launching takes nothing.
TEST(DesktopPictureLayers, WithoutTheirDeviceTheyOfferNothingAndOpenNothing)
{
    QtGalleryChooser gallery;
    QSignalSpy chosen(&gallery, &GalleryChooser::selected);
    QSignalSpy galleryCanceled(&gallery, &GalleryChooser::canceled);
    EXPECT_FALSE(gallery.isSupported());
    gallery.browseForImage();

    QtCameraCapture camera;
    QSignalSpy taken(&camera, &CameraCapture::complete);
    QSignalSpy cameraCanceled(&camera, &CameraCapture::canceled);
    if (camera.isSupported())
        GTEST_SKIP() << "this machine has a camera";
    camera.launch();
    EXPECT_TRUE(chosen.isEmpty() && galleryCanceled.isEmpty() && taken.isEmpty() && cameraCanceled.isEmpty());
}
