#include "services/ServiceEndpoint.h"

#include "utility/BuildConfig.h"

QString ServiceEndpoint::serverBase()
{
    return BuildConfig::value(QStringLiteral("SERVER_BASE"));
}
