#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "components/Alert.h"
#include "fixtures/FakeServices.h"
#include "platform/device/StoragePaths.h"
#include "utility/BuildConfig.h"
#include "utility/LocaleManager.h"
#include "utility/MapDownloadResumeOBJ.h"
#include "utility/SettingObj.h"
#include "views/PlaceholderView.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"

namespace {
// A screen whose handler reads the download-resume store, as the download
// screen does.
struct SettingsReader : Screen {
    using Screen::guard;
    void reload()
    {
        guard("reload", [this] { services().store<MapDownloadResumeOBJ>().load(); });
    }
};

QStringList warnings;
void collect(QtMsgType type, const QMessageLogContext &, const QString &msg)
{
    if (type == QtWarningMsg)
        warnings.append(msg);
}
}

// A store that cannot open its database (the offline file on a card that
// is not mounted) throws from a handler that QML calls: the error is logged
// without the database password and shown on the screen's error panel, and
// the event loop never sees it.
TEST(ScreenGuard, AThrowingStoreIsLoggedAndShown)
{
    QTemporaryDir card;
    SettingObj::getInstance().setPathOfflineMap(card.filePath(QStringLiteral("unmounted/charts")));
    FakeServices fakes;
    registerScreens();
    ScreenRegistry::add(QStringLiteral("SettingsReader"), [] { return std::unique_ptr<Screen>(new SettingsReader); });
    ScreenStack stack;
    stack.push(QStringLiteral("SettingsReader"));
    auto *menu = static_cast<SettingsReader *>(stack.current());
    EXPECT_FALSE(menu->errorAlert()->isVisible());

    warnings.clear();
    const auto previous = qInstallMessageHandler(collect);
    EXPECT_NO_THROW(menu->reload());
    qInstallMessageHandler(previous);

    EXPECT_TRUE(menu->errorAlert()->isVisible());
    EXPECT_EQ(menu->errorAlert()->Message(), LocaleManager::getInstance().getString(LocaleManager::ACTION_FAILED));
    const QString log = warnings.join('\n');
    EXPECT_TRUE(log.contains(QStringLiteral(".reload failed"))) << log.toStdString();
    EXPECT_FALSE(log.contains(BuildConfig::value(QStringLiteral("DB_PASSWORD"))));
    EXPECT_EQ(stack.current(), menu) << "the screen stays usable";
    SettingObj::getInstance().setPathOfflineMap({});
}

// A screen that cannot be made: the push is logged and told on the screen
// made anew in its place, and the stack goes on.
TEST(ScreenGuard, AScreenThatCannotBeMadeLeavesTheOneBefore)
{
    registerScreens();
    ScreenRegistry::add(QStringLiteral("Broken"), []() -> std::unique_ptr<Screen> { throw std::runtime_error("no"); });
    ScreenStack stack;
    stack.push(QStringLiteral("MenuView"));
    warnings.clear();
    const auto previous = qInstallMessageHandler(collect);
    EXPECT_NO_THROW(QMetaObject::invokeMethod(stack.current(), "push", Q_ARG(QString, QStringLiteral("Broken"))));
    qInstallMessageHandler(previous);
    ASSERT_NE(stack.current(), nullptr);
    EXPECT_EQ(stack.names(), QStringList{"MenuView"});
    EXPECT_TRUE(stack.current()->errorAlert()->isVisible());
    EXPECT_TRUE(warnings.join('\n').contains(QStringLiteral("push failed: no")));
    stack.push(QStringLiteral("Other"));
    EXPECT_EQ(stack.names(), (QStringList{"MenuView", "Other"}));
}

TEST(ScreenGuard, BackToAScreenThatCannotBeMadeGoesFurtherBack)
{
    registerScreens();
    bool broken = false;
    ScreenRegistry::add(QStringLiteral("Flaky"), [&broken]() -> std::unique_ptr<Screen> {
        if (broken)
            throw std::runtime_error("gone");
        return std::make_unique<PlaceholderView>();
    });
    ScreenStack stack;
    stack.push(QStringLiteral("First"));
    stack.push(QStringLiteral("Flaky"));
    stack.push(QStringLiteral("Last"));
    broken = true;
    const auto previous = qInstallMessageHandler(collect);
    EXPECT_NO_THROW(stack.back());
    qInstallMessageHandler(previous);
    EXPECT_EQ(stack.names(), QStringList{"First"});
    ASSERT_NE(stack.current(), nullptr);
    EXPECT_TRUE(stack.current()->errorAlert()->isVisible());
}
