/*
 * Turns the build's password, salt and iteration count into the key text. Changing any of the
 * three yields a different key, which no longer opens existing files.
 */
#include "database/DatabaseKey.h"

#include <algorithm>
#include <openssl/evp.h>

#include "database/DatabaseError.h"
#include "utility/BuildConfig.h"

QByteArray DatabaseKey::derive(const QByteArray &password, const QByteArray &salt, int iterations)
{
    // PBKDF2-HMAC-SHA256, byte for byte what files were keyed with before;
    // libcrypto's runs several times faster than a loop of Qt's HMAC.
    QByteArray key(keyLength, Qt::Uninitialized);
    // Success is exactly 1; any other result throws, so the uninitialized buffer is never returned
    // as a key.
    if (PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()),
                          reinterpret_cast<const unsigned char *>(salt.constData()), int(salt.size()), iterations,
                          EVP_sha256(), keyLength, reinterpret_cast<unsigned char *>(key.data()))
        != 1)
        throw DatabaseError(QStringLiteral("the database key cannot be derived"));
    return key;
}

QByteArray DatabaseKey::rawKeyHex()
{
    // If derivation throws, the static stays uninitialized and the next call tries again.
    static const QByteArray key = [] {
        const QByteArray password = BuildConfig::value(QStringLiteral("DB_PASSWORD")).toUtf8();
        const QByteArray salt = BuildConfig::value(QStringLiteral("DB_SALT")).toUtf8();
        return derive(password, salt, iterations()).toHex();
    }();
    return key;
}

int DatabaseKey::iterations()
{
    // A configured 1000 is raised to 64000, while 100000 is kept.
    return std::max(minimumIterations, BuildConfig::intValue(QStringLiteral("DB_KDF_ITERATIONS")));
}
