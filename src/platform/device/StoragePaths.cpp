/*
 * Resolves the two storage folders on first use and remembers them in function-local statics,
 * which setRoots can fill beforehand. Each request for a folder also asks for it to be created.
 */
#include "platform/device/StoragePaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {
QString &appStorageRoot()
{
    static QString dir;
    return dir;
}
QString &documentsRoot()
{
    static QString dir;
    return dir;
}
}

QString StoragePaths::ensure(const QString &dir)
{
    QDir().mkpath(dir);
    return dir;
}

QString StoragePaths::appStorageDir()
{
    if (appStorageRoot().isEmpty())
        appStorageRoot() = defaultAppStorageDir();
    return ensure(appStorageRoot());
}

QString StoragePaths::documentsDir()
{
    if (documentsRoot().isEmpty())
        documentsRoot() = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return ensure(documentsRoot());
}

QString StoragePaths::appStorageFile(const QString &name)
{
    return QDir(appStorageDir()).filePath(name);
}

QString StoragePaths::defaultAppStorageDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// Must run before the first appStorageDir() call: Qt derives AppDataLocation from these names, and
// the resulting path is then kept.
void StoragePaths::nameApplication()
{
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setApplicationName(applicationName);
}

// An empty path makes the next request fall back to the system's folder.
void StoragePaths::setRoots(const QString &appStorage, const QString &documents)
{
    appStorageRoot() = appStorage;
    documentsRoot() = documents;
}
