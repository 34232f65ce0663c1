/*
 * Fetches the server base address from ConstVar on every call, caching nothing.
 */
#include "services/ServiceEndpoint.h"

#include "utility/ConstVar.h"

QString ServiceEndpoint::serverBase()
{
    return ConstVar::getInstance().getUrlRequest();
}
