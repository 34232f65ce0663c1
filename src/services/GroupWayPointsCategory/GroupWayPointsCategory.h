#pragma once

#include "services/GroupWayPointsCategory/_Super_GroupWayPointsCategory.h"

// The proxy of "GroupWayPointsCategory" that screens make, one instance per screen.
class GroupWayPointsCategory : public _Super_GroupWayPointsCategory
{
    Q_OBJECT
public:
    explicit GroupWayPointsCategory(QObject *parent = nullptr)
        : _Super_GroupWayPointsCategory(parent)
    {
    }

    void preInitializeService() override { _Super_GroupWayPointsCategory::preInitializeService(); }
};
