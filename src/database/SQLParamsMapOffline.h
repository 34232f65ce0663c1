#pragma once

#include "database/ParamsStore.h"
#include "utility/Singleton.h"

// The document table of the offline file "repos2.txt", wherever the setting puts it.
class SQLParamsMapOffline : public Singleton<SQLParamsMapOffline>, public ParamsStore
{
public:
    SQLParamsMapOffline();

    // Closes the old file and works on the one the setting names now.
    void reset();
};
