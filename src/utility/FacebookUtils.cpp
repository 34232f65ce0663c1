/*
 * Keeps one session map for the process in a function-local static and hands login, logout and
 * wall posts to the app's social kit. The kit's answer to loginFacebook() passes through
 * setFbSession(), which stores it and then signals through the one dispatcher object, so listeners
 * already read the new value.
 */
#include "utility/FacebookUtils.h"

#include "platform/device/PlatformLayers.h"
#include "utility/BuildConfig.h"
#include "utility/ConstVar.h"

namespace {
QVariantMap &session()
{
    static QVariantMap s;
    return s;
}
}

SocialKit &FacebookUtils::kit()
{
    return PlatformLayers::instance().social();
}

QVariantMap FacebookUtils::fbSession()
{
    return session();
}

void FacebookUtils::setFbSession(const QVariantMap &value)
{
    // An equal map is dropped, so a repeated login report or a logout without a session emits
    // nothing.
    if (session() == value)
        return;
    session() = value;
    emit staticEventDispatcher().fbSessionChanged();
}

FacebookUtils &FacebookUtils::staticEventDispatcher()
{
    static FacebookUtils dispatcher;
    return dispatcher;
}

void FacebookUtils::loginFacebook()
{
    kit().initialize(ConstVar::appIDFB(), [](const QVariantMap &s, const QString &) {
        // An empty report leaves an existing session as it is.
        if (!s.isEmpty())
            setFbSession(s);
    });
}

void FacebookUtils::PostToUserWall(const QString &userId, const QString &message, const QString &name,
                                   const QString &caption, const QString &description, const QString &link)
{
    const QVariantMap fields{
        {QStringLiteral("message"), message},
        {QStringLiteral("name"), name},
        {QStringLiteral("caption"), caption},
        {QStringLiteral("description"), description},
        {QStringLiteral("link"), link},
        {QStringLiteral("picture"), BuildConfig::value(QStringLiteral("ICON_URL"))},
    };
    kit().post(QStringLiteral("/") + userId + QStringLiteral("/feed"), fields, QStringLiteral("POST"),
               [](const QVariant &, const QString &) {});
}

void FacebookUtils::logout()
{
    kit().logout();
    setFbSession({});
}
