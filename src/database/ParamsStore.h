#pragma once

#include <QString>
#include <optional>

#include "database/DbConnection.h"

// The document table PARAMS (document name to XML text) of one database file.
class ParamsStore
{
public:
    void createDataBase();
    // Creates or replaces the row of that name.
    void addParams(const QString &text, const QString &name);
    // No value when the name was never stored or its text cannot be read.
    std::optional<QString> loadParams(const QString &name);

protected:
    ParamsStore();
    // Opens the store's file; the file's tables are made before the reader opens.
    void openAt(const QString &path, void (*createTables)(DbConnection &));

    DbConnection dbConn;
};
