/*
 * Stores and reads texts by name in PARAMS over one connection, which a derived class points at
 * its file through openAt.
 */
#include "database/ParamsStore.h"

#include "database/DatabaseKey.h"
#include "database/FileSchema.h"

ParamsStore::ParamsStore()
    : dbConn(DatabaseKey::rawKeyHex())
{
}

void ParamsStore::openAt(const QString &path, void (*createTables)(DbConnection &))
{
    dbConn.open(path, [this, createTables] { createTables(dbConn); });
}

void ParamsStore::createDataBase()
{
    FileSchema::createParams(dbConn);
}

void ParamsStore::addParams(const QString &text, const QString &name)
{
    // The values follow the table's column order, FILE before CID.
    dbConn.write("INSERT OR REPLACE INTO PARAMS VALUES(:FILE ,  :CID)", {{":FILE", text}, {":CID", name}});
}

std::optional<QString> ParamsStore::loadParams(const QString &name)
{
    const auto value = dbConn.readFirst("SELECT FILE FROM PARAMS WHERE CID = :CID  ", {{":CID", name}});
    // A row whose FILE is NULL gives no value, just like a missing row.
    if (!value || value->isNull())
        return std::nullopt;
    return value->toString();
}
