#pragma once

#include <QByteArray>

// The key of both database files, derived from the build's password once per
// process and handed to every connection as a raw key, so no connection pays
// the engine's own key derivation.
class DatabaseKey
{
public:
    // 64 hex digits of the 256-bit key.
    static QByteArray rawKeyHex();
    // PBKDF2 with HMAC-SHA256, keyLength bytes.
    static QByteArray derive(const QByteArray &password, const QByteArray &salt, int iterations);
    // The build's iteration count, never below the minimum.
    static int iterations();

    static constexpr int minimumIterations = 64000;
    static constexpr int keyLength = 32;
};
