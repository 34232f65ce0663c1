#pragma once

#include <QMetaType>
#include <QString>

// The user's account on the maker's server; an empty email means none.
class Profile
{
    Q_GADGET
    Q_PROPERTY(QString email READ email WRITE setEmail)
    Q_PROPERTY(QString password READ password WRITE setPassword)

public:
    Profile(const QString &email = {}, const QString &password = {})
        : m_email(email)
        , m_password(password)
    {
    }

    QString email() const { return m_email; }
    void setEmail(const QString &v) { m_email = v; }
    // In the form in which it is sent to the server.
    QString password() const { return m_password; }
    void setPassword(const QString &v) { m_password = v; }

    friend bool operator==(const Profile &, const Profile &) = default;

private:
    QString m_email;
    QString m_password;
};

Q_DECLARE_METATYPE(Profile)
