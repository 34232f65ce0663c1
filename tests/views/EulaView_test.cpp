/*
 * Checks the terms screen, first as a plain object on a screen stack and then drawn in an
 * application window. The tests follow it from being pushed, through opening the terms in the
 * browser, to accepting, which pushes the menu on top. The drawn tests also resize the window and
 * change the language and the scale while the screen is shown. Language and scale live in
 * singletons, so the tests that change them put them back at the end.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "fixtures/FakeServices.h"
#include "fixtures/QmlRender.h"
#include "utility/ConstVar.h"
#include "utility/LocaleManager.h"
#include "utility/SettingObj.h"
#include "views/EulaView.h"
#include "views/MenuView.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"
#include <cmath>

TEST(EulaView, LinkOpensTheTermsAndTheButtonLeadsToTheMenu)
{
    registerScreens();
    FakeServices fakes;
    // A reference to the fake's own list, so it grows as links are opened. It is shared by both
    // rounds below, which is why the expected size is start + 1.
    const QList<QUrl> &opened = fakes.opener->opened;
    // Every start makes a new stack whose first screen is the terms screen.
    for (int start = 0; start < 2; ++start) {
        ScreenStack stack;
        stack.push(QStringLiteral("EulaView"));
        auto *eula = qobject_cast<EulaView *>(stack.current());
        ASSERT_NE(eula, nullptr);
        EXPECT_EQ(eula->title(), QStringLiteral("Seavane"));

        eula->openTerms();
        ASSERT_EQ(opened.size(), start + 1);
        // Only the end of the address is compared, so the test does not depend on the host.
        EXPECT_TRUE(opened.last().toString().endsWith(QStringLiteral("/eula/?app")));
        EXPECT_EQ(stack.current(), eula) << "the terms screen stays behind the browser";

        eula->goOn();
        EXPECT_NE(qobject_cast<MenuView *>(stack.current()), nullptr);
        EXPECT_EQ(stack.current()->dataObject(), nullptr);
        // The names run from the bottom of the stack to the top: accepting leaves the terms screen
        // below the menu.
        EXPECT_EQ(stack.names(), (QStringList{"EulaView", "MenuView"}));
    }
}

// The app's window: the terms screen in both layouts, and its button leads to the menu.
TEST(EulaView, RendersInBothLayoutsAndAcceptingShowsTheMenu)
{
    registerScreens();
    FakeServices fakes;
    // The layout must follow from the window's proportions. Each case also uses another language,
    // so the message is compared with a different text.
    const struct {
        const char *code;
        int width;
        int height;
        const char *layout;
    } cases[] = {
        {"en_US", 360, 640, "portrait"},
        {"de_DE", 640, 360, "landscape"},
    };
    for (const auto &c : cases) {
        LocaleManager &texts = LocaleManager::getInstance();
        texts.setLanguage(QString::fromLatin1(c.code));
        QmlRender r(QmlRender::AppWindow{}, c.width, c.height);
        r.stack().push(QStringLiteral("EulaView"));
        ASSERT_TRUE(r.ready()) << r.errors().join('\n').toStdString();
        EXPECT_EQ(r.root()->property("state").toString(), QString::fromLatin1(c.layout));
        EXPECT_EQ(r.find(QStringLiteral("actionBarTitle"))->property("text").toString(), QStringLiteral("Seavane"));
        EXPECT_EQ(r.find(QStringLiteral("textMessage3"))->property("text").toString(),
                  texts.getString(LocaleManager::MENUVIEW_READ_ACCEPT_DESC));
        // An empty or single-coloured window would pass the property checks above; a picture with
        // more than 50 colours shows that something was really drawn.
        EXPECT_GT(QmlRender::colourCount(r.grab()), 50);

        // Turning the device keeps the screen and switches its layout.
        Screen *shown = r.stack().current();
        // Width and height swap places, so 360 by 640 becomes 640 by 360. The state changes
        // through the event loop, hence the wait below.
        r.window()->resize(c.height, c.width);
        EXPECT_TRUE(QTest::qWaitFor([&] { return r.root()->property("state").toString() != QLatin1String(c.layout); }));
        // The same pointer means that the screen was laid out again and not replaced by a new one,
        // which would lose its state.
        EXPECT_EQ(r.stack().current(), shown);

        QQuickItem *goOn = r.find(QStringLiteral("goOn"));
        ASSERT_NE(goOn, nullptr);
        // The click needs window coordinates, so the middle of the button is mapped from the item
        // to the scene. Aiming at the middle keeps it valid in both layouts.
        QTest::mouseClick(r.window(), Qt::LeftButton, Qt::NoModifier,
                          goOn->mapToScene(QPointF(goOn->width() / 2, goOn->height() / 2)).toPoint());
        EXPECT_EQ(r.stack().current()->screenName(), QStringLiteral("MenuView"));
        ASSERT_NE(r.root(), nullptr);
        EXPECT_EQ(r.root()->objectName(), QStringLiteral("MenuView"));
        EXPECT_TRUE(r.errors().isEmpty()) << r.errors().join('\n').toStdString();
    }
    // The last case leaves German set in the shared LocaleManager, which later tests in the same
    // process would inherit.
    LocaleManager::getInstance().setInglese();
}

// Texts bound in the layout follow a change of language, and the layout is
// drawn at the interface scale, both while the screen is shown.
TEST(EulaView, TheShownLayoutFollowsTheLanguageAndTheScale)
{
    registerScreens();
    FakeServices fakes;
    LocaleManager &texts = LocaleManager::getInstance();
    texts.setInglese();
    SettingObj &settings = SettingObj::getInstance();
    settings.setScaleView(1);
    QmlRender r(QmlRender::AppWindow{});
    r.stack().push(QStringLiteral("EulaView"));
    ASSERT_TRUE(r.ready()) << r.errors().join('\n').toStdString();
    // The button is looked up once and the pointer is used to the end. The changes below must
    // therefore reach the existing item and not a layout that was loaded again.
    QQuickItem *goOn = r.find(QStringLiteral("goOn"));
    ASSERT_NE(goOn, nullptr);
    const QString english = goOn->property("text").toString();
    EXPECT_EQ(english, texts.getString(LocaleManager::MENUVIEW_READ_ACCEPT));

    texts.setLanguage(QStringLiteral("it_IT"));
    EXPECT_EQ(goOn->property("text").toString(), texts.getString(LocaleManager::MENUVIEW_READ_ACCEPT));
    // Without this line, a language that falls back to the English text would pass the comparison
    // above.
    EXPECT_NE(goOn->property("text").toString(), english);
    EXPECT_EQ(r.find(QStringLiteral("textMessage3"))->property("text").toString(),
              texts.getString(LocaleManager::MENUVIEW_READ_ACCEPT_DESC));
    texts.setInglese();
    EXPECT_EQ(goOn->property("text").toString(), english);

    QQuickItem *layout = r.root();
    QQuickItem *host = layout->parentItem();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(layout->scale(), 1);
    // Measured in scene coordinates, where the scale is included; the item's own width would not
    // show it.
    const double shownWidth = goOn->mapRectToScene(QRectF(0, 0, goOn->width(), goOn->height())).width();
    settings.setScaleView(1.5);
    EXPECT_EQ(layout->scale(), 1.5);
    // The layout shrinks as its scale grows, so that the product stays the size of its host. In a
    // host 360 wide, scale 1.5 needs a layout 240 wide.
    EXPECT_DOUBLE_EQ(layout->width() * 1.5, host->width()) << "the scaled layout still fills the screen";
    EXPECT_DOUBLE_EQ(layout->height() * 1.5, host->height());
    EXPECT_GT(goOn->mapRectToScene(QRectF(0, 0, goOn->width(), goOn->height())).width(), shownWidth);
    // NaN compares false with everything, so a plain range test could let it through to the
    // layout. The expected result is the neutral scale 1.
    settings.setScaleView(std::nan(""));
    EXPECT_EQ(layout->scale(), 1) << "no number draws at 1";
    settings.setScaleView(1);
    EXPECT_TRUE(r.errors().isEmpty()) << r.errors().join('\n').toStdString();
}
