#pragma once

#include "services/GroupWayPoints/_Super_GroupWayPoints.h"

// The proxy of "GroupWayPoints" that screens make, one instance per screen.
class GroupWayPoints : public _Super_GroupWayPoints
{
    Q_OBJECT
public:
    explicit GroupWayPoints(QObject *parent = nullptr)
        : _Super_GroupWayPoints(parent)
    {
    }

    void preInitializeService() override { _Super_GroupWayPoints::preInitializeService(); }
};
