/*
 * Joins a screen stack to a real window: the stack gets the engine and the window's content item
 * before the first push, so the screen has an item that a synthetic click on the window can reach.
 */
#include <gtest/gtest.h>

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "views/ScreenStack.h"

// The stand-in's layout loads offscreen, shows its name and leads back to the menu.
TEST(PlaceholderViewLayout, RendersItsNameAndItsBackControlPushesTheMenu)
{
    QQmlEngine engine;
    QQuickWindow window;
    window.resize(360, 640);
    ScreenStack stack;
    stack.setQmlHost(&engine, window.contentItem());
    stack.push(QStringLiteral("PortView"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    ASSERT_NE(stack.currentItem(), nullptr);
    EXPECT_EQ(stack.currentItem()->width(), 360);
    auto *label = stack.currentItem()->findChild<QObject *>(QStringLiteral("placeholderName"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->property("text").toString(), "PortView");
    EXPECT_FALSE(window.grabWindow().isNull());

    auto *back = stack.currentItem()->findChild<QQuickItem *>(QStringLiteral("placeholderBack"));
    ASSERT_NE(back, nullptr);
    // The click takes window coordinates, so the button's centre is mapped out of its own item
    // first.
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier,
                      back->mapToScene(QPointF(back->width() / 2, back->height() / 2)).toPoint());
    EXPECT_EQ(stack.current()->screenName(), "MenuView");
    // The click changed the current screen, so the label is looked up again in the new item.
    label = stack.currentItem()->findChild<QObject *>(QStringLiteral("placeholderName"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->property("text").toString(), "MenuView");
}
