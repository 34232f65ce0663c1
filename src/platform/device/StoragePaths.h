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

    static inline const QString applicationName = QStringLiteral("TidewiseCorvale");
    // Names the application for the system's folders. Only the application
    // is named: an organisation of the same name would make the data folder
    // .../TidewiseCorvale/TidewiseCorvale.
    static void nameApplication();
    // The system's folder for the app's data, used unless tests set the roots.
    static QString defaultAppStorageDir();

private:
    static QString ensure(const QString &dir);
};
