/*
 * Exercises the account screen against a scripted gateway and a fake social kit, first by calling
 * the screen's methods and then through the rendered layout. A typical test scripts the gateway's
 * answer, opens the screen, triggers an action and waits until the call has been answered. It then
 * compares what was sent with what the screen, the account and the settings now hold. Account,
 * settings and social session are process-wide singletons, so the fixture resets them before each
 * test, and the tests reload them from storage to tell a saved value from one held in memory. The
 * gateway's call list grows through a whole test, so the tests with loops count from its size
 * before the action.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "fixtures/FakeServices.h"
#include "fixtures/LoopbackAmfGateway.h"
#include "fixtures/QmlRender.h"
#include "platform/remoting/AmfObject.h"
#include "utility/BuildConfig.h"
#include "utility/FacebookUtils.h"
#include "utility/LocaleManager.h"
#include "utility/ProfileOBJ.h"
#include "utility/SettingObj.h"
#include "views/ProfileView.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"

using Answer = LoopbackAmfGateway::Answer;

namespace {

// Looks up a message in the current language, so expectations follow the locale table instead of
// repeating its wording. SetUp() picks the language, so the result is only meaningful inside a
// test.
QString text(const char *key)
{
    return LocaleManager::getInstance().getString(QString::fromLatin1(key));
}

// The account screen over the scripted gateway, logged out with no stored
// account, the social kit a fake holding no session.
class ProfileViewTest : public ::testing::Test
{
protected:
    // Puts the shared singletons into a known state, since values left by an earlier test would
    // otherwise leak into the next one. A failed ASSERT here makes GoogleTest skip the test body.
    void SetUp() override
    {
        registerScreens();
        LocaleManager::getInstance().setInglese();
        ASSERT_TRUE(gateway.start());
        // The gateway has to be running before its address is handed to the configuration, and
        // both must be done before a screen makes its first call.
        BuildConfig::setValue("SERVER_BASE", gateway.serverBase());
        // The default answer for tests that script none of their own; answerAll() is called again
        // wherever a test needs another.
        gateway.answerAll(Answer::withResult(AmfValue(true)));
        settings().setLogin(false);
        settings().setFacebookLogin(false);
        // Writes the two cleared flags out, so that storedLogin() and later reloads also start
        // from a logged-out state.
        settings().saveSetting();
        ProfileOBJ::getInstance().setAccount({}, {});
        FacebookUtils::setFbSession({});
    }

    static SettingObj &settings() { return SettingObj::getInstance(); }
    static const Profile &account() { return ProfileOBJ::getInstance().profile(); }
    // What the stored settings say, read back as at a new start.
    static bool storedLogin()
    {
        const bool inMemory = settings().login();
        const bool inMemoryFb = settings().facebookLogin();
        settings().loadSetting();
        const bool stored = settings().login();
        settings().setLogin(inMemory);
        settings().setFacebookLogin(inMemoryFb);
        return stored;
    }

    // Pushes a new screen on top of whatever is there, so each round of a loop works on a fresh
    // one. The cast gives null if the current screen is of another type.
    ProfileView *open()
    {
        stack.push(QStringLiteral("ProfileView"));
        return qobject_cast<ProfileView *>(stack.current());
    }

    // Waits until `count` calls reached the gateway and the screen has dealt with them.
    bool settled(ProfileView *view, int count)
    {
        // Both conditions are needed: the call reaches the gateway before its reply is handled,
        // and a screen that is not busy proves nothing about a call having been made. `count` is a
        // total since the start of the test, not a number of new calls. More calls than asked for
        // also satisfy it, which is why callers that forbid a second call compare the exact size
        // afterwards. After 10 seconds it gives up and returns false.
        return QTest::qWaitFor([&] { return gateway.calls().size() >= count && !view->calls()->busy(); }, 10000);
    }

    // A social session as the kit hands it over, with the person nested under "user". The e-mail
    // has mixed case on purpose: it shows which places lower it and which pass it on unchanged.
    static QVariantMap sailor()
    {
        return {{QStringLiteral("user"),
                 QVariantMap{{QStringLiteral("email"), QStringLiteral("Ann.Skipper@FB.example")},
                             {QStringLiteral("birthday"), QStringLiteral("04/17/1981")},
                             {QStringLiteral("id"), QStringLiteral("1000042")},
                             {QStringLiteral("first_name"), QStringLiteral("Ann")}}}};
    }

    // Checks the service, the operation and the text arguments in order. It must return void
    // because ASSERT_EQ returns from the enclosing function; a wrong argument count therefore
    // leaves only this helper, and the test itself goes on.
    static void expectTexts(const LoopbackAmfGateway::Call &call, const char *operation, const QStringList &args)
    {
        EXPECT_EQ(call.destination, QStringLiteral("UserService"));
        EXPECT_EQ(call.operation, QString::fromLatin1(operation));
        // Stops before the loop, which would otherwise index past the end of a shorter argument
        // list.
        ASSERT_EQ(call.arguments.size(), args.size()) << operation;
        for (int i = 0; i < args.size(); ++i)
            EXPECT_EQ(call.arguments[i], AmfValue(args[i])) << operation << " argument " << i;
    }

    // Members are destroyed in reverse order, so the stack goes first, while the gateway and the
    // fakes still exist.
    FakeServices fakes;
    LoopbackAmfGateway gateway;
    ScreenStack stack;
};

TEST_F(ProfileViewTest, OpensWithTheStoredAccountInLoginMode)
{
    // Stored in mixed case, so the lower-case address expected below shows that opening the screen
    // converts it.
    ProfileOBJ::getInstance().setAccount(QStringLiteral("Old.Salt@Example.org"), QStringLiteral("s3cret"));
    ProfileView *view = open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->title(), QStringLiteral("Profile"));
    EXPECT_EQ(view->email(), QStringLiteral("old.salt@example.org"));
    EXPECT_EQ(view->password1(), QStringLiteral("s3cret"));
    // Opening fills the repeat field with the stored password too, although its form is hidden in
    // login mode.
    EXPECT_EQ(view->password2(), QStringLiteral("s3cret"));
    EXPECT_EQ(view->mode(), ProfileView::kLoginMode);
    EXPECT_FALSE(view->rePassFormVisible());
    EXPECT_FALSE(view->loading());
    EXPECT_TRUE(fakes.social->initializedWith.isEmpty()) << "no social login to restore";
    EXPECT_TRUE(gateway.calls().isEmpty());

    // The e-mail field reads in lower case once it loses the focus.
    view->setEmail(QStringLiteral("New.Salt@Example.ORG"));
    // The setter alone keeps the text as typed; the conversion is tied to losing the focus.
    view->emailFocusLost();
    EXPECT_EQ(view->email(), QStringLiteral("new.salt@example.org"));

    // The back button saves the account document even when nothing changed on the form.
    ProfileOBJ::getInstance().setProfile(QStringLiteral("unsaved@example.org"), QStringLiteral("pw"));
    view->backButton();
    EXPECT_EQ(stack.current()->screenName(), QStringLiteral("MenuView"));
    // Empties the memory copy first, so the address found after load() can only have come from
    // storage.
    ProfileOBJ::getInstance().setProfile({}, {});
    ProfileOBJ::getInstance().load();
    EXPECT_EQ(account().email(), QStringLiteral("unsaved@example.org"));
}

// Runs one login per kind of answer. Boolean true, the number 1 and the text "1" log in; other
// values, faults, HTTP errors and cut-off replies do not. The typed pair is stored before the
// answer arrives and stays stored when the login is refused.
TEST_F(ProfileViewTest, LoginStoresTheTypedPairAndOnlyALooseTrueLogsIn)
{
    struct Case {
        const char *name;
        Answer answer;
        bool loggedIn;
    };
    const Case cases[] = {
        {"true", Answer::withResult(AmfValue(true)), true},
        {"1", Answer::withResult(AmfValue::integer(1)), true},
        {"\"1\"", Answer::withResult(AmfValue("1")), true},
        {"false", Answer::withResult(AmfValue(false)), false},
        {"0", Answer::withResult(AmfValue::integer(0)), false},
        {"\"yes\"", Answer::withResult(AmfValue("yes")), false},
        {"null", Answer::withResult(AmfValue(nullptr)), false},
        {"server fault", Answer::withFault("Server.Error", "down"), false},
        {"HTTP 500", Answer::withStatus(500), false},
        {"broken reply", Answer::truncated(AmfValue(true)), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from the opposite of the expected result, so an answer that changed nothing would
        // fail. For "false" the flag begins as true, which shows that a refused login also clears
        // an existing one.
        settings().setLogin(!c.loggedIn);
        gateway.answerAll(c.answer);
        // Earlier rounds have already added calls, so this round's call is number before + 1.
        const int before = int(gateway.calls().size());
        ProfileView *view = open();
        view->setEmail(QStringLiteral("Ann@Example.ORG"));
        view->setPassword1(QStringLiteral("Pa55 word"));
        view->loginB();
        // No event loop has run since loginB(), so this sees the state before any reply could be
        // handled. The address is already in lower case although emailFocusLost() was never
        // called.
        EXPECT_EQ(account().email(), QStringLiteral("ann@example.org")) << "stored before any answer";
        EXPECT_EQ(account().password(), QStringLiteral("Pa55 word"));
        EXPECT_TRUE(view->loading());
        EXPECT_TRUE(view->calls()->pending(QStringLiteral("loginB")));
        view->loginB(); // a second tap while the first runs sends nothing
        ASSERT_TRUE(settled(view, before + 1));
        // settled() accepts any number from before + 1 upwards, so the exact size is what shows
        // that the second tap sent nothing.
        ASSERT_EQ(gateway.calls().size(), before + 1);
        expectTexts(gateway.calls().last(), "login", {"ann@example.org", "Pa55 word"});
        EXPECT_FALSE(view->loading());
        EXPECT_EQ(settings().login(), c.loggedIn);
        EXPECT_EQ(storedLogin(), c.loggedIn);
        EXPECT_EQ(view->alert2()->Title(), text(LocaleManager::MENUVIEW_PICTURE));
        // Every answer that does not log in gives the same message, whether the server refused the
        // pair or the call itself failed.
        EXPECT_EQ(view->alert2()->Message(),
                  text(c.loggedIn ? LocaleManager::PROFILEVIEW_LOGIN : LocaleManager::PROFILEVIEW_NOT_LOGIN));
        EXPECT_EQ(view->statelogLabel(), c.loggedIn ? QStringLiteral("Logout") : QStringLiteral("Login"));
        EXPECT_EQ(account().email(), QStringLiteral("ann@example.org")) << "a refused pair stays stored";
    }
    // Empty fields are sent as they are.
    const int before = int(gateway.calls().size());
    ProfileView *view = open();
    view->setEmail({});
    view->setPassword1({});
    view->loginB();
    ASSERT_TRUE(settled(view, before + 1));
    // Two empty texts are expected as arguments, which is not the same as a call with no
    // arguments.
    expectTexts(gateway.calls().last(), "login", {"", ""});
}

// First runs the form check row by row, then the server's answers on a valid form. The form needs
// an "@" in the e-mail and two equal passwords of at least 5 characters; nothing is sent until
// both hold.
TEST_F(ProfileViewTest, CreationChecksTheFormThenCreatesWithoutLoggingIn)
{
    struct Check {
        const char *email;
        const char *password1;
        const char *password2;
        const char *message; // null: sent
        bool emailRed;
        bool passwordsRed;
    };
    // The rows sit at the edges of the rule. "abcd" is refused with 4 characters although both
    // entries match, "abcde" against "abcdf" has the length but differs, and a lone "@" is enough
    // of an address. The last row's password is exactly 5 characters with the space counted, and
    // has letters outside ASCII, hence fromUtf8() below.
    const Check checks[] = {
        {"sailor.example.org", "secret", "secret", LocaleManager::PROFILEVIEW_FAILED, true, false},
        {"", "secret", "secret", LocaleManager::PROFILEVIEW_FAILED, true, false},
        {"a@b", "abcd", "abcd", LocaleManager::PROFILEVIEW_FAILED_PASSWORD, false, true},
        {"a@b", "abcde", "", LocaleManager::PROFILEVIEW_FAILED_PASSWORD, false, true},
        {"a@b", "abcde", "abcdf", LocaleManager::PROFILEVIEW_FAILED_PASSWORD, false, true},
        {"a@b", "", "", LocaleManager::PROFILEVIEW_FAILED_PASSWORD, false, true},
        {"@", "abcde", "abcde", nullptr, false, false},
        {"New.Sailor@Example.org", "Çé ñ5", "Çé ñ5", nullptr, false, false},
    };
    // The delay keeps the call open while the loop looks at the loading state and taps save a
    // second time.
    gateway.answerAll(Answer::withResult(AmfValue("INSERT")).after(100));
    for (const Check &c : checks) {
        // The std::string in the middle is needed: it turns the chain into string concatenation,
        // as two plain char pointers cannot be added.
        SCOPED_TRACE(c.email + std::string(" ") + c.password1 + "/" + c.password2);
        const int before = int(gateway.calls().size());
        ProfileView *view = open();
        // Creation mode must be entered before the fields are set, as saveB() belongs to that
        // mode's form.
        view->createB();
        EXPECT_EQ(view->mode(), ProfileView::kCreateMode);
        EXPECT_TRUE(view->rePassFormVisible());
        view->setEmail(QString::fromUtf8(c.email));
        view->setPassword1(QString::fromUtf8(c.password1));
        view->setPassword2(QString::fromUtf8(c.password2));
        view->saveB();
        if (c.message) {
            EXPECT_EQ(view->alert2()->Message(), text(c.message));
            // Only the fields at fault turn red: a bad address leaves the passwords alone, and the
            // other way round.
            EXPECT_EQ(view->emailRed(), c.emailRed);
            EXPECT_EQ(view->passwordsRed(), c.passwordsRed);
            EXPECT_EQ(view->mode(), ProfileView::kCreateMode);
            EXPECT_FALSE(view->calls()->busy());
            // One tap clears both marks, whichever of them was set.
            view->fieldTapped();
            EXPECT_FALSE(view->emailRed() || view->passwordsRed());
            // Runs the event loop for a moment, so a call sent by mistake would have time to show
            // up in the count below.
            QTest::qWait(20);
            EXPECT_EQ(gateway.calls().size(), before) << "refused input never reaches the server";
            // A refused row has no call to wait for; what follows applies only to rows that were
            // sent.
            continue;
        }
        const QString email = QString::fromUtf8(c.email).toLower();
        EXPECT_EQ(account().email(), email) << "stored before the answer";
        EXPECT_EQ(account().password(), QString::fromUtf8(c.password1));
        EXPECT_TRUE(view->loading());
        // A second save while the first call runs must be ignored, as the exact count below
        // confirms.
        view->saveB();
        ASSERT_TRUE(settled(view, before + 1));
        ASSERT_EQ(gateway.calls().size(), before + 1);
        expectTexts(gateway.calls().last(), "createAccount", {email, QString::fromUtf8(c.password1)});
        EXPECT_EQ(view->alert2()->Message(), text(LocaleManager::PROFILEVIEW_CREATED));
        EXPECT_EQ(view->mode(), ProfileView::kLoginMode);
        // The flag is still false from SetUp(), so it would show any login made along the way.
        EXPECT_FALSE(settings().login()) << "creating does not log in";
    }

    // Any text is the server's to mean; a fault or an answer that is no text is no account.
    const struct {
        const char *name;
        Answer answer;
        const char *message;
    } answers[] = {
        {"EXIST", Answer::withResult(AmfValue("EXIST")), LocaleManager::PROFILEVIEW_CREATED},
        {"fault", Answer::withFault("Server.Error", "down"), LocaleManager::PROFILEVIEW_NOT_CREATED},
        {"HTTP 503", Answer::withStatus(503), LocaleManager::PROFILEVIEW_NOT_CREATED},
        {"no text", Answer::withResult(AmfValue(nullptr)), LocaleManager::PROFILEVIEW_NOT_CREATED},
    };
    for (const auto &a : answers) {
        SCOPED_TRACE(a.name);
        gateway.answerAll(a.answer);
        const int before = int(gateway.calls().size());
        ProfileView *view = open();
        view->createB();
        view->setEmail(QStringLiteral("a@b.c"));
        view->setPassword1(QStringLiteral("abcde"));
        view->setPassword2(QStringLiteral("abcde"));
        view->saveB();
        ASSERT_TRUE(settled(view, before + 1));
        EXPECT_EQ(view->alert2()->Message(), text(a.message));
        // This compares pointers, not text. It works because the rows hold the very same
        // LocaleManager constants, so a new row should use the constant and not a literal with the
        // same wording.
        EXPECT_EQ(view->mode(),
                  a.message == LocaleManager::PROFILEVIEW_CREATED ? ProfileView::kLoginMode : ProfileView::kCreateMode);
    }
}

// Covers the local check, the server's verdict and the cancel button on one and the same screen.
// Unlike login and creation, which store the pair before the answer, a change touches the stored
// password only after the server has accepted it.
TEST_F(ProfileViewTest, PasswordChangeSendsOldAndNewAndStoresOnlyAnAcceptedOne)
{
    ProfileOBJ::getInstance().setAccount(QStringLiteral("ann@example.org"), QStringLiteral("old-pw"));
    ProfileView *view = open();
    view->changeB();
    EXPECT_EQ(view->mode(), ProfileView::kChangeMode);
    EXPECT_TRUE(view->rePassFormVisible());
    // Opening had filled both fields with the stored password, so entering this mode has to clear
    // them.
    EXPECT_TRUE(view->password1().isEmpty());
    EXPECT_TRUE(view->password2().isEmpty());

    // The check: equal and at least 5 characters, nothing red, nothing sent.
    const std::pair<const char *, const char *> refused[] = {{"abcd", "abcd"}, {"abcde", "abcdE"}, {"", ""}};
    for (const auto &[first, second] : refused) {
        view->setPassword1(QString::fromLatin1(first));
        view->setPassword2(QString::fromLatin1(second));
        view->saveBChange();
        EXPECT_EQ(view->alert2()->Message(), text(LocaleManager::PROFILEVIEW_DIFFERENT)) << first;
        EXPECT_FALSE(view->passwordsRed());
        EXPECT_EQ(view->mode(), ProfileView::kChangeMode);
    }
    QTest::qWait(20);
    // Nothing has been sent in this test so far, so the whole list can be checked without a
    // starting count.
    EXPECT_TRUE(gateway.calls().isEmpty());

    struct Case {
        const char *name;
        Answer answer;
        bool changed;
    };
    // The accepted answer has to come last. All rows share one screen, and success returns it to
    // login mode and replaces "old-pw", so a row after it would no longer find change mode or the
    // old password.
    const Case cases[] = {
        {"false", Answer::withResult(AmfValue(false)), false},
        {"fault", Answer::withFault("Server.Error", "down"), false},
        {"\"0\"", Answer::withResult(AmfValue("0")), false},
        {"\"1\"", Answer::withResult(AmfValue("1")), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        gateway.answerAll(c.answer);
        const int before = int(gateway.calls().size());
        // The fields are filled again each round, so no row depends on what the previous answer
        // left in them.
        view->setPasswordOld(QStringLiteral("old-pw"));
        view->setPassword1(QStringLiteral("fresh"));
        view->setPassword2(QStringLiteral("fresh"));
        view->saveBChange();
        EXPECT_TRUE(view->calls()->pending(QStringLiteral("saveBChange")));
        ASSERT_TRUE(settled(view, before + 1));
        // The account's address goes out together with both passwords, in the order address, old,
        // new.
        expectTexts(gateway.calls().last(), "changePassword", {"ann@example.org", "old-pw", "fresh"});
        EXPECT_EQ(view->alert2()->Message(),
                  text(c.changed ? LocaleManager::PROFILEVIEW_CHANGE : LocaleManager::PROFILEVIEW_NOT_CHANGE));
        EXPECT_EQ(view->mode(), c.changed ? ProfileView::kLoginMode : ProfileView::kChangeMode);
        EXPECT_EQ(account().password(), c.changed ? QStringLiteral("fresh") : QStringLiteral("old-pw"));
    }
    // Clears the memory copy so that load() has to bring the new password back from storage.
    ProfileOBJ::getInstance().setProfile({}, {});
    ProfileOBJ::getInstance().load();
    EXPECT_EQ(account().password(), QStringLiteral("fresh")) << "the changed password is saved";

    // Cancel returns to login mode with the stored password; the e-mail stays as typed.
    view->changeB();
    view->setEmail(QStringLiteral("typed@example.org"));
    // Entering change mode emptied the password fields again; cancelling refills both from the
    // account, which by now holds "fresh". The e-mail field is not reset.
    view->clearB();
    EXPECT_EQ(view->mode(), ProfileView::kLoginMode);
    EXPECT_EQ(view->password1(), QStringLiteral("fresh"));
    EXPECT_EQ(view->password2(), QStringLiteral("fresh"));
    EXPECT_EQ(view->email(), QStringLiteral("typed@example.org"));
}

// Here it matters whether the call got through, not what it returned: the answer false still
// reports the mail as sent, while an HTTP 500 brings up the connection message.
TEST_F(ProfileViewTest, LostPasswordIsSentAsTypedAndAFaultIsNoSentMail)
{
    ProfileView *view = open();
    view->setEmail({});
    gateway.answerAll(Answer::withResult(AmfValue(false)).after(100));
    view->lostPB();
    EXPECT_TRUE(view->loading());
    // A second tap during the delayed call; the count of exactly one below shows it was dropped.
    view->lostPB();
    ASSERT_TRUE(settled(view, 1));
    ASSERT_EQ(gateway.calls().size(), 1);
    // There is no check of the form here: an empty address goes to the server as an empty text.
    expectTexts(gateway.calls().last(), "lostPassword", {""});
    EXPECT_EQ(view->alert2()->Message(), text(LocaleManager::PROFILEVIEW_SENT));

    gateway.answerAll(Answer::withStatus(500));
    view->setEmail(QStringLiteral("Ann@Example.org"));
    view->lostPB();
    // The total since the start of the test: one call from the first part and one from this.
    ASSERT_TRUE(settled(view, 2));
    // The capitals survive, unlike in login and creation, which send the address in lower case.
    expectTexts(gateway.calls().last(), "lostPassword", {"Ann@Example.org"});
    EXPECT_EQ(view->alert2()->Message(), text(LocaleManager::GROUPCHATVIEW_CONNECTION));
}

// Confirming empties the form and the account at once, without waiting for the server. The outcome
// is therefore the same for all three answers and only the message differs: success shows none.
TEST_F(ProfileViewTest, ConfirmedDeletionEmptiesTheFormAndTheStoredAccount)
{
    struct Case {
        const char *name;
        Answer answer;
        const char *message; // null: none
    };
    const Case cases[] = {
        {"deleted", Answer::withResult(AmfValue(true)), nullptr},
        {"refused", Answer::withResult(AmfValue(false)), LocaleManager::PROFILEVIEW_NOT_DELETED},
        {"fault", Answer::withFault("Server.Error", "down"), LocaleManager::GROUPCHATVIEW_CONNECTION},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        gateway.answerAll(c.answer);
        // Set again in every round, because the previous deletion emptied it.
        ProfileOBJ::getInstance().setAccount(QStringLiteral("ann@example.org"), QStringLiteral("pw-123"));
        settings().setLogin(true);
        const int before = int(gateway.calls().size());
        ProfileView *view = open();
        view->deleteB();
        // Two panels are in play: alert() asks the question and alert2() reports the result.
        EXPECT_TRUE(view->alert()->isVisible());
        EXPECT_EQ(view->alert()->Title(), text(LocaleManager::GROUPIMAGEDETAILVIEW_DELETE));
        EXPECT_EQ(view->alert()->Message(), text(LocaleManager::PROFILEVIEW_SURE));
        // Cancelling must close the question and send nothing; the short wait gives a stray call
        // time to arrive.
        view->cancelDelete();
        EXPECT_FALSE(view->alert()->isVisible());
        QTest::qWait(20);
        EXPECT_EQ(gateway.calls().size(), before);

        view->deleteB();
        view->confirmDelete();
        EXPECT_FALSE(view->alert()->isVisible());
        EXPECT_TRUE(view->email().isEmpty());
        EXPECT_TRUE(view->password1().isEmpty());
        EXPECT_TRUE(view->password2().isEmpty());
        // The repeat form is shown although the mode is back to login, so its visibility does not
        // follow from the mode alone.
        EXPECT_TRUE(view->rePassFormVisible());
        EXPECT_EQ(view->mode(), ProfileView::kLoginMode);
        EXPECT_TRUE(account().email().isEmpty());
        ASSERT_TRUE(settled(view, before + 1));
        // The account is already empty by now, yet the call carries the old pair, so the pair has
        // to be taken before the form and the account are cleared.
        expectTexts(gateway.calls().last(), "deleteAccount", {"ann@example.org", "pw-123"});
        if (c.message)
            EXPECT_EQ(view->alert2()->Message(), text(c.message));
        else
            EXPECT_FALSE(view->alert2()->isVisible());
        EXPECT_TRUE(settings().login()) << "the login setting keeps its value";
        // Reading from storage shows that the emptied account was written out, even when the
        // server refused the deletion or failed.
        ProfileOBJ::getInstance().load();
        EXPECT_TRUE(account().email().isEmpty()) << "the empty account is saved";
    }
}

// Logging out clears the account, the flags and the passwords without a call to the server. Only
// the typed e-mail stays in the form.
TEST_F(ProfileViewTest, LogoutEmptiesTheAccountAndKeepsTheTypedMail)
{
    ProfileOBJ::getInstance().setAccount(QStringLiteral("ann@example.org"), QStringLiteral("pw-123"));
    settings().setLogin(true);
    ProfileView *view = open();
    EXPECT_EQ(view->statelogLabel(), QStringLiteral("Logout"));
    view->statelog();
    // The match is exact: after this button the label is all lower case, while a refused login
    // gives "Login".
    EXPECT_EQ(view->statelogLabel(), QStringLiteral("login"));
    EXPECT_TRUE(account().email().isEmpty());
    EXPECT_FALSE(settings().login());
    EXPECT_FALSE(storedLogin());
    EXPECT_FALSE(settings().facebookLogin());
    EXPECT_EQ(view->email(), QStringLiteral("ann@example.org"));
    EXPECT_TRUE(view->password1().isEmpty());
    EXPECT_TRUE(view->password2().isEmpty());
    // The kit is logged out as well, even though this login was made by e-mail.
    EXPECT_EQ(fakes.social->logouts, 1);
    EXPECT_EQ(view->alert2()->Message(), text(LocaleManager::PROFILEVIEW_LOGOUT));
    ProfileOBJ::getInstance().load();
    EXPECT_TRUE(account().email().isEmpty());

    // Logged out, the same button starts a social login.
    view->statelog();
    // The kit is asked for its permissions, but the fake holds no session to return, so no account
    // is posted to the server.
    EXPECT_EQ(fakes.social->askedPermissions, FacebookUtils::permissions);
    EXPECT_TRUE(gateway.calls().isEmpty());
}

// Runs the social login twice, once with the server answering "INSERT" for a new account and once
// with "UPDATE" for a known one. Only the new account leads to a post on the person's feed. The
// last part opens the screen with the social login still on and expects the session to be restored
// without a tap.
TEST_F(ProfileViewTest, ANewSocialAccountIsPostedOnceAndAKnownOneIsReported)
{
    for (const bool known : {false, true}) {
        SCOPED_TRACE(known ? "known" : "new");
        // The first round leaves the social login on. Cleared here, opening the screen does not
        // restore the session by itself, and the call comes from facebook() alone.
        settings().setFacebookLogin(false);
        fakes.social->session = sailor();
        // Posts are counted per round, so those of the previous one have to go.
        fakes.social->posts.clear();
        gateway.answerAll(Answer::withResult(AmfValue(known ? "UPDATE" : "INSERT")).after(50));
        const int before = int(gateway.calls().size());
        ProfileView *view = open();
        view->facebook();
        EXPECT_EQ(fakes.social->askedPermissions,
                  (QStringList{"email", "user_birthday", "read_stream", "publish_stream"}));
        EXPECT_TRUE(view->loading()) << "until the server's answer";
        // The account takes the address in lower case and the birthday as its password. Both are
        // set, and the login flags stored, before the server has answered.
        EXPECT_EQ(account().email(), QStringLiteral("ann.skipper@fb.example"));
        EXPECT_EQ(account().password(), QStringLiteral("04/17/1981"));
        EXPECT_TRUE(settings().login());
        EXPECT_TRUE(settings().facebookLogin());
        EXPECT_TRUE(storedLogin());
        EXPECT_EQ(view->statelogLabel(), QStringLiteral("Logout"));
        EXPECT_EQ(FacebookUtils::fbSession(), sailor());
        view->facebook(); // held session: reports, starts nothing
        ASSERT_TRUE(settled(view, before + 1));
        ASSERT_EQ(gateway.calls().size(), before + 1);

        const LoopbackAmfGateway::Call &call = gateway.calls().last();
        // Checked by hand rather than with expectTexts(), because the third argument is an object
        // holding the person's details and not a text.
        EXPECT_EQ(call.operation, QStringLiteral("createAccountFacebook"));
        ASSERT_EQ(call.arguments.size(), 3);
        // The call keeps the network's spelling while the account stores the lower-case form, so
        // the two differ for this session.
        EXPECT_EQ(call.arguments[0], AmfValue("Ann.Skipper@FB.example")) << "as the network gives it";
        EXPECT_EQ(call.arguments[1], AmfValue("04/17/1981"));
        ASSERT_TRUE(call.arguments[2].isObject());
        EXPECT_EQ(call.arguments[2]["id"], AmfValue("1000042"));
        EXPECT_EQ(call.arguments[2]["first_name"], AmfValue("Ann"));
        EXPECT_EQ(call.arguments[2]["email"], AmfValue("Ann.Skipper@FB.example"));

        EXPECT_EQ(view->mode(), ProfileView::kLoginMode);
        EXPECT_FALSE(view->loading());
        if (known) {
            EXPECT_TRUE(fakes.social->posts.isEmpty());
            EXPECT_EQ(view->alert2()->Message(), text(LocaleManager::PROFILEVIEW_LOGIN));
        } else {
            ASSERT_EQ(fakes.social->posts.size(), 1);
            const FakeSocialKit::Post &post = fakes.social->posts.first();
            // The path is built from the session's id, here 1000042.
            EXPECT_EQ(post.path, QStringLiteral("/1000042/feed"));
            EXPECT_EQ(post.method, QStringLiteral("POST"));
            EXPECT_EQ(post.fields.value("message").toString(), "Ann " + text(LocaleManager::PROFILEVIEW_FB));
            EXPECT_EQ(post.fields.value("name").toString(), QStringLiteral("Seavane Corvale"));
            // toString() gives an empty text for a missing field as well, and Qt treats null and
            // empty strings as equal, so this passes whether the field is absent or empty.
            EXPECT_EQ(post.fields.value("caption").toString(), QString());
            EXPECT_EQ(post.fields.value("description").toString(), QString());
            EXPECT_EQ(post.fields.value("link").toString(), BuildConfig::value(QStringLiteral("WEB_SITE")));
            EXPECT_EQ(post.fields.value("picture").toString(), gateway.serverBase() + "/72.png");
            // The held session's report is the only message.
            EXPECT_EQ(view->alert2()->Message(), text(LocaleManager::PROFILEVIEW_LOGIN));
        }
    }

    // Opening again with the social login on restores it through the kit.
    gateway.answerAll(Answer::withResult(AmfValue("UPDATE")));
    // The loop's second round left the social login switched on and the fake still holds the
    // session, which is what the restore needs.
    const int before = int(gateway.calls().size());
    ProfileView *view = open();
    EXPECT_EQ(fakes.social->initializedWith, BuildConfig::value(QStringLiteral("FB_APP_ID")));
    ASSERT_TRUE(settled(view, before + 1));
    EXPECT_EQ(gateway.calls().last().operation, QStringLiteral("createAccountFacebook"));
    EXPECT_EQ(view->alert2()->Message(), text(LocaleManager::PROFILEVIEW_LOGIN));
    EXPECT_TRUE(view->hasSocialSession());
}

// Goes through the ways a social login can fail: no session after the tap, no session on opening,
// a kit that does not start, and a fault from the server. The first two log out, the third changes
// nothing, and the last reports the connection without posting.
TEST_F(ProfileViewTest, NoSocialLoginLogsOutAndAFaultPostsNothing)
{
    // A cancelled login logs out an e-mail login too.
    ProfileOBJ::getInstance().setAccount(QStringLiteral("ann@example.org"), QStringLiteral("pw-123"));
    settings().setLogin(true);
    ProfileView *view = open();
    // The fake holds no session at this point, which is how a cancelled login looks to the screen.
    view->facebook();
    EXPECT_TRUE(account().email().isEmpty());
    EXPECT_FALSE(settings().login());
    EXPECT_FALSE(settings().facebookLogin());
    EXPECT_FALSE(storedLogin());
    EXPECT_EQ(view->statelogLabel(), QStringLiteral("Login"));
    EXPECT_FALSE(view->loading());
    EXPECT_FALSE(view->hasSocialSession());

    // Opening with the social login on and nothing held by the kit.
    settings().setFacebookLogin(true);
    settings().setLogin(true);
    // The cancelled login emptied the account, so it is filled again; otherwise the check below
    // would pass without proving anything.
    ProfileOBJ::getInstance().setAccount(QStringLiteral("ann@example.org"), QStringLiteral("pw-123"));
    view = open();
    EXPECT_TRUE(account().email().isEmpty());
    EXPECT_FALSE(settings().facebookLogin());
    EXPECT_FALSE(view->loading());

    // A kit that cannot start leaves everything as it was.
    settings().setFacebookLogin(true);
    // A kit that fails to start is not the same as one without a session: the stored choice is
    // kept, so a later opening can try again.
    fakes.social->failInitialize = true;
    view = open();
    EXPECT_TRUE(settings().facebookLogin());
    EXPECT_FALSE(view->loading());
    // Has to be reset, as the next screen needs a kit that starts.
    fakes.social->failInitialize = false;

    // The server's fault: no post, the connection panel.
    gateway.answerAll(Answer::withFault("Server.Error", "down"));
    fakes.social->session = sailor();
    settings().setFacebookLogin(false);
    view = open();
    view->facebook();
    // A total of 1 is right only because none of the earlier steps is expected to send anything.
    ASSERT_TRUE(settled(view, 1));
    EXPECT_TRUE(fakes.social->posts.isEmpty());
    EXPECT_EQ(view->alert2()->Message(), text(LocaleManager::GROUPCHATVIEW_CONNECTION));
    EXPECT_EQ(view->mode(), ProfileView::kLoginMode);
    EXPECT_TRUE(gateway.problems().isEmpty()) << gateway.problems().join('\n').toStdString();
}

// The kit may answer after the user has gone back. Neither an empty session, which would log out,
// nor a full one, which would log in, may then touch the account, the settings or the server.
TEST_F(ProfileViewTest, TheKitsLateAnswerChangesNothingOnceTheScreenHasLeft)
{
    ProfileOBJ::getInstance().setAccount(QStringLiteral("ann@example.org"), QStringLiteral("pw-123"));
    settings().setLogin(true);
    // QPointer turns null once the object is destroyed, so the test can check that the screen
    // still exists before calling it.
    QPointer<ProfileView> view = open();
    view->backButton();
    // The two calls below are valid only because deletion waits for the event loop. The screen
    // must not be used after the qWait() that follows them.
    ASSERT_FALSE(view.isNull()) << "deleted later";
    view->handleLogin({});
    view->handleLogin(sailor());
    EXPECT_EQ(account().email(), QStringLiteral("ann@example.org"));
    EXPECT_TRUE(settings().login());
    QTest::qWait(20);
    EXPECT_TRUE(gateway.calls().isEmpty());
}

// The fake opener records the address instead of opening it, so no browser is involved.
TEST_F(ProfileViewTest, HelpOpensTheVideo)
{
    ProfileView *view = open();
    view->helpYouTube();
    ASSERT_EQ(fakes.opener->opened.size(), 1);
    EXPECT_EQ(fakes.opener->opened.first().toString(), BuildConfig::value(QStringLiteral("HELP_VIDEO_ACCOUNT")));
}

// The layout in both orientations, logged out and logged in: the login mode's
// controls, masked password inputs, and the creation mode's form.
TEST_F(ProfileViewTest, RendersLoggedOutAndLoggedIn)
{
    ProfileOBJ::getInstance().setAccount(QStringLiteral("ann@example.org"), QStringLiteral("pw-123"));
    for (const bool loggedIn : {false, true}) {
        const std::pair<int, int> sizes[] = {{360, 640}, {800, 480}};
        for (const auto &[width, height] : sizes) {
            SCOPED_TRACE(std::to_string(loggedIn) + " " + std::to_string(width));
            // Set before the screen is pushed, because the screen takes its label from the setting
            // when it opens.
            settings().setLogin(loggedIn);
            // The renderer brings its own window and its own stack; the fixture's stack is not
            // used here.
            QmlRender r(QmlRender::AppWindow{}, width, height);
            r.stack().push(QStringLiteral("ProfileView"));
            ASSERT_TRUE(r.ready()) << r.errors().join('\n').toStdString();
            // The state follows from the proportions: 360 by 640 is portrait, 800 by 480 is
            // landscape.
            EXPECT_EQ(r.root()->property("state").toString(),
                      width < height ? QStringLiteral("portrait") : QStringLiteral("landscape"));
            EXPECT_EQ(r.find("actionBarTitle")->property("text").toString(), QStringLiteral("Profile"));
            EXPECT_EQ(r.find("statelog")->property("text").toString(),
                      loggedIn ? QStringLiteral("Logout") : QStringLiteral("Login"));
            EXPECT_EQ(r.find("email")->property("text").toString(), QStringLiteral("ann@example.org"));
            for (const char *name : {"password1", "password2", "passwordOld"}) {
                QQuickItem *field = r.find(QString::fromLatin1(name));
                ASSERT_NE(field, nullptr) << name;
                // 2 is TextInput.Password in Qt Quick. With a mask delay of 0 a typed character is
                // never shown in clear, not even briefly.
                EXPECT_EQ(field->property("echoMode").toInt(), 2) << name << " is masked";
                EXPECT_EQ(field->property("passwordMaskDelay").toInt(), 0) << name;
            }
            EXPECT_NE(r.find("password1")->property("displayText").toString(), QStringLiteral("pw-123"));
            for (const char *name : {"loginB", "createB", "deleteB", "lostPB", "changeB", "facebook", "helpYouTube"})
                EXPECT_TRUE(r.find(QString::fromLatin1(name))->isVisible()) << name;
            // isVisible() takes the parents into account, so a control inside a hidden form counts
            // as hidden too.
            for (const char *name : {"saveB", "saveBChange", "clearB", "rePassForm", "oldPassword", "alert"})
                EXPECT_FALSE(r.find(QString::fromLatin1(name))->isVisible()) << name;
            // A blank or nearly blank picture has few colours, so this catches a layout that loads
            // without errors but draws nothing.
            EXPECT_GT(QmlRender::colourCount(r.grab()), 50);

            auto *view = qobject_cast<ProfileView *>(r.stack().current());
            view->createB();
            // The layout may need a few turns of the event loop to follow the mode, so the test
            // waits for one control and then checks the others directly.
            EXPECT_TRUE(QTest::qWaitFor([&] { return r.find("saveB")->isVisible(); }));
            EXPECT_TRUE(r.find("rePassForm")->isVisible());
            EXPECT_TRUE(r.find("clearB")->isVisible());
            EXPECT_FALSE(r.find("loginB")->isVisible());
            // Checked again at the end, to catch errors that appear only when the layout switches
            // mode.
            EXPECT_TRUE(r.errors().isEmpty()) << r.errors().join('\n').toStdString();
        }
    }
}

// Sends the keys to the window, not to an item, so they land in whichever field has the focus. The
// caller has to give a field the focus first.
void type(QmlRender &r, const char *keys)
{
    for (const char *k = keys; *k; ++k)
        QTest::keyClick(r.window(), *k);
}

// Typing reaches the screen; a tap on a field clears the red, and the e-mail
// reads in lower case once it loses the focus.
TEST_F(ProfileViewTest, TypingAndTappingInTheLayout)
{
    QmlRender r(QmlRender::AppWindow{});
    r.stack().push(QStringLiteral("ProfileView"));
    ASSERT_TRUE(r.ready()) << r.errors().join('\n').toStdString();
    auto *view = qobject_cast<ProfileView *>(r.stack().current());
    view->createB();
    QQuickItem *email = r.find("email");
    email->forceActiveFocus();
    type(r, "ANN.example");
    // The capitals are still there because the field has not lost the focus yet.
    EXPECT_EQ(view->email(), QStringLiteral("ANN.example"));
    // The text has no "@", so the form check refuses it and marks the e-mail red.
    view->saveB();
    EXPECT_TRUE(view->emailRed());
    EXPECT_TRUE(QTest::qWaitFor([&] { return r.find("password1")->isVisible(); }));
    QQuickItem *password = r.find("password1");
    // One click does two things: it counts as a tap, which clears the red, and it moves the focus,
    // which turns the e-mail into lower case. The centre of the field is mapped to scene
    // coordinates because the click is aimed at the window.
    QTest::mouseClick(r.window(), Qt::LeftButton, Qt::NoModifier,
                      password->mapToScene(QPointF(password->width() / 2, password->height() / 2)).toPoint());
    EXPECT_FALSE(view->emailRed());
    EXPECT_EQ(view->email(), QStringLiteral("ann.example"));
    EXPECT_EQ(email->property("text").toString(), QStringLiteral("ann.example"));
    // No field is focused by hand here; the keys reach the password only because the click gave it
    // the focus.
    type(r, "abcde");
    EXPECT_EQ(view->password1(), QStringLiteral("abcde"));
    // Five mask characters for five keys: the length shows, the letters do not.
    EXPECT_EQ(password->property("displayText").toString().size(), 5);
    EXPECT_FALSE(password->property("displayText").toString().contains(QLatin1Char('a')));
}

// While its call runs, a control is disabled in the layout.
TEST_F(ProfileViewTest, AControlIsDisabledWhileItsCallRuns)
{
    // The delay leaves time to look at the layout while the call is open.
    gateway.answerAll(Answer::withResult(AmfValue(true)).after(300));
    QmlRender r(QmlRender::AppWindow{});
    r.stack().push(QStringLiteral("ProfileView"));
    ASSERT_TRUE(r.ready()) << r.errors().join('\n').toStdString();
    auto *view = qobject_cast<ProfileView *>(r.stack().current());
    view->loginB();
    EXPECT_FALSE(r.find("loginB")->isEnabled());
    // Only the control whose call is running is disabled; the others stay usable.
    EXPECT_TRUE(r.find("lostPB")->isEnabled());
    EXPECT_TRUE(r.find("loading")->isVisible());
    // Waiting for the screen to stop being busy is enough here, since loginB() has already marked
    // its call as running when it returns.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->calls()->busy(); }, 10000));
    EXPECT_TRUE(r.find("loginB")->isEnabled());
    EXPECT_FALSE(r.find("loading")->isVisible());
}

}
