#pragma once

#include <QObject>
#include <QString>

// The user's account on the maker's server; an empty email means none.
// The password is no property: QML, and so no layout, can ever read it.
class Profile : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)

public:
    explicit Profile(const QString &email = {}, const QString &password = {}, QObject *parent = nullptr);

    QString email() const { return m_email; }
    void setEmail(const QString &v);
    // In the form in which it is sent to the server.
    QString password() const { return m_password; }
    void setPassword(const QString &v);

    bool isSameAccount(const QString &email, const QString &password) const
    {
        return m_email == email && m_password == password;
    }

signals:
    void emailChanged();
    void passwordChanged();

private:
    QString m_email;
    QString m_password;
};
