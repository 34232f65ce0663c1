#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "components/SvgPicture.h"
#include "components/SvgRasterCache.h"
#include "fixtures/FakeServices.h"
#include "fixtures/QmlRender.h"
#include "utility/SettingObj.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"

namespace {
// Lets the window draw, which is when pictures are rasterised.
void drawFrames(QQuickWindow *window)
{
    window->requestUpdate();
    QTest::qWait(60);
}

QList<SvgPicture *> picturesIn(QQuickItem *root)
{
    QList<SvgPicture *> found;
    if (auto *p = qobject_cast<SvgPicture *>(root))
        found.append(p);
    for (QQuickItem *child : root->childItems())
        found += picturesIn(child);
    return found;
}
}

// The terms screen's background and panel frame are rasterised once for the
// size they are drawn at, though layout sets their size several times on the
// way; a screen made anew at that size reuses them; a new window size draws
// each once more, however many steps the resize took.
TEST(SvgPicture, RasterisedOncePerSizeNotPerLayoutPass)
{
    registerScreens();
    FakeServices fakes;
    SvgRasterCache &cache = SvgRasterCache::instance();
    cache.clear();
    QmlRender render(QmlRender::AppWindow{}, 360, 640);
    ASSERT_TRUE(render.window());
    const int before = cache.rasterisations();
    render.stack().push(QStringLiteral("EulaView"));
    drawFrames(render.window());
    const QList<SvgPicture *> pictures = picturesIn(render.root());
    ASSERT_EQ(pictures.size(), 2);
    EXPECT_EQ(cache.rasterisations() - before, 2);
    for (SvgPicture *p : pictures) {
        EXPECT_EQ(p->rasterSize(), p->size().toSize()) << p->objectName().toStdString();
    }
    const QImage shown = render.grab();
    EXPECT_GT(QmlRender::colourCount(shown), 20);

    render.stack().push(QStringLiteral("EulaView"));
    drawFrames(render.window());
    EXPECT_EQ(cache.rasterisations() - before, 2) << "the same sizes are drawn from the cache";

    for (int width = 361; width <= 400; ++width)
        render.window()->resize(width, 640 + width - 360);
    drawFrames(render.window());
    EXPECT_EQ(cache.rasterisations() - before, 4);
}

// Drawn at the pixels it covers: the interface scale enlarges the picture
// rather than stretching a small one; a hidden picture is not drawn at all.
TEST(SvgPicture, DrawnAtTheScaleItIsShownAtAndNotWhileHidden)
{
    registerScreens();
    FakeServices fakes;
    SettingObj &settings = SettingObj::getInstance();
    settings.setScaleView(2);
    {
        QmlRender render(QmlRender::AppWindow{}, 360, 640);
        render.stack().push(QStringLiteral("MenuView"));
        drawFrames(render.window());
        const QList<SvgPicture *> pictures = picturesIn(render.root());
        ASSERT_FALSE(pictures.isEmpty());
        int hidden = 0;
        for (SvgPicture *p : pictures) {
            if (!p->isVisible()) {
                ++hidden;
                EXPECT_TRUE(p->rasterSize().isEmpty());
                continue;
            }
            const QSizeF drawn = p->mapRectToScene(p->boundingRect()).size();
            EXPECT_NEAR(p->rasterSize().width(), drawn.width(), 1);
            EXPECT_NEAR(p->rasterSize().height(), drawn.height(), 1);
            EXPECT_NEAR(p->rasterSize().width(), 2 * p->width(), 1);
        }
        EXPECT_GE(hidden, 1) << "the rate panel's frame is hidden at first";
    }
    settings.setScaleView(1);
}

// A missing or broken file draws nothing and does not fail.
TEST(SvgPicture, NoPictureFromAFileThatIsNoSvg)
{
    SvgRasterCache &cache = SvgRasterCache::instance();
    EXPECT_TRUE(cache
                    .picture(QStringLiteral(":/Corvale/resources/images/splash.jpg"), QSize(10, 10),
                             SvgRasterCache::Fill::Stretch)
                    .isNull());
    EXPECT_TRUE(
        cache.picture(QStringLiteral("/nonexistent.svg"), QSize(10, 10), SvgRasterCache::Fill::Stretch).isNull());
    EXPECT_TRUE(
        cache.picture(QStringLiteral(":/Corvale/resources/images/add.svg"), QSize(0, 10), SvgRasterCache::Fill::Stretch)
            .isNull());
    const QImage huge = cache.picture(QStringLiteral(":/Corvale/resources/images/add.svg"), QSize(100000, 16),
                                      SvgRasterCache::Fill::PreserveAspectCrop);
    EXPECT_EQ(huge.width(), SvgRasterCache::MaxSide);
}
