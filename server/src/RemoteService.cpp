/*
 * Dispatches an operation name to its registered handler, and gives handlers shared help with the
 * caller's account and with search patterns.
 */
#include "RemoteService.h"

#include "CallError.h"
#include "Limits.h"
#include "ServiceContext.h"

AmfValue RemoteService::call(const QString &operation, const CallArguments &arguments) const
{
    const auto it = m_operations.constFind(operation);
    if (it == m_operations.constEnd())
        throw CallError(CallError::kUnknown, QStringLiteral("No operation %1 in %2").arg(operation, m_name));
    return (*it)(arguments);
}

qint64 RemoteService::caller(const CallArguments &a, int emailIndex, int passwordIndex) const
{
    const QString email = a.text(emailIndex, Limits::kEmail);
    const QString password = a.text(passwordIndex, Limits::kPassword);
    // An empty e-mail means an anonymous caller, so no account is looked up.
    if (email.isEmpty())
        return 0;
    return m_ctx.accounts.resolve(email, password);
}

QString RemoteService::containsPattern(const QString &text)
{
    // The backslash goes first, or those added for % and _ would be doubled. The text 5%_a becomes
    // %5\%\_a%.
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('%'), QLatin1String("\\%"))
        .replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}
