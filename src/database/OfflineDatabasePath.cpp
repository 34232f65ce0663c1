#include "database/OfflineDatabasePath.h"

#include <QDir>
#include <QFileInfo>

#include "database/DatabaseFiles.h"
#include "database/StorageSettings.h"
#include "platform/device/StoragePaths.h"

QString OfflineDatabasePath::current()
{
    const QString folder = StorageSettings::pathOfflineMap();
    if (folder.isEmpty())
        return StoragePaths::appStorageFile(DatabaseFiles::offline);
    const QString path = QDir::cleanPath(
        QDir(StoragePaths::documentsDir()).filePath(folder + QStringLiteral("/") + DatabaseFiles::offline));
    // A relative folder below documents may not exist yet. A missing
    // absolute one is a card or disk that is not there: making it would put
    // an empty store on the mount point in its place.
    if (QDir::isRelativePath(folder))
        QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
}
