#pragma once

class QNetworkAccessManager;

// The one network access manager that the whole app's requests share.
class NetworkAccess
{
public:
    static QNetworkAccessManager *manager();
};
