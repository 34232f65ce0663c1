#pragma once

#include "database/ParamsStore.h"
#include "utility/Singleton.h"

// The document table of the main file "repos.txt" in app storage.
class SQLParams : public Singleton<SQLParams>, public ParamsStore
{
public:
    SQLParams();

    // Drops every stored document of the main file and makes the table anew.
    void dropTable();
};
