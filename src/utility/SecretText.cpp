#include "utility/SecretText.h"

#include "utility/BuildConfig.h"
#include "utility/ProfileOBJ.h"

QString SecretText::blanked(QString text)
{
    QStringList secrets{BuildConfig::value(QStringLiteral("DB_PASSWORD"))};
    // Only a store already open is asked: opening one here could fail again.
    if (ProfileOBJ::hasInstance())
        secrets.append(ProfileOBJ::getInstance().profile().password());
    for (const QString &secret : std::as_const(secrets))
        if (!secret.isEmpty())
            text.replace(secret, QStringLiteral("***"));
    return text;
}
