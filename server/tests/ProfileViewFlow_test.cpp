// The account screen's whole flow against the stand-in: a new account, a
// password change, a log-out, log-ins right and wrong, the deletion.
#include <gtest/gtest.h>

#include <QTest>

#include "StandInServer.h"
#include "fixtures/FakeServices.h"
#include "utility/LocaleManager.h"
#include "utility/ProfileOBJ.h"
#include "utility/SettingObj.h"
#include "views/ProfileView.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"

namespace {

class ProfileViewFlow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerScreens();
        LocaleManager::getInstance().setInglese();
        ASSERT_TRUE(server.start());
        SettingObj::getInstance().setLogin(false);
        SettingObj::getInstance().setFacebookLogin(false);
        ProfileOBJ::getInstance().setAccount({}, {});
    }

    ProfileView *open()
    {
        stack.push(QStringLiteral("ProfileView"));
        return qobject_cast<ProfileView *>(stack.current());
    }

    // Waits for the screen's calls to be answered; the panel's message then.
    static QString answered(ProfileView *view)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !view->calls()->busy(); }, 10000));
        return view->alert2()->Message();
    }

    static QString text(const char *key) { return LocaleManager::getInstance().getString(QString::fromLatin1(key)); }

    bool logIn(ProfileView *view, const QString &email, const QString &password)
    {
        view->setEmail(email);
        view->setPassword1(password);
        view->loginB();
        answered(view);
        return SettingObj::getInstance().login();
    }

    FakeServices fakes;
    StandInServer server;
    ScreenStack stack;
};

TEST_F(ProfileViewFlow, ANewAccountLivesThroughAPasswordChangeAndIsDeleted)
{
    ProfileView *view = open();
    ASSERT_NE(view, nullptr);
    view->createB();
    view->setEmail(QStringLiteral("New.Sailor@Example.org"));
    view->setPassword1(QStringLiteral("first-pass"));
    view->setPassword2(QStringLiteral("first-pass"));
    view->saveB();
    EXPECT_EQ(answered(view), text(LocaleManager::PROFILEVIEW_CREATED));
    EXPECT_EQ(view->mode(), ProfileView::kLoginMode);
    EXPECT_FALSE(SettingObj::getInstance().login());

    // The form still holds the new pair: logging in is one tap.
    view->loginB();
    EXPECT_EQ(answered(view), text(LocaleManager::PROFILEVIEW_LOGIN));
    EXPECT_TRUE(SettingObj::getInstance().login());
    EXPECT_EQ(ProfileOBJ::getInstance().profile().email(), QStringLiteral("new.sailor@example.org"));

    // A wrong old password changes nothing; the right one does.
    view->changeB();
    view->setPasswordOld(QStringLiteral("not-the-pass"));
    view->setPassword1(QStringLiteral("second-pass"));
    view->setPassword2(QStringLiteral("second-pass"));
    view->saveBChange();
    EXPECT_EQ(answered(view), text(LocaleManager::PROFILEVIEW_NOT_CHANGE));
    view->setPasswordOld(QStringLiteral("first-pass"));
    view->saveBChange();
    EXPECT_EQ(answered(view), text(LocaleManager::PROFILEVIEW_CHANGE));
    EXPECT_EQ(ProfileOBJ::getInstance().profile().password(), QStringLiteral("second-pass"));

    view->statelog();
    EXPECT_EQ(view->alert2()->Message(), text(LocaleManager::PROFILEVIEW_LOGOUT));
    EXPECT_FALSE(SettingObj::getInstance().login());
    EXPECT_TRUE(ProfileOBJ::getInstance().profile().email().isEmpty());

    // A new screen, as after the menu: the old password is refused, the new one accepted.
    view = open();
    EXPECT_FALSE(logIn(view, QStringLiteral("new.sailor@example.org"), QStringLiteral("first-pass")));
    EXPECT_EQ(view->alert2()->Message(), text(LocaleManager::PROFILEVIEW_NOT_LOGIN));
    EXPECT_TRUE(logIn(view, QStringLiteral("New.Sailor@example.org"), QStringLiteral("second-pass")));

    // A deletion with a wrong password is refused and told; with the right one the account is gone.
    view->setPassword1(QStringLiteral("wrong-pass"));
    view->deleteB();
    view->confirmDelete();
    EXPECT_EQ(answered(view), text(LocaleManager::PROFILEVIEW_NOT_DELETED));
    EXPECT_TRUE(logIn(view, QStringLiteral("new.sailor@example.org"), QStringLiteral("second-pass")));
    view->alert2()->setVisible(false);
    view->deleteB();
    view->confirmDelete();
    answered(view);
    EXPECT_FALSE(view->alert2()->isVisible()) << view->alert2()->Message().toStdString();
    EXPECT_TRUE(ProfileOBJ::getInstance().profile().email().isEmpty());
    EXPECT_FALSE(logIn(view, QStringLiteral("new.sailor@example.org"), QStringLiteral("second-pass")));
}

TEST_F(ProfileViewFlow, ASocialLoginMakesAnAccountOnceAndRefreshesItAfter)
{
    fakes.social->session = {{QStringLiteral("user"),
                              QVariantMap{{QStringLiteral("email"), QStringLiteral("Ann.Skipper@FB.example")},
                                          {QStringLiteral("birthday"), QStringLiteral("04/17/1981")},
                                          {QStringLiteral("id"), QStringLiteral("1000042")},
                                          {QStringLiteral("first_name"), QStringLiteral("Ann")}}}};
    ProfileView *view = open();
    view->facebook();
    answered(view);
    EXPECT_EQ(fakes.social->posts.size(), 1) << "a new account is announced once";
    EXPECT_TRUE(SettingObj::getInstance().login());

    // The social login is restored at the next opening; the server knows the account.
    view = open();
    EXPECT_EQ(answered(view), text(LocaleManager::PROFILEVIEW_LOGIN));
    EXPECT_EQ(fakes.social->posts.size(), 1);
    EXPECT_TRUE(logIn(view, QStringLiteral("ann.skipper@fb.example"), QStringLiteral("04/17/1981")));
}

}
