#pragma once

#include "platform/social/SocialKit.h"

// Desktops have no client kit of the social network: there is never a
// session, logins fail and posts are refused.
class DesktopSocialKit : public SocialKit
{
public:
    static inline const QString unavailable = QStringLiteral("The social network is not available on this device");

    void initialize(const QString &appId, SessionCallback done) override;
    bool isLoggedIn() const override { return false; }
    void login(const QStringList &permissions, SessionCallback done) override;
    void post(const QString &graphPath, const QVariantMap &fields, const QString &method, GraphCallback done) override;
    void logout() override {}
};
