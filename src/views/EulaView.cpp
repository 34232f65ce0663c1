/*
 * Builds the link's caption from the configured site and leaves opening the page itself to
 * ConstVar.
 */
#include "views/EulaView.h"

#include <QUrl>

#include "utility/BuildConfig.h"
#include "utility/ConstVar.h"

QString EulaView::linkText() const
{
    const QUrl site(BuildConfig::value(QStringLiteral("WEB_SITE")));
    // A configured value without a scheme has no host, leaving just "/eula".
    return site.host() + QStringLiteral("/eula");
}

void EulaView::goOn()
{
    push(QStringLiteral("MenuView"));
}

void EulaView::openTerms()
{
    guard("openTerms", [] { ConstVar::getInstance().goToEULA(); });
}
