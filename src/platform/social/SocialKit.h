#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

// The social network's client kit. A session is a map with the kit's
// "user" record (id, first_name, email, birthday); an empty map is none.
class SocialKit
{
public:
    using SessionCallback = std::function<void(const QVariantMap &session, const QString &failure)>;
    using GraphCallback = std::function<void(const QVariant &answer, const QString &failure)>;

    virtual ~SocialKit() = default;
    // Throws when the kit cannot be initialised.
    virtual void initialize(const QString &appId, SessionCallback done) = 0;
    virtual bool isLoggedIn() const = 0;
    virtual void login(const QStringList &permissions, SessionCallback done) = 0;
    virtual void post(const QString &graphPath, const QVariantMap &fields, const QString &method, GraphCallback done)
        = 0;
    virtual void logout() = 0;
};
