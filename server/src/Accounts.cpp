/*
 * Checks e-mail and password pairs against the accounts table and keeps verified pairs in memory,
 * so that a repeated pair costs one HMAC instead of a slow hash. The constructor keys one MAC
 * context, and resolve runs each given password through it before it looks in m_verified or the
 * database. The entries carry the user id, which lets setPassword and remove drop them through
 * forget; any new code that changes a password or deletes an account must do the same.
 */
#include "Accounts.h"

#include <QDateTime>
#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <stdexcept>

#include "PasswordHash.h"
#include "ServerDatabase.h"

namespace {
constexpr int kKeyBytes = 32;
constexpr qsizetype kMaxVerified = 10000;
}

Accounts::Accounts(ServerDatabase &db)
    : m_db(db)
    , m_mac(nullptr, EVP_MAC_CTX_free)
{
    unsigned char key[kKeyBytes];
    if (RAND_bytes(key, kKeyBytes) != 1)
        throw std::runtime_error("no random bytes for a key");
    EVP_MAC *hmac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    // The new context holds its own reference to the algorithm, so the fetched handle can be freed
    // right after.
    m_mac.reset(hmac ? EVP_MAC_CTX_new(hmac) : nullptr);
    EVP_MAC_free(hmac);
    char digest[] = "SHA256";
    const OSSL_PARAM params[]
        = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0), OSSL_PARAM_construct_end()};
    const bool keyed = m_mac && EVP_MAC_init(m_mac.get(), key, kKeyBytes, params) == 1;
    // Wiped before the check below, so the stack copy is gone on the throwing path too.
    OPENSSL_cleanse(key, kKeyBytes);
    if (!keyed)
        throw std::runtime_error("no HMAC-SHA256");
}

// Works on the one shared context although it is const, so two calls must not overlap.
QByteArray Accounts::mac(const QString &password) const
{
    const QByteArray utf8 = password.toUtf8();
    unsigned char out[EVP_MAX_MD_SIZE];
    size_t length = 0;
    // A null key restarts the MAC under the key it already holds.
    if (EVP_MAC_init(m_mac.get(), nullptr, 0, nullptr) != 1
        || EVP_MAC_update(m_mac.get(), reinterpret_cast<const unsigned char *>(utf8.constData()), size_t(utf8.size()))
            != 1
        || EVP_MAC_final(m_mac.get(), out, &length, sizeof out) != 1)
        throw std::runtime_error("HMAC failed");
    return QByteArray(reinterpret_cast<const char *>(out), qsizetype(length));
}

void Accounts::forget(qint64 user)
{
    for (auto it = m_verified.begin(); it != m_verified.end();)
        it = it->user == user ? m_verified.erase(it) : std::next(it);
}

qint64 Accounts::resolve(const QString &email, const QString &password)
{
    const QString key = email.toLower();
    const QByteArray given = mac(password);
    const auto known = m_verified.constFind(key);
    // The sizes are compared first because CRYPTO_memcmp reads given.size() bytes from both sides,
    // in a time that doesn't depend on where they differ.
    if (known != m_verified.constEnd() && known->mac.size() == given.size()
        && CRYPTO_memcmp(known->mac.constData(), given.constData(), size_t(given.size())) == 0)
        return known->user;
    const auto r = m_db.query("SELECT id, password_hash FROM accounts WHERE email = ?", {key});
    if (r.rows.isEmpty()) {
        // An unknown e-mail still goes through PasswordHash before the 0, as a known one does.
        PasswordHash::spendVerification(password);
        return 0;
    }
    if (!PasswordHash::verify(password, r.rows[0][1].toString()))
        return 0;
    // At 10000 entries the whole table is emptied; a dropped pair only costs one more slow
    // verification.
    if (m_verified.size() >= kMaxVerified)
        m_verified.clear();
    const qint64 user = r.rows[0][0].toLongLong();
    m_verified.insert(key, Verified{given, user});
    return user;
}

qint64 Accounts::find(const QString &email)
{
    return m_db.scalar("SELECT id FROM accounts WHERE email = ?", {email.toLower()}).toLongLong();
}

qint64 Accounts::create(const QString &email, const QString &password, bool social)
{
    if (find(email) != 0)
        return 0;
    m_db.run("INSERT INTO accounts(email, password_hash, social, created) VALUES (?, ?, ?, ?)",
             {email.toLower(), PasswordHash::make(password), social ? 1 : 0, QDateTime::currentMSecsSinceEpoch()});
    return m_db.lastInsertId();
}

void Accounts::setPassword(qint64 user, const QString &password)
{
    m_db.run("UPDATE accounts SET password_hash = ? WHERE id = ?", {PasswordHash::make(password), user});
    // Without this the old password would still match its remembered MAC.
    forget(user);
}

bool Accounts::remove(qint64 user)
{
    // A remembered pair is answered without a query, so it would outlive the deleted row.
    forget(user);
    return m_db.run("DELETE FROM accounts WHERE id = ?", {user}) > 0;
}

bool Accounts::plausibleEmail(const QString &email)
{
    // One @ with text on both sides: "a@b" passes, while "@b", "a@" and "a@b@c" fail.
    const qsizetype at = email.indexOf(QLatin1Char('@'));
    return at > 0 && at == email.lastIndexOf(QLatin1Char('@')) && at < email.size() - 1
        && !email.contains(QLatin1Char(' '));
}
