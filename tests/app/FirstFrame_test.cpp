#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <QColor>
#include <QFile>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include "app/AppLauncher.h"
#include "fixtures/FakeServices.h"
#include "platform/device/StoragePaths.h"
#include "utility/ConstVar.h"

// Its own process, so the main file is opened here first.
namespace {
// The app's own style; fixed once the first engine of the process is made.
void useAppStyle()
{
    QQuickStyle::setStyle(QStringLiteral("Material"));
}

double luminance(const QColor &c)
{
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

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
    useAppStyle();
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
        QSize decoded;
    } first;
    // Direct: the check runs as the frame is swapped, before any queued start-up.
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [&] {
            if (first.frames++)
                return;
            first.fileExisted = mainFileExists();
            first.pictureVisible = picture->isVisible();
            first.pictureReady = picture->property("status").toInt() == 1;
            first.screenShown = launcher.app()->screens().current() != nullptr;
            first.decoded = QSize(int(picture->implicitWidth()), int(picture->implicitHeight()));
        },
        Qt::DirectConnection);

    ASSERT_TRUE(QTest::qWaitFor([&] { return launcher.isStarted(); }, 10000));
    ASSERT_GE(first.frames, 1);
    EXPECT_FALSE(first.fileExisted);
    EXPECT_TRUE(first.pictureVisible);
    EXPECT_TRUE(first.pictureReady);
    EXPECT_FALSE(first.screenShown);
    EXPECT_EQ(first.decoded, window->size()) << "decoded stretched to the window, not at its own size";

    EXPECT_TRUE(mainFileExists());
    EXPECT_TRUE(launcher.app()->failedSteps().isEmpty()) << launcher.app()->failedSteps().join(", ").toStdString();
    ASSERT_NE(launcher.app()->screens().current(), nullptr);
    EXPECT_EQ(launcher.app()->screens().current()->screenName(), "EulaView");
    EXPECT_FALSE(picture->isVisible());

    // The terms screen's title is readable in the app's style: in the
    // colours the bar is drawn with, at a contrast of at least 4.5 to 1.
    QTest::qWait(20);
    auto *title = window->findChild<QQuickItem *>(QStringLiteral("actionBarTitle"));
    auto *bar = window->findChild<QQuickItem *>(QStringLiteral("actionBarBackground"));
    ASSERT_NE(title, nullptr);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(title->property("text").toString(), "Seavane");
    const QColor text = title->property("color").value<QColor>();
    const QColor background = bar->property("color").value<QColor>();
    EXPECT_GE(contrast(text, background), 4.5)
        << text.name().toStdString() << " on " << background.name().toStdString();
    const QImage frame = window->grabWindow();
    const QPointF inBar = bar->mapToScene(QPointF(bar->width() - 2, 2));
    EXPECT_EQ(frame.pixelColor(inBar.toPoint()).name(), background.name());
}

// A window that never draws does not hold the start-up back: once the wait
// runs out, the sequence runs as soon as the key is there, and only once.
TEST(FirstFrame, StartsWhenTheLaunchFrameNeverComes)
{
    useAppStyle();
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
