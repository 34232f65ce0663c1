#pragma once

#include <QString>
#include <QVariantMap>

#include "components/Alert.h"
#include "services/UserService/UserService.h"
#include "views/RemoteCalls.h"
#include "views/Screen.h"

class AmfFault;
class AmfValue;

// The account screen: log in, create an account, log in through the social
// network, change or recover the password, delete the account, log out. One
// form in three modes (login, creation, change). The login state lives in
// the settings and the stored account, not here. The password fields are
// masked in the layout and their texts are never logged.
class ProfileView : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The screen stack makes the screens")
    Q_PROPERTY(RemoteCalls *calls READ calls CONSTANT)
    Q_PROPERTY(Alert *alert READ alert CONSTANT)
    Q_PROPERTY(Alert *alert2 READ alert2 CONSTANT)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString password1 READ password1 WRITE setPassword1 NOTIFY password1Changed)
    Q_PROPERTY(QString password2 READ password2 WRITE setPassword2 NOTIFY password2Changed)
    Q_PROPERTY(QString passwordOld READ passwordOld WRITE setPasswordOld NOTIFY passwordOldChanged)
    Q_PROPERTY(bool emailRed READ emailRed NOTIFY redChanged)
    Q_PROPERTY(bool passwordsRed READ passwordsRed NOTIFY redChanged)
    Q_PROPERTY(QString mode READ mode NOTIFY modeChanged)
    Q_PROPERTY(bool rePassFormVisible READ rePassFormVisible NOTIFY modeChanged)
    Q_PROPERTY(QString statelogLabel READ statelogLabel NOTIFY statelogLabelChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool socialPending READ socialPending NOTIFY loadingChanged)

public:
    static inline const QString kLoginMode = QStringLiteral("login");
    static inline const QString kCreateMode = QStringLiteral("create");
    static inline const QString kChangeMode = QStringLiteral("change");
    static constexpr int kMinPasswordLength = 5;

    explicit ProfileView(QObject *parent = nullptr);

    QString title() const override { return QStringLiteral("Profile"); }
    RemoteCalls *calls() { return &m_calls; }
    Alert *alert() { return &m_alert; }
    Alert *alert2() { return &m_alert2; }

    QString email() const { return m_email; }
    void setEmail(const QString &text);
    QString password1() const { return m_password1; }
    void setPassword1(const QString &text);
    QString password2() const { return m_password2; }
    void setPassword2(const QString &text);
    QString passwordOld() const { return m_passwordOld; }
    void setPasswordOld(const QString &text);
    bool emailRed() const { return m_emailRed; }
    bool passwordsRed() const { return m_passwordsRed; }
    QString mode() const { return m_mode; }
    bool rePassFormVisible() const { return m_rePassFormVisible; }
    QString statelogLabel() const { return m_statelogLabel; }
    // A remote call of the screen runs, or the social kit's login is under way.
    bool loading() const { return m_calls.busy() || m_socialPending; }
    bool socialPending() const { return m_socialPending; }
    bool hasSocialSession() const { return !m_sessionFacebook.isEmpty(); }

    Q_INVOKABLE void backButton();
    Q_INVOKABLE void loginB();
    Q_INVOKABLE void createB();
    Q_INVOKABLE void saveB();
    Q_INVOKABLE void changeB();
    Q_INVOKABLE void saveBChange();
    Q_INVOKABLE void clearB();
    Q_INVOKABLE void lostPB();
    Q_INVOKABLE void deleteB();
    Q_INVOKABLE void confirmDelete();
    Q_INVOKABLE void cancelDelete();
    Q_INVOKABLE void facebook();
    Q_INVOKABLE void statelog();
    Q_INVOKABLE void helpYouTube();
    // A tap on any of the four inputs.
    Q_INVOKABLE void fieldTapped();
    Q_INVOKABLE void emailFocusLost();

    // The social kit's answer to an initialisation or a login; none once the screen has left.
    void handleLogin(const QVariantMap &session);

signals:
    void emailChanged();
    void password1Changed();
    void password2Changed();
    void passwordOldChanged();
    void redChanged();
    void modeChanged();
    void statelogLabelChanged();
    void loadingChanged();

protected:
    void shown() override;

private:
    void activeLoginView();
    void setMode(const QString &mode);
    void setRePassFormVisible(bool visible);
    void setRed(bool email, bool passwords);
    void setStatelogLabel(const QString &label);
    void setSocialPending(bool pending);
    void message(const char *key);
    void connectionFault();
    void fillPasswordsFromAccount();
    // Starts the kit's login; its answer comes to handleLogin while the screen lives.
    void startSocialLogin();
    void onLoginAnswer(const AmfValue &answer);
    void onLoginRefused();
    void onSocialAccountAnswer(const AmfValue &answer, const QVariantMap &user);
    void postToUserWall(const QString &userId, const QString &message, const QString &name, const QString &caption,
                        const QString &description, const QString &link);
    void saveSettings();
    static bool assign(QString &field, const QString &text);

    RemoteCalls m_calls{this};
    UserService m_users{this};
    Alert m_alert;
    Alert m_alert2;
    QString m_email;
    QString m_password1;
    QString m_password2;
    QString m_passwordOld;
    bool m_emailRed = false;
    bool m_passwordsRed = false;
    QString m_mode = kLoginMode;
    bool m_rePassFormVisible = false;
    QString m_statelogLabel;
    bool m_socialPending = false;
    QVariantMap m_sessionFacebook;
};
