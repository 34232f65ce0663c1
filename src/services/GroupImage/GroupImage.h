#pragma once

#include "services/GroupImage/_Super_GroupImage.h"

// The proxy of "GroupImage" that screens make, one instance per screen.
class GroupImage : public _Super_GroupImage
{
    Q_OBJECT
public:
    explicit GroupImage(QObject *parent = nullptr)
        : _Super_GroupImage(parent)
    {
    }

    void preInitializeService() override { _Super_GroupImage::preInitializeService(); }
};
