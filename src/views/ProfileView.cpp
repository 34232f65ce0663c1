/*
 * Each user action runs its body inside guard, checks the typed fields where it needs to, and
 * starts a keyed call on m_calls that runs a method of m_users; the answer or fault handler then
 * updates the stores, the fields and the message alert. SettingObj holds the login flags and
 * ProfileOBJ the account, and both change in memory first, so the paths that must persist call
 * saveSettings or save afterwards. Logins through the social kit come back to handleLogin, which
 * writes the same two stores and then registers the user on the server. Setters emit only on a
 * real change, and loading joins the running calls with the kit's own pending flag.
 */
#include "views/ProfileView.h"

#include <QPointer>
#include <exception>

#include "platform/remoting/AmfObject.h"
#include "platform/social/SocialKit.h"
#include "services/AnswerReader.h"
#include "utility/BuildConfig.h"
#include "utility/ConstVar.h"
#include "utility/FacebookUtils.h"
#include "utility/LocaleManager.h"
#include "utility/Monitoring.h"
#include "utility/ProfileOBJ.h"
#include "utility/SettingObj.h"
#include "views/AppServices.h"
#include "views/ScreenStack.h"

namespace {
// Keys that tell the calls in m_calls apart. The key given to start is the one asked about with
// pending, so a repeated tap on one action is dropped without blocking the others.
const QString kLoginKey = QStringLiteral("loginB");
const QString kCreateKey = QStringLiteral("saveB");
const QString kChangeKey = QStringLiteral("saveBChange");
const QString kLostKey = QStringLiteral("lostPB");
const QString kDeleteKey = QStringLiteral("deleteB");
const QString kSocialKey = QStringLiteral("facebook");

// The social network's user record as the server takes it: an anonymous
// object whose members keep their kinds.
AmfValue userObject(const QVariant &v)
{
    // Works by recursion: maps and lists convert their members through this same function, so
    // nesting of any depth keeps its shape. A map {"id": "7", "tags": [1, true]} becomes an object
    // with the text "7" and a list of the number 1.0 and the boolean true.
    switch (v.metaType().id()) {
    case QMetaType::QVariantMap: {
        QList<QPair<QString, AmfValue>> members;
        const QVariantMap map = v.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            members.append({it.key(), userObject(it.value())});
        return AmfValue(AmfObject::dynamic(members));
    }
    case QMetaType::QVariantList: {
        QList<AmfValue> items;
        for (const QVariant &item : v.toList())
            items.append(userObject(item));
        return AmfValue::list(items);
    }
    // An invalid variant and a null pointer both become an AMF null instead of falling to the
    // default branch, which would send an empty text.
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return AmfValue(nullptr);
    case QMetaType::Bool:
        return AmfValue(v.toBool());
    // All three number kinds go out as a double, so a 64-bit integer beyond 2^53 may be rounded.
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return AmfValue(v.toDouble());
    // Every other kind travels as its text; a kind that QVariant cannot turn into a string gives
    // an empty one.
    default:
        return AmfValue(v.toString());
    }
}

QString localText(const char *key)
{
    return LocaleManager::getInstance().getString(QString::fromLatin1(key));
}
}

ProfileView::ProfileView(QObject *parent)
    : Screen(parent)
    , m_statelogLabel(SettingObj::getInstance().login() ? QStringLiteral("Logout") : QStringLiteral("Login"))
{
    // loading() depends on m_calls.busy(), so a change in the calls has to be announced as a
    // change of loading too. setSocialPending emits the same signal for the other half of the
    // value.
    connect(&m_calls, &RemoteCalls::changed, this, &ProfileView::loadingChanged);
}

// Prepares the form each time, by one of two paths. A plain account fills the fields from the
// store at once; a stored social login instead initialises the kit and leaves the fields to what
// handleLogin brings. Both end in the login mode.
void ProfileView::shown()
{
    guard("shown", [this] {
        if (!services().store<SettingObj>().facebookLogin()) {
            const Profile &account = services().store<ProfileOBJ>().profile();
            setEmail(account.email().toLower());
            fillPasswordsFromAccount();
            setRePassFormVisible(false);
        } else {
            // Raised before initialize is called, so an answer given from inside that call can
            // still lower it. Raised afterwards, it would stay on and keep loading true.
            setSocialPending(true);
            // The kit's callback may outlive this object. The QPointer turns null when the view is
            // deleted, and the callback then does nothing.
            const QPointer<ProfileView> self(this);
            try {
                services().social().initialize(ConstVar::appIDFB(),
                                               [self](const QVariantMap &session, const QString &) {
                                                   if (self)
                                                       self->handleLogin(session);
                                               });
            } catch (const std::exception &) {
                // A kit that cannot start leaves the stored state as it is.
                setSocialPending(false);
            }
        }
        activeLoginView();
    });
}

// Stores the text and tells whether it differed. The setters emit only on true, which keeps a
// two-way binding from echoing the same value back and forth.
bool ProfileView::assign(QString &field, const QString &text)
{
    if (field == text)
        return false;
    field = text;
    return true;
}

void ProfileView::setEmail(const QString &text)
{
    if (assign(m_email, text))
        emit emailChanged();
}

void ProfileView::setPassword1(const QString &text)
{
    if (assign(m_password1, text))
        emit password1Changed();
}

void ProfileView::setPassword2(const QString &text)
{
    if (assign(m_password2, text))
        emit password2Changed();
}

void ProfileView::setPasswordOld(const QString &text)
{
    if (assign(m_passwordOld, text))
        emit passwordOldChanged();
}

void ProfileView::setMode(const QString &mode)
{
    if (assign(m_mode, mode))
        emit modeChanged();
}

// Shares modeChanged with setMode, since both properties name that signal; a switch that changes
// both values emits it twice.
void ProfileView::setRePassFormVisible(bool visible)
{
    if (m_rePassFormVisible == visible)
        return;
    m_rePassFormVisible = visible;
    emit modeChanged();
}

// Sets both marks together because they share one signal. A caller that wants to change only one
// passes the current value of the other.
void ProfileView::setRed(bool email, bool passwords)
{
    if (m_emailRed == email && m_passwordsRed == passwords)
        return;
    m_emailRed = email;
    m_passwordsRed = passwords;
    emit redChanged();
}

void ProfileView::setStatelogLabel(const QString &label)
{
    if (assign(m_statelogLabel, label))
        emit statelogLabelChanged();
}

void ProfileView::setSocialPending(bool pending)
{
    if (m_socialPending == pending)
        return;
    m_socialPending = pending;
    emit loadingChanged();
}

void ProfileView::message(const char *key)
{
    m_alert2.show(localText(LocaleManager::MENUVIEW_PICTURE), localText(key));
}

void ProfileView::connectionFault()
{
    message(LocaleManager::GROUPCHATVIEW_CONNECTION);
}

void ProfileView::saveSettings()
{
    services().store<SettingObj>().saveSetting();
}

// Puts the stored password in both fields, so they match until the user types. An emptied account
// therefore empties both.
void ProfileView::fillPasswordsFromAccount()
{
    const QString stored = services().store<ProfileOBJ>().profile().password();
    setPassword1(stored);
    setPassword2(stored);
}

// Touches only the mode and the repeat form; the typed texts stay, and callers that want them
// reset do so themselves.
void ProfileView::activeLoginView()
{
    setMode(kLoginMode);
    setRePassFormVisible(false);
}

void ProfileView::backButton()
{
    guard("backButton", [this] {
        services().store<ProfileOBJ>().save();
        push(QStringLiteral("MenuView"));
    });
}

// The call reads the pair back from the account store, so setAccount has to come before start. The
// address is stored in lower case, whatever was typed.
void ProfileView::loginB()
{
    guard("loginB", [this] {
        if (m_calls.pending(kLoginKey))
            return;
        ProfileOBJ &accounts = services().store<ProfileOBJ>();
        // The typed pair is stored before the server has seen it, and stays when refused.
        accounts.setAccount(m_email.toLower(), m_password1);
        m_calls.start(
            kLoginKey,
            [this, &accounts] { return m_users.login(accounts.profile().email(), accounts.profile().password()); },
            [this](const AmfValue &answer) { onLoginAnswer(answer); }, [this](const AmfFault &) { onLoginRefused(); });
    });
}

void ProfileView::onLoginAnswer(const AmfValue &answer)
{
    // An answer that is not a true flag takes the same path as a fault: login flag off, settings
    // saved, label back to "Login".
    if (!AnswerReader::flag(answer)) {
        onLoginRefused();
        return;
    }
    message(LocaleManager::PROFILEVIEW_LOGIN);
    services().store<SettingObj>().setLogin(true);
    saveSettings();
    Monitoring::getInstance().setUserID(services().store<ProfileOBJ>().profile().email());
    Monitoring::getInstance().logUserRegistered();
    setStatelogLabel(QStringLiteral("Logout"));
}

// A fault is no proof of the pair either: the user is not logged in.
void ProfileView::onLoginRefused()
{
    message(LocaleManager::PROFILEVIEW_NOT_LOGIN);
    services().store<SettingObj>().setLogin(false);
    saveSettings();
    setStatelogLabel(QStringLiteral("Login"));
}

void ProfileView::createB()
{
    guard("createB", [this] {
        setMode(kCreateMode);
        setRePassFormVisible(true);
    });
}

// Checks the form before anything is sent or stored. The address must contain an '@', and the two
// passwords must be equal and at least kMinPasswordLength long: "abcde" in both fields passes,
// "abcd" does not. The first failed check marks its field, shows its message and ends the action.
void ProfileView::saveB()
{
    guard("saveB", [this] {
        if (m_calls.pending(kCreateKey))
            return;
        if (!m_email.contains(QLatin1Char('@'))) {
            setRed(true, m_passwordsRed);
            message(LocaleManager::PROFILEVIEW_FAILED);
            return;
        }
        if (m_password1 != m_password2 || m_password1.isEmpty() || m_password1.size() < kMinPasswordLength) {
            setRed(m_emailRed, true);
            message(LocaleManager::PROFILEVIEW_FAILED_PASSWORD);
            return;
        }
        // Copies, so that what is sent and what is stored below stay the same pair even if the
        // user edits the fields while the call runs.
        const QString email = m_email.toLower();
        const QString password = m_password1;
        const bool started = m_calls.start(
            kCreateKey, [this, email, password] { return m_users.createAccount(email, password); },
            [this](const AmfValue &answer) {
                // Which texts mean failure is the server's; an answer that is no text is none of them.
                message(answer.isString() ? LocaleManager::PROFILEVIEW_CREATED
                                          : LocaleManager::PROFILEVIEW_NOT_CREATED);
                if (answer.isString())
                    activeLoginView();
            },
            [this](const AmfFault &) { message(LocaleManager::PROFILEVIEW_NOT_CREATED); });
        // Stores the pair once the call has started, without waiting for the answer. When start
        // returns false the stored account stays as it was.
        if (started)
            services().store<ProfileOBJ>().setAccount(email, password);
    });
}

// Empties both password fields, which may hold the stored password from fillPasswordsFromAccount,
// so the new one has to be typed. The old password has a field of its own and is left alone.
void ProfileView::changeB()
{
    guard("changeB", [this] {
        setMode(kChangeMode);
        setRePassFormVisible(true);
        setPassword1({});
        setPassword2({});
    });
}

void ProfileView::saveBChange()
{
    guard("saveBChange", [this] {
        if (m_calls.pending(kChangeKey))
            return;
        // No separate test for empty texts is needed, since a length of 0 is already below the
        // minimum. This check shows a message but sets no red marks.
        if (m_password1 != m_password2 || m_password1.size() < kMinPasswordLength) {
            message(LocaleManager::PROFILEVIEW_DIFFERENT);
            return;
        }
        const QString email = m_email;
        const QString fresh = m_password1;
        m_calls.start(
            kChangeKey, [this, email, fresh] { return m_users.changePassword(email, m_passwordOld, fresh); },
            [this, email, fresh](const AmfValue &answer) {
                // The stored account changes only after the server has confirmed, so a refusal or
                // a fault leaves the old password in the store, still matching the server's.
                if (!AnswerReader::flag(answer)) {
                    message(LocaleManager::PROFILEVIEW_NOT_CHANGE);
                    return;
                }
                ProfileOBJ &accounts = services().store<ProfileOBJ>();
                accounts.setProfile(email, fresh);
                accounts.save();
                message(LocaleManager::PROFILEVIEW_CHANGE);
                activeLoginView();
            },
            [this](const AmfFault &) { message(LocaleManager::PROFILEVIEW_NOT_CHANGE); });
    });
}

// Leaves the creation or change mode and drops the passwords typed there in favour of the stored
// one. The typed address stays.
void ProfileView::clearB()
{
    guard("clearB", [this] {
        activeLoginView();
        fillPasswordsFromAccount();
    });
}

// The value of the answer is not read: any answer shows the sent message, and only a fault shows
// the connection one.
void ProfileView::lostPB()
{
    guard("lostPB", [this] {
        const QString email = m_email;
        m_calls.start(
            kLostKey, [this, email] { return m_users.lostPassword(email); },
            [this](const AmfValue &) { message(LocaleManager::PROFILEVIEW_SENT); },
            [this](const AmfFault &) { connectionFault(); });
    });
}

// Only asks, through the first alert. The deletion itself happens in confirmDelete, and
// cancelDelete just hides the question.
void ProfileView::deleteB()
{
    guard("deleteB", [this] {
        m_alert.show(localText(LocaleManager::GROUPIMAGEDETAILVIEW_DELETE), localText(LocaleManager::PROFILEVIEW_SURE));
    });
}

void ProfileView::cancelDelete()
{
    guard("cancelDelete", [this] { m_alert.setVisible(false); });
}

void ProfileView::confirmDelete()
{
    guard("confirmDelete", [this] {
        if (m_calls.pending(kDeleteKey))
            return;
        // Both values must be copied before the call, because the fields are emptied right after
        // start and the handlers and the request may run later.
        const QString email = m_email;
        const QString password = m_password1;
        // The answer needs no waiting; only a refusal or a fault is told, so
        // the user does not take an account that still exists for deleted.
        m_calls.start(
            kDeleteKey, [this, email, password] { return m_users.deleteAccount(email, password); },
            [this](const AmfValue &answer) {
                if (!AnswerReader::flag(answer))
                    message(LocaleManager::PROFILEVIEW_NOT_DELETED);
            },
            [this](const AmfFault &) { connectionFault(); });
        setEmail({});
        setPassword1({});
        setPassword2({});
        setRePassFormVisible(true);
        ProfileOBJ &accounts = services().store<ProfileOBJ>();
        // The local account is emptied and saved at once, whichever way the server answers.
        accounts.setProfile({}, {});
        accounts.save();
        m_alert.setVisible(false);
    });
}

// With no session kept from the kit this starts its login, unless one is already under way or its
// server call still runs. With a session it starts nothing and only tells whether the settings
// count the user as logged in.
void ProfileView::facebook()
{
    guard("facebook", [this] {
        try {
            if (!hasSocialSession()) {
                if (!m_calls.pending(kSocialKey) && !m_socialPending)
                    startSocialLogin();
                return;
            }
            message(services().store<SettingObj>().login() ? LocaleManager::PROFILEVIEW_LOGIN
                                                           : LocaleManager::PROFILEVIEW_NOT_LOGIN);
        } catch (const std::exception &) {
            // startSocialLogin raises the flag before it calls the kit. If the kit throws, no
            // answer will lower it, so loading would stay true and the next tap would be ignored.
            setSocialPending(false);
        }
    });
}

void ProfileView::startSocialLogin()
{
    setSocialPending(true);
    const QPointer<ProfileView> self(this);
    services().social().login(FacebookUtils::permissions, [self](const QVariantMap &session, const QString &) {
        if (self)
            self->handleLogin(session);
    });
}

// Receives the kit's answer both to initialize in shown and to login in startSocialLogin. A
// session with a user logs the account in and registers it on the server; one without a user logs
// it out.
void ProfileView::handleLogin(const QVariantMap &session)
{
    // The kit may answer after the screen has left, before it is deleted.
    if (!stack() || stack()->current() != this)
        return;
    guard("handleLogin", [this, session] {
        try {
            SettingObj &settings = services().store<SettingObj>();
            ProfileOBJ &accounts = services().store<ProfileOBJ>();
            // A missing "user" entry gives an empty map, so a cancelled or failed login and an
            // empty session all take the logged-out branch.
            const QVariantMap user = session.value(QStringLiteral("user")).toMap();
            if (user.isEmpty()) {
                setSocialPending(false);
                accounts.setAccount({}, {});
                settings.setFacebookLogin(false);
                settings.setLogin(false);
                saveSettings();
                accounts.save();
                setStatelogLabel(QStringLiteral("Login"));
                return;
            }
            // From here on hasSocialSession is true, and facebook() reports the state instead of
            // starting another login.
            m_sessionFacebook = session;
            FacebookUtils::setFbSession(session);
            const QString email = user.value(QStringLiteral("email")).toString();
            const QString birthday = user.value(QStringLiteral("birthday")).toString();
            m_calls.start(
                kSocialKey,
                [this, email, birthday, user] {
                    return m_users.createAccountFacebook(email, birthday, userObject(user));
                },
                [this, user](const AmfValue &answer) { onSocialAccountAnswer(answer, user); },
                [this](const AmfFault &) {
                    connectionFault();
                    activeLoginView();
                });
            // Lowered only after the server call has been started, so loading passes from the
            // kit's flag to the running call without a gap between them.
            setSocialPending(false);
            // The social network's birthday is the account's password on the server.
            accounts.setAccount(email.toLower(), birthday);
            // The login counts from the kit's answer on; the server's reply to the call above only
            // decides the message or the wall post.
            settings.setFacebookLogin(true);
            settings.setLogin(true);
            saveSettings();
            accounts.save();
            setStatelogLabel(QStringLiteral("Logout"));
        } catch (const std::exception &) {
            setSocialPending(false);
        }
    });
}

// The text "UPDATE" leads to the plain login message; any other answer, text or not, leads to a
// post on the user's wall.
void ProfileView::onSocialAccountAnswer(const AmfValue &answer, const QVariantMap &user)
{
    try {
        if (answer.isString() && answer.toString() == QLatin1String("UPDATE")) {
            message(LocaleManager::PROFILEVIEW_LOGIN);
        } else {
            postToUserWall(user.value(QStringLiteral("id")).toString(),
                           user.value(QStringLiteral("first_name")).toString() + QLatin1Char(' ')
                               + localText(LocaleManager::PROFILEVIEW_FB),
                           QStringLiteral("Seavane Corvale"), {}, {}, BuildConfig::value(QStringLiteral("WEB_SITE")));
        }
    } catch (const std::exception &) {
    }
    // Stands outside the try block, so the form returns to the login mode even when the wall post
    // throws.
    activeLoginView();
}

// Builds the post's fields and sends them to the user's feed: the id "42" gives the path
// "/42/feed". The reply is ignored, while an exception from the kit goes to the caller, which
// catches it.
void ProfileView::postToUserWall(const QString &userId, const QString &message, const QString &name,
                                 const QString &caption, const QString &description, const QString &link)
{
    const QVariantMap fields{
        {QStringLiteral("message"), message},
        {QStringLiteral("name"), name},
        {QStringLiteral("caption"), caption},
        {QStringLiteral("description"), description},
        {QStringLiteral("link"), link},
        {QStringLiteral("picture"), ConstVar::URL_SERVER() + QStringLiteral("/72.png")},
    };
    services().social().post(QStringLiteral("/") + userId + QStringLiteral("/feed"), fields, QStringLiteral("POST"),
                             [](const QVariant &, const QString &) {});
}

// One button for both directions, chosen by the login flag in the settings. Logged out, it starts
// the kit's login under the same conditions as facebook(); logged in, it clears the account, the
// flag and the session.
void ProfileView::statelog()
{
    guard("statelog", [this] {
        SettingObj &settings = services().store<SettingObj>();
        if (!settings.login()) {
            if (!m_calls.pending(kSocialKey) && !m_socialPending)
                startSocialLogin();
            return;
        }
        ProfileOBJ &accounts = services().store<ProfileOBJ>();
        setStatelogLabel(QStringLiteral("login"));
        accounts.setAccount({}, {});
        settings.setLogin(false);
        // Without this, hasSocialSession would stay true and facebook() would never start a new
        // login after the logout.
        m_sessionFacebook.clear();
        activeLoginView();
        // Has to follow setAccount above: the fields are filled from the store, and only an
        // emptied store empties them.
        fillPasswordsFromAccount();
        try {
            // A failure in the kit's logout is swallowed, so the local logout below is still saved
            // and reported.
            FacebookUtils::logout();
        } catch (const std::exception &) {
        }
        accounts.save();
        saveSettings();
        message(LocaleManager::PROFILEVIEW_LOGOUT);
    });
}

void ProfileView::helpYouTube()
{
    guard("helpYouTube", [] { ConstVar::getInstance().goToHowCreateAccount(); });
}

// Clears both marks whichever field was tapped; when neither is set, setRed emits nothing.
void ProfileView::fieldTapped()
{
    setRed(false, false);
}

// saveBChange, lostPB and confirmDelete send m_email as it stands, whereas loginB and saveB lower
// it themselves, so this is where a typed address gets its lower case for those three.
void ProfileView::emailFocusLost()
{
    setEmail(m_email.toLower());
}
