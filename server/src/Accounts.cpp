#include "Accounts.h"

#include <QDateTime>

#include "PasswordHash.h"
#include "ServerDatabase.h"

qint64 Accounts::resolve(const QString &email, const QString &password)
{
    const auto r = m_db.query("SELECT id, password_hash FROM accounts WHERE email = ?", {email.toLower()});
    if (r.rows.isEmpty()) {
        PasswordHash::spendVerification(password);
        return 0;
    }
    return PasswordHash::verify(password, r.rows[0][1].toString()) ? r.rows[0][0].toLongLong() : 0;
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
             {email.toLower(), PasswordHash::make(password), social ? 1 : 0,
              QDateTime::currentMSecsSinceEpoch()});
    return m_db.lastInsertId();
}

void Accounts::setPassword(qint64 user, const QString &password)
{
    m_db.run("UPDATE accounts SET password_hash = ? WHERE id = ?", {PasswordHash::make(password), user});
}

bool Accounts::isSocial(qint64 user)
{
    return m_db.scalar("SELECT social FROM accounts WHERE id = ?", {user}).toLongLong() != 0;
}

bool Accounts::remove(qint64 user)
{
    return m_db.run("DELETE FROM accounts WHERE id = ?", {user}) > 0;
}

bool Accounts::plausibleEmail(const QString &email)
{
    const qsizetype at = email.indexOf(QLatin1Char('@'));
    return at > 0 && at == email.lastIndexOf(QLatin1Char('@')) && at < email.size() - 1
           && !email.contains(QLatin1Char(' '));
}
