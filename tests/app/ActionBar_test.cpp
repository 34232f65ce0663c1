#include <gtest/gtest.h>

#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include "fixtures/QmlRender.h"
#include "views/Screen.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"

namespace {

void writeLayout(const QString &path, const QByteArray &offer)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("pragma ComponentBehavior: Bound\nimport QtQuick\nimport Corvale 1.0\n"
            "Item {\n  id: page\n  required property Screen screen\n"
            + offer + "\n}\n");
}

// The bar's controls of the shown layout: the ones made from its offers, and
// none left of the layout before.
QString controls(QmlRender &r)
{
    QStringList found;
    for (const char *name : {"contentControl", "leadingControl"}) {
        if (QQuickItem *item = r.find(QString::fromLatin1(name)))
            found << QString::fromLatin1(name) + '=' + item->property("text").toString();
    }
    return found.join(' ');
}

}

// A layout's bar controls are bound to it: the bar makes them in the layout's
// own context, where they read its ids, and drops them with the layout.
TEST(ActionBar, MakesEachLayoutsControlsAndDropsThemWithIt)
{
    QTemporaryDir dir;
    const QString content = dir.filePath("WithContent.qml"), leading = dir.filePath("WithLeading.qml");
    writeLayout(content,
                "  property Component actionBarContent: Component {\n"
                "    Text { objectName: 'contentControl'; text: page.screen.screenName }\n  }");
    writeLayout(leading,
                "  property Component actionBarLeading: Component {\n"
                "    Text { objectName: 'leadingControl'; text: page.screen.screenName }\n  }");
    ScreenRegistry::add<Screen>("WithContent", QUrl::fromLocalFile(content));
    ScreenRegistry::add<Screen>("WithLeading", QUrl::fromLocalFile(leading));

    QmlRender r(QmlRender::AppWindow{});
    auto settle = [] { QTest::qWait(20); };
    r.stack().push("WithContent");
    settle();
    ASSERT_TRUE(r.ready()) << r.errors().join('\n').toStdString();
    EXPECT_EQ(controls(r), "contentControl=WithContent");
    r.stack().push("WithLeading");
    settle();
    EXPECT_EQ(controls(r), "leadingControl=WithLeading");
    r.stack().back();
    settle();
    EXPECT_EQ(controls(r), "contentControl=WithContent");
    EXPECT_TRUE(r.errors().isEmpty()) << r.errors().join('\n').toStdString();
}
