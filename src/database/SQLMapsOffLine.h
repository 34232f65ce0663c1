#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "database/DbConnection.h"
#include "database/TileWrite.h"
#include "utility/Singleton.h"

// The tiles of downloaded chart areas, in "repos2.txt" wherever the setting
// puts it; never trimmed.
class SQLMapsOffLine : public Singleton<SQLMapsOffLine>
{
public:
    SQLMapsOffLine();

    void addMaps(const QByteArray &bytes, const QString &key);
    // Stores every tile of the batch in one transaction: all or none.
    void addMapsBatch(const TileWrites &tiles);
    // No value when the key is absent or its bytes make no picture (that
    // row is deleted, so the area's download fetches it again).
    std::optional<QByteArray> loadMaps(const QString &key);
    // True when at least one tile is stored.
    bool mapExist();
    void deleteAll();
    // Closes the old file and works on the one the setting names now.
    void reset();

protected:
    void createDataBase();

private:
    DbConnection dbConn;
};
