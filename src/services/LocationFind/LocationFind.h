#pragma once

#include "services/LocationFind/_Super_LocationFind.h"

// The proxy of "LocationFind" that screens make, one instance per screen.
class LocationFind : public _Super_LocationFind
{
    Q_OBJECT
public:
    explicit LocationFind(QObject *parent = nullptr)
        : _Super_LocationFind(parent)
    {
    }

    void preInitializeService() override { _Super_LocationFind::preInitializeService(); }
};
