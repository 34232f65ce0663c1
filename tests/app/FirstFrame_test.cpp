#include <gtest/gtest.h>

#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include "app/AppLauncher.h"
#include "fixtures/FakeServices.h"
#include "platform/device/StoragePaths.h"
#include "utility/ConstVar.h"

// Its own process, so the main file is opened here first.
namespace {
bool mainFileExists()
{
    return QFile::exists(StoragePaths::appStorageFile(ConstVar::dbname));
}
}

// The first frame shows the launch picture and waits for no storage; the
// start-up then opens the main file and the terms screen replaces the picture.
TEST(FirstFrame, ShowsTheLaunchPictureBeforeTheFirstFileOpens)
{
    ASSERT_FALSE(mainFileExists());
    FakeServices fakes;
    AppLauncher launcher;
    ASSERT_TRUE(launcher.start());
    QQuickWindow *window = launcher.window();
    auto *picture = window->findChild<QQuickItem *>(QStringLiteral("launchPicture"));
    ASSERT_NE(picture, nullptr);

    struct {
        int frames = 0;
        bool fileExisted = true;
        bool pictureVisible = false;
        bool pictureReady = false;
        bool screenShown = true;
    } first;
    // Direct: the check runs as the frame is swapped, before any queued start-up.
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        if (first.frames++)
            return;
        first.fileExisted = mainFileExists();
        first.pictureVisible = picture->isVisible();
        first.pictureReady = picture->property("status").toInt() == 1;
        first.screenShown = launcher.app()->screens().current() != nullptr;
    }, Qt::DirectConnection);

    ASSERT_TRUE(QTest::qWaitFor([&] { return launcher.isStarted(); }, 10000));
    ASSERT_GE(first.frames, 1);
    EXPECT_FALSE(first.fileExisted);
    EXPECT_TRUE(first.pictureVisible);
    EXPECT_TRUE(first.pictureReady);
    EXPECT_FALSE(first.screenShown);

    EXPECT_TRUE(mainFileExists());
    EXPECT_TRUE(launcher.app()->failedSteps().isEmpty()) << launcher.app()->failedSteps().join(", ").toStdString();
    ASSERT_NE(launcher.app()->screens().current(), nullptr);
    EXPECT_EQ(launcher.app()->screens().current()->screenName(), "EulaView");
    EXPECT_FALSE(picture->isVisible());
}

// A window that never draws does not hold the start-up back: once the wait
// runs out, the sequence runs as soon as the key is there, and only once.
TEST(FirstFrame, StartsWhenTheLaunchFrameNeverComes)
{
    FakeServices fakes;
    AppLauncher launcher;
    QSignalSpy started(&launcher, &AppLauncher::started);
    ASSERT_TRUE(launcher.start());
    EXPECT_FALSE(launcher.launchPictureShown());
    launcher.launchFrameTimeout();
    EXPECT_TRUE(launcher.launchPictureShown());
    ASSERT_TRUE(QTest::qWaitFor([&] { return launcher.isStarted(); }, 10000));
    QTest::qWait(50);
    EXPECT_EQ(started.count(), 1);
    EXPECT_EQ(launcher.app()->screens().depth(), 1);
}
