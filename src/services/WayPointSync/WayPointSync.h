#pragma once

#include "services/WayPointSync/_Super_WayPointSync.h"

// The proxy of "WayPointSync" that screens make, one instance per screen.
class WayPointSync : public _Super_WayPointSync
{
    Q_OBJECT
public:
    explicit WayPointSync(QObject *parent = nullptr)
        : _Super_WayPointSync(parent)
    {
    }

    void preInitializeService() override { _Super_WayPointSync::preInitializeService(); }
};
