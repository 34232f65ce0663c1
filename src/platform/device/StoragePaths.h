#pragma once

#include <QString>

// The one place that names the app-storage and documents folders.
// Tests point both at a fresh temporary folder before first use.
class StoragePaths
{
public:
    static QString appStorageDir();
    static QString documentsDir();
    // Path of a file in app storage.
    static QString appStorageFile(const QString &name);
    static void setRoots(const QString &appStorage, const QString &documents);

private:
    static QString ensure(const QString &dir);
};
