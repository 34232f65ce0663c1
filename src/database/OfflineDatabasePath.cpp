#include "database/OfflineDatabasePath.h"

#include <QDir>
#include <QFileInfo>

#include "platform/device/StoragePaths.h"
#include "utility/ConstVar.h"
#include "utility/SettingObj.h"

QString OfflineDatabasePath::current()
{
    const QString folder = SettingObj::getInstance().pathOfflineMap();
    if (folder.isEmpty())
        return StoragePaths::appStorageFile(ConstVar::dbnameOffline);
    const QString path =
        QDir::cleanPath(QDir(StoragePaths::documentsDir()).filePath(folder + QStringLiteral("/") + ConstVar::dbnameOffline));
    // A relative folder below documents may not exist yet. A missing
    // absolute one is a card or disk that is not there: making it would put
    // an empty store on the mount point in its place.
    if (QDir::isRelativePath(folder))
        QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
}
