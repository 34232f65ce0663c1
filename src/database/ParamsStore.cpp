#include "database/ParamsStore.h"

#include "database/DatabaseKey.h"

ParamsStore::ParamsStore()
    : dbConn(DatabaseKey::rawKeyHex())
{
}

void ParamsStore::openAt(const QString &path)
{
    dbConn.open(path, [this] { createDataBase(); });
}

void ParamsStore::createDataBase()
{
    dbConn.write("CREATE TABLE IF NOT EXISTS PARAMS (  FILE TEXT NOT NULL,  CID TEXT PRIMARY KEY  ) ");
    dbConn.write("CREATE INDEX IF NOT EXISTS INDEXPARAMS1 ON PARAMS (CID);");
}

void ParamsStore::addParams(const QString &text, const QString &name)
{
    dbConn.write("INSERT OR REPLACE INTO PARAMS VALUES(:FILE ,  :CID)",
                 {{":FILE", text}, {":CID", name}});
}

std::optional<QString> ParamsStore::loadParams(const QString &name)
{
    const auto value = dbConn.readFirst("SELECT FILE FROM PARAMS WHERE CID = :CID  ", {{":CID", name}});
    if (!value || value->isNull())
        return std::nullopt;
    return value->toString();
}
