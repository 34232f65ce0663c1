#pragma once

#include <QString>

// Account passwords as salted PBKDF2-HMAC-SHA256 hashes, in one text:
// "pbkdf2-sha256$<iterations>$<salt, Base64>$<hash, Base64>".
class PasswordHash
{
public:
    static constexpr int kIterations = 100000;

    static QString make(const QString &password, int iterations = kIterations);
    // Constant-time comparison; false for a stored text it cannot read.
    static bool verify(const QString &password, const QString &stored);
    // Spends the time of one verification, so an unknown account answers
    // as slowly as a wrong password.
    static void spendVerification(const QString &password);
};
