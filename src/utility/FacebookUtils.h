#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

class SocialKit;

// The social-network session of the whole app and the wall post.
// Its members are class-level; its one instance, staticEventDispatcher(),
// announces changes of fbSession to the displays bound to it.
class FacebookUtils : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap fbSession READ fbSession NOTIFY fbSessionChanged)

public:
    static inline const QStringList permissions = {QStringLiteral("email"), QStringLiteral("user_birthday"),
                                                   QStringLiteral("read_stream"), QStringLiteral("publish_stream")};

    // The app's kit, from its services.
    static SocialKit &kit();

    // Empty when there is no session.
    static QVariantMap fbSession();
    static bool hasSession() { return !fbSession().isEmpty(); }
    static void setFbSession(const QVariantMap &session);
    static FacebookUtils &staticEventDispatcher();

    // Initialises the kit; a session it reports becomes fbSession. Errors of
    // the initialisation reach the caller.
    static void loginFacebook();
    static void PostToUserWall(const QString &userId, const QString &message, const QString &name,
                               const QString &caption, const QString &description, const QString &link);
    // Ends the kit's login and forgets the session, so nothing more is
    // posted for a user who logged out.
    static void logout();

signals:
    void fbSessionChanged();

private:
    FacebookUtils() = default;
};
