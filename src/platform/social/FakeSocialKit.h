/*
 * Plays the kit in tests: the test sets session and failInitialize, runs the code, then reads what
 * was recorded. Callbacks run inside the call itself, so no event loop is needed.
 */
#pragma once

#include <QList>
#include <stdexcept>

#include "platform/social/SocialKit.h"

// A kit for tests: a scripted session or failure, answered at once; posts recorded.
class FakeSocialKit : public SocialKit
{
public:
    struct Post {
        QString path;
        QVariantMap fields;
        QString method;
    };

    void initialize(const QString &appId, SessionCallback done) override
    {
        initializedWith = appId;
        // The id is recorded before the throw, so a test can check it even then; the callback is
        // not called.
        if (failInitialize)
            throw std::runtime_error("kit initialisation failed");
        done(session, {});
    }
    bool isLoggedIn() const override { return !session.isEmpty(); }
    void login(const QStringList &permissions, SessionCallback done) override
    {
        askedPermissions = permissions;
        // The scripted session decides: a filled map logs in, an empty one is answered with
        // "refused".
        done(session, session.isEmpty() ? QStringLiteral("refused") : QString());
    }
    void post(const QString &graphPath, const QVariantMap &fields, const QString &method, GraphCallback done) override
    {
        posts.append({graphPath, fields, method});
        done({}, {});
    }
    void logout() override
    {
        session.clear();
        ++logouts;
    }

    // Set by the test beforehand; logout() empties it, after which isLoggedIn() is false and
    // login() is refused.
    QVariantMap session;
    bool failInitialize = false;
    QString initializedWith;
    QStringList askedPermissions;
    QList<Post> posts;
    int logouts = 0;
};
