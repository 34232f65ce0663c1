#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

#include "platform/device/StoragePaths.h"

// The app's data folder is named once: no organisation folder of the same
// name above it.
TEST(StoragePaths, TheDataFolderIsNamedOnce)
{
    QCoreApplication::setOrganizationName(QStringLiteral("TidewiseCorvale"));
    StoragePaths::nameApplication();
    const QString dir = QDir::cleanPath(StoragePaths::defaultAppStorageDir());
    EXPECT_TRUE(dir.endsWith(QStringLiteral("/TidewiseCorvale"))) << dir.toStdString();
    EXPECT_FALSE(dir.contains(QStringLiteral("TidewiseCorvale/TidewiseCorvale"))) << dir.toStdString();
}
