#pragma once

#include "services/GroupProfile/_Super_GroupProfile.h"

// The proxy of "GroupProfile" that screens make, one instance per screen.
class GroupProfile : public _Super_GroupProfile
{
    Q_OBJECT
public:
    explicit GroupProfile(QObject *parent = nullptr)
        : _Super_GroupProfile(parent)
    {
    }

    void preInitializeService() override { _Super_GroupProfile::preInitializeService(); }
};
