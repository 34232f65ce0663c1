#include "services/AccountService.h"

#include "Limits.h"
#include "ServiceContext.h"
#include "platform/remoting/AmfObject.h"

AccountService::AccountService(ServiceContext &ctx)
    : RemoteService(QStringLiteral("UserService"), ctx)
{
    add(QStringLiteral("login"), [this](const CallArguments &a) -> AmfValue { return caller(a) != 0; });
    add(QStringLiteral("createAccount"), [this](const CallArguments &a) -> AmfValue {
        const QString email = a.text(0, Limits::kEmail).trimmed();
        const QString password = a.text(1, Limits::kPassword);
        if (!Accounts::plausibleEmail(email) || password.isEmpty())
            return QStringLiteral("ERROR");
        return m_ctx.accounts.create(email, password, false) != 0 ? QStringLiteral("INSERT") : QStringLiteral("EXIST");
    });
    add(QStringLiteral("createAccountFacebook"), [this](const CallArguments &a) -> AmfValue {
        const QString email = a.text(0, Limits::kEmail).trimmed();
        const QString birthday = a.text(1, Limits::kPassword);
        // The social record itself is not kept; only its kind is checked.
        const AmfValue record = a.at(2);
        if (!record.isObject() && !record.isNull() && !record.isUndefined())
            return QStringLiteral("ERROR");
        if (!Accounts::plausibleEmail(email) || birthday.isEmpty())
            return QStringLiteral("ERROR");
        // An existing account keeps its password: the call carries no proof
        // of the social login, so letting it set one would hand the account
        // to anyone who knows its address. The app then sends the birthday it
        // sent when the account was made.
        if (m_ctx.accounts.find(email))
            return QStringLiteral("UPDATE");
        m_ctx.accounts.create(email, birthday, true);
        return QStringLiteral("INSERT");
    });
    add(QStringLiteral("deleteAccount"), [this](const CallArguments &a) -> AmfValue {
        const qint64 user = caller(a);
        return user != 0 && m_ctx.accounts.remove(user);
    });
    add(QStringLiteral("lostPassword"), [](const CallArguments &a) -> AmfValue {
        a.text(0, Limits::kEmail);
        // No mail leaves this machine, and the stored hash cannot be sent:
        // the request is answered as not carried out.
        return false;
    });
    add(QStringLiteral("changePassword"), [this](const CallArguments &a) -> AmfValue {
        const QString fresh = a.text(2, Limits::kPassword);
        const qint64 user = caller(a);
        if (user == 0 || fresh.isEmpty())
            return false;
        m_ctx.accounts.setPassword(user, fresh);
        return true;
    });
}
