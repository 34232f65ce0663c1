#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "app/AppLauncher.h"
#include "components/Alert.h"
#include "database/DamagedMainFile.h"
#include "fixtures/FakeServices.h"
#include "platform/device/StoragePaths.h"
#include "utility/LocaleManager.h"
#include "utility/WayPointsOBJ.h"

// A main file cut short before the app starts: the app starts on what was
// recovered and says so once, over the first screen, in the user's language.
TEST(StorageAlert, ARecoveredMainFileIsToldOverTheFirstScreen)
{
    const QString path = StoragePaths::appStorageFile("repos.txt");
    {
        DamagedMainFile layout(path);
        DamagedMainFile::Params params(path);
        params.addParams("<root>\n  <waypoint>\n    <name>Reef</name>\n  </waypoint>\n</root>\n", "waypointsXML.xml");
        params.addParams("<root>\n  <Lingua>it_IT</Lingua>\n</root>\n", "setting.xml");
    }
    DamagedMainFile::cut(path, QFileInfo(path).size() - 700);

    FakeServices device;
    AppLauncher launcher;
    ASSERT_TRUE(launcher.start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return launcher.isStarted(); }, 10000));
    EXPECT_EQ(WayPointsOBJ::getInstance().findItemUpdate("Reef"), 1);

    // The panel is made once there is something to tell.
    QQuickItem *item = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            item = launcher.window()->findChild<QQuickItem *>(QStringLiteral("storageAlert"));
            return item && item->isVisible();
        },
        2000));
    auto *alert = qobject_cast<Alert *>(item->property("logic").value<QObject *>());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->Message(), LocaleManager::getInstance().getString("STORAGE_RECOVERED"));
    EXPECT_EQ(LocaleManager::getInstance().currentLocale(), "it_IT");
    EXPECT_EQ(alert->Title(), "Attenzione");
    alert->tap();
    EXPECT_FALSE(alert->isVisible());
}
