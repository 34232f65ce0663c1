#pragma once

#include "services/UserService/_Super_UserService.h"

// The proxy of "UserService" that screens make, one instance per screen.
class UserService : public _Super_UserService
{
    Q_OBJECT
public:
    explicit UserService(QObject *parent = nullptr)
        : _Super_UserService(parent)
    {
    }

    void preInitializeService() override { _Super_UserService::preInitializeService(); }
};
