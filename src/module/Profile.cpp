/*
 * Holds the account's email and password and emits a signal only when a setter changes the value.
 */
#include "module/Profile.h"

#include <QQmlEngine>

#include "utility/Observable.h"

Profile::Profile(const QString &email, const QString &password, QObject *parent)
    : QObject(parent)
    , m_email(email)
    , m_password(password)
{
    // Keeps the QML engine from deleting the object when its garbage collector runs.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
}

void Profile::setEmail(const QString &v)
{
    if (assignIfChanged(m_email, v))
        emit emailChanged();
}

void Profile::setPassword(const QString &v)
{
    if (assignIfChanged(m_password, v))
        emit passwordChanged();
}
