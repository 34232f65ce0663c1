#pragma once

#include "services/ImageSync/_Super_ImageSync.h"

// The proxy of "ImageSync" that screens make, one instance per screen.
class ImageSync : public _Super_ImageSync
{
    Q_OBJECT
public:
    explicit ImageSync(QObject *parent = nullptr)
        : _Super_ImageSync(parent)
    {
    }

    void preInitializeService() override { _Super_ImageSync::preInitializeService(); }
};
