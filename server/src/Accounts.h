#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <memory>
#include <openssl/types.h>

class ServerDatabase;

// The accounts and the check of the e-mail and password that calls carry.
// E-mails are kept and compared lower-cased. Every call carries the password
// (the chat polls with it), so a pair once verified by the slow hash is
// remembered, in memory only, as a keyed MAC under a key of this process.
class Accounts
{
public:
    explicit Accounts(ServerDatabase &db);

    // The account's id when the pair is valid, else 0.
    qint64 resolve(const QString &email, const QString &password);
    // The id of the account of that e-mail, or 0.
    qint64 find(const QString &email);
    // A new account; 0 when the e-mail is taken.
    qint64 create(const QString &email, const QString &password, bool social);
    void setPassword(qint64 user, const QString &password);
    bool remove(qint64 user);

    static bool plausibleEmail(const QString &email);

private:
    struct Verified {
        QByteArray mac;
        qint64 user = 0;
    };
    QByteArray mac(const QString &password) const;
    void forget(qint64 user);

    ServerDatabase &m_db;
    // Keyed once: every call's check reuses it, where a one-shot MAC would
    // look the digest up and key it anew (more than half of a log-in's cost).
    std::unique_ptr<EVP_MAC_CTX, void (*)(EVP_MAC_CTX *)> m_mac;
    QHash<QString, Verified> m_verified;
};
