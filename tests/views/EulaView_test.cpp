#include <gtest/gtest.h>

#include <QQuickItem>

#include "components/ComponentQmlTypes.h"
#include "fixtures/FakeNavigator.h"
#include "fixtures/QmlRender.h"
#include "utility/ConstVar.h"
#include "utility/LocaleManager.h"
#include "views/EulaView.h"

TEST(EulaView, LinkOpensTheTermsAndTheButtonLeadsToTheMenu)
{
    QList<QUrl> opened;
    ConstVar::openUrl = [&opened](const QUrl &url) { opened.append(url); };
    FakeNavigator nav;
    EulaView eula;
    eula.setNavigator(&nav);
    EXPECT_EQ(eula.title(), QStringLiteral("Seavane"));

    eula.openTerms();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].toString().endsWith(QStringLiteral("/eula/?app")));
    EXPECT_TRUE(nav.pushes.isEmpty()) << "the terms screen stays behind the browser";

    eula.goOn();
    ASSERT_EQ(nav.pushes.size(), 1);
    EXPECT_EQ(nav.pushes[0].screen, QStringLiteral("MenuView"));
    EXPECT_FALSE(nav.pushes[0].data.isValid());
}

TEST(EulaView, RendersInBothLayoutsAndLanguages)
{
    registerComponentQmlTypes();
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
        LocaleManager::getInstance().setLanguage(QString::fromLatin1(c.code));
        EulaView eula;
        QmlRender r(QStringLiteral("qrc:/Corvale/views/EulaView.qml"),
                    {{QStringLiteral("view"), QVariant::fromValue<QObject *>(&eula)}}, c.width, c.height);
        ASSERT_TRUE(r.ready()) << r.errors().join('\n').toStdString();
        EXPECT_EQ(r.root()->property("state").toString(), QString::fromLatin1(c.layout));
        EXPECT_EQ(r.find(QStringLiteral("textMessage3"))->property("text").toString(),
                  LocaleManager::getInstance().getString(LocaleManager::MENUVIEW_READ_ACCEPT_DESC));
        EXPECT_GT(QmlRender::colourCount(r.grab()), 50);
    }
    LocaleManager::getInstance().setInglese();
}
