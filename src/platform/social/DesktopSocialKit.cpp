/*
 * Answers through zero-delay timers, so a callback runs only after the call that took it has
 * returned: initialize() reports no session and no failure, the others the unavailable text.
 */
#include "platform/social/DesktopSocialKit.h"

#include <QTimer>

// Answers come later, as a kit's answers do.
void DesktopSocialKit::initialize(const QString &, SessionCallback done)
{
    QTimer::singleShot(0, [done] { done({}, {}); });
}

void DesktopSocialKit::login(const QStringList &, SessionCallback done)
{
    QTimer::singleShot(0, [done] { done({}, unavailable); });
}

void DesktopSocialKit::post(const QString &, const QVariantMap &, const QString &, GraphCallback done)
{
    QTimer::singleShot(0, [done] { done({}, unavailable); });
}
