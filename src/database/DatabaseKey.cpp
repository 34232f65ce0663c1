#include "database/DatabaseKey.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <algorithm>

#include "utility/BuildConfig.h"

QByteArray DatabaseKey::rawKeyHex()
{
    static const QByteArray key = [] {
        const QByteArray password = BuildConfig::value(QStringLiteral("DB_PASSWORD")).toUtf8();
        const QByteArray salt = BuildConfig::value(QStringLiteral("DB_SALT")).toUtf8();
        const int iterations =
            std::max(minimumIterations, BuildConfig::intValue(QStringLiteral("DB_KDF_ITERATIONS")));
        return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password, salt,
                                                  iterations, keyLength)
            .toHex();
    }();
    return key;
}
