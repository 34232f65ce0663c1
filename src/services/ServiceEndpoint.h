#pragma once

#include <QString>

// Where the maker's server takes the remote calls of every service.
class ServiceEndpoint
{
public:
    static inline const QString kGatewayPath = QStringLiteral("/TidewiseCorvalePHP/public/gateway.php");

    // The server base address; the one place that reads it.
    static QString serverBase();
    static QString gateway() { return serverBase() + kGatewayPath; }
};
