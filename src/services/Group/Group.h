#pragma once

#include "services/Group/_Super_Group.h"

// The proxy of "Group" that screens make, one instance per screen.
class Group : public _Super_Group
{
    Q_OBJECT
public:
    explicit Group(QObject *parent = nullptr)
        : _Super_Group(parent)
    {
    }

    void preInitializeService() override { _Super_Group::preInitializeService(); }
};
