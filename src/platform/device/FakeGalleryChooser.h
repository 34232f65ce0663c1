#pragma once

#include "platform/device/GalleryChooser.h"

// A gallery for tests: it counts the openings; the test answers by hand.
class FakeGalleryChooser : public GalleryChooser
{
    Q_OBJECT

public:
    using GalleryChooser::GalleryChooser;

    bool isSupported() const override { return supported; }
    void browseForImage() override { ++opened; }
    void choose(std::shared_ptr<PictureFile> file) { emit selected(std::move(file)); }
    void cancel() { emit canceled(); }

    bool supported = true;
    int opened = 0;
};
