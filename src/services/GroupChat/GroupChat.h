#pragma once

#include "services/GroupChat/_Super_GroupChat.h"

// The proxy of "GroupChat" that screens make, one instance per screen.
class GroupChat : public _Super_GroupChat
{
    Q_OBJECT
public:
    explicit GroupChat(QObject *parent = nullptr)
        : _Super_GroupChat(parent)
    {
    }

    void preInitializeService() override { _Super_GroupChat::preInitializeService(); }
};
